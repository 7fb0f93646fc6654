/*
 * Holds the colours, text sizes and spacing shared by the screens as compile-time constants, with
 * no state or code of its own. UiBuilder reads it for the background gradient and the text fields,
 * so an edit here restyles each place that names the constant.
 */
#pragma once

#include "engine/math/Color.h"

// The palette and type sizes every screen shares.
namespace style {

inline constexpr engine::Color kBackgroundTop = engine::Color::Hex(0x17202E);
inline constexpr engine::Color kBackgroundBottom = engine::Color::Hex(0x0E141D);
inline constexpr engine::Color kSurface = engine::Color::Hex(0x223044);
inline constexpr engine::Color kRaised = engine::Color::Hex(0x2C3D55);
inline constexpr engine::Color kHairline = engine::Color::Hex(0x3A4E6B);
// Equal to kHairline at present but a separate constant, so changing one leaves the other as it
// is.
inline constexpr engine::Color kEmptyStar = engine::Color::Hex(0x3A4E6B);  // a star not earned
inline constexpr engine::Color kAmber = engine::Color::Hex(0xF5A623);
inline constexpr engine::Color kAmberPressed = engine::Color::Hex(0xD88C12);
inline constexpr engine::Color kTeal = engine::Color::Hex(0x2EC4B6);
inline constexpr engine::Color kCoral = engine::Color::Hex(0xEF5B5B);
inline constexpr engine::Color kTitle = engine::Color::Hex(0xFFFFFF);
inline constexpr engine::Color kLabel = engine::Color::Hex(0xC9D3E0);
inline constexpr engine::Color kDisabled = engine::Color::Hex(0x7D8CA3);
inline constexpr engine::Color kDarkText = engine::Color::Hex(0x1B1B1B);

inline constexpr int kScreenTitleSize = 72;
inline constexpr int kCardTitleSize = 56;
inline constexpr int kNumberSize = 52;
inline constexpr int kLabelSize = 40;
inline constexpr int kSmallPrintSize = 32;

// In canvas units: a margin on both sides of the 1080-unit reference width leaves 984.
inline constexpr float kMargin = 48.0f;
inline constexpr float kTopBarHeight = 200.0f;

}  // namespace style

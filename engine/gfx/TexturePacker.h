#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/math/Rect.h"

namespace engine {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

struct PackLayout {
    int width = 0;
    int height = 0;
    std::vector<PixelRect> places;  // one per input size, in input order
};

inline constexpr int kMaxPackedSide = 2048;

// Places rectangles of the given sizes (only width and height are read) side by side,
// without gaps, on the smallest power-of-two canvas of at most maxSide a side that holds
// them all; nothing when they do not fit.
std::optional<PackLayout> PackRectangles(std::span<const PixelRect> sizes, int maxSide = kMaxPackedSide);

struct PackResult {
    std::shared_ptr<Texture> texture;  // null on failure
    std::vector<Rect> rects;           // normalised to the texture, one per input, in input order
    std::string error;
};

// Packs the textures into one, RGBA32 when any input has alpha, RGB24 otherwise.
PackResult PackTextures(std::span<const std::shared_ptr<Texture>> textures, int maxSide = kMaxPackedSide);

}  // namespace engine

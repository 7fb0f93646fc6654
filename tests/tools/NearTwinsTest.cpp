#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/io/Log.h"
#include "tools/make-assets/NearTwins.h"

namespace {

using engine::Color;
using engine::Texture;
using engine::TextureFormat;

constexpr int kSide = 540;

Texture Painted(const std::function<Color(int x, int y)>& colour) {
    Texture picture(kSide, kSide, TextureFormat::RGB24);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) picture.SetPixels(x, y, 1, 1, std::span<const Color>(std::array{colour(x, y)}));
    }
    return picture;
}

float Unit(int v) { return static_cast<float>(v) / static_cast<float>(kSide); }

// Every tile sits at its own place of a two-way colour ramp.
Color Ramp(int x, int y) { return {Unit(x), Unit(y), 0.5f * (Unit(x) + Unit(y)), 1.0f}; }

struct Case {
    const char* name;
    std::function<Color(int, int)> colour;
    std::array<int, 7> expected;  // near-twin tiles at 3x3 ... 9x9
};

TEST(NearTwins, CountsEveryTileThatHasALookAlike) {
    const int tile9 = kSide / 9;
    const Case cases[] = {
        {"a ramp", Ramp, {0, 0, 0, 0, 0, 0, 0}},
        {"one flat colour", [](int, int) { return Color{0.2f, 0.3f, 0.5f, 1.0f}; }, {9, 16, 25, 36, 49, 64, 81}},
        // Fine grain averages away: it is no detail a player can place a tile by.
        {"noise over one colour",
         [](int x, int y) {
             const float grain = static_cast<float>((x * 7919 + y * 104729) % 17) / 17.0f * 0.1f;
             return Color{0.4f + grain, 0.4f + grain, 0.4f + grain, 1.0f};
         },
         {9, 16, 25, 36, 49, 64, 81}},
        // The upper third repeats the lower third: at 3x3, 6x6 and 9x9 those rows pair up
        // exactly, at 5x5, 7x7 and 8x8 rows that nearly line up with the repeat do too.
        {"a repeated third",
         [](int x, int y) { return Ramp(x, y < kSide / 3 ? y + 2 * kSide / 3 : y); },
         {6, 0, 10, 24, 28, 40, 54}},
        // One copied tile makes exactly two tiles twins, not one pair counted once.
        {"one copied tile",
         [tile9](int x, int y) { return x >= 8 * tile9 && y >= 8 * tile9 ? Ramp(x - 8 * tile9, y - 8 * tile9) : Ramp(x, y); },
         {0, 0, 0, 0, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        const Texture picture = Painted(c.colour);
        const tools::TwinCounts counts = tools::CountNearTwins(picture);
        for (int cut = 3; cut <= 9; ++cut) {
            EXPECT_EQ(counts.At(cut), c.expected[static_cast<std::size_t>(cut - 3)]) << c.name << " at " << cut << "x" << cut;
        }
    }
}

// The build's check: a picture over the limit at 9x9 fails and is named; one within passes.
TEST(NearTwins, APictureOverTheLimitFailsTheRun) {
    engine::Log::Clear();
    EXPECT_TRUE(tools::ReportNearTwins(4, tools::CountNearTwins(Painted(Ramp))));
    EXPECT_FALSE(engine::Log::ContainsError("level picture"));
    const Texture repeated = Painted([](int x, int y) { return Ramp(x, y < kSide / 3 ? y + 2 * kSide / 3 : y); });
    EXPECT_FALSE(tools::ReportNearTwins(7, tools::CountNearTwins(repeated)));
    EXPECT_TRUE(engine::Log::ContainsError("level picture 7 near twins: 3x3 6/9"));
    EXPECT_TRUE(engine::Log::ContainsError("9x9 54/81: more than 8 at 9x9"));
}

}  // namespace

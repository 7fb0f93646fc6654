/*
 * Checks pixel access on textures, image encoding and decoding, and how a sprite describes a whole
 * texture. Pixel calls with bad arguments report failure through an empty list or false, and
 * decoding returns a result that holds either a texture or a message. The codec tests make their
 * PNG data by encoding a small texture, then alter bytes of it to get damaged or oversized input.
 */
#include <gtest/gtest.h>

#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Log.h"

#include <algorithm>

namespace {

using engine::Color;
using engine::Texture;
using engine::TextureFormat;

// The tolerance allows for rounding in stored channels: 8 bits can hold 0.5 only as 127/255 or
// 128/255, about 0.002 off.
void ExpectNear(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 0.01f);
    EXPECT_NEAR(actual.g, expected.g, 0.01f);
    EXPECT_NEAR(actual.b, expected.b, 0.01f);
    EXPECT_NEAR(actual.a, expected.a, 0.01f);
}

TEST(Texture, PixelRectanglesAreBoundsChecked) {
    Texture texture(4, 3, TextureFormat::RGB24);
    EXPECT_TRUE(texture.FillRect(1, 1, 2, 2, Color::White()));
    EXPECT_EQ(texture.GetPixel(1, 1), Color::White());
    EXPECT_EQ(texture.GetPixel(0, 0), Color::Black());
    EXPECT_EQ(texture.GetPixels(0, 0, 4, 3).size(), 12u);
    // Each rectangle breaks one rule on the 4 by 3 texture: a negative x, a right edge at 3 + 2 =
    // 5, a top edge at 2 + 2 = 4, a width of 5 and a negative width.
    for (const auto& [x, y, w, h] : std::vector<std::array<int, 4>>{
             {-1, 0, 2, 2}, {3, 0, 2, 1}, {0, 2, 1, 2}, {0, 0, 5, 1}, {0, 0, -1, 1}}) {
        EXPECT_TRUE(texture.GetPixels(x, y, w, h).empty()) << x << "," << y << " " << w << "x" << h;
        EXPECT_FALSE(texture.FillRect(x, y, w, h, Color::White()));
    }
    // A 2 by 2 block needs four colours, so three are refused.
    const std::vector<Color> wrongCount(3);
    EXPECT_FALSE(texture.SetPixels(0, 0, 2, 2, wrongCount));
    texture.SetReadable(false);
    EXPECT_TRUE(texture.GetPixels(0, 0, 1, 1).empty());
}

TEST(Texture, BilinearSamplesBetweenTexelCentres) {
    Texture texture(2, 1, TextureFormat::RGBA32);
    texture.SetPixels(0, 0, 2, 1, std::vector<Color>{{0, 0, 0, 1}, {1, 1, 1, 0}});
    // With two texels the centres lie at 0.5 / 2 = 0.25 and 1.5 / 2 = 0.75, so 0.5 is halfway and
    // mixes both equally.
    ExpectNear(texture.GetPixelBilinear(0.25f, 0.5f), {0, 0, 0, 1});      // first texel centre
    ExpectNear(texture.GetPixelBilinear(0.5f, 0.5f), {0.5f, 0.5f, 0.5f, 0.5f});
    ExpectNear(texture.GetPixelBilinear(0.75f, 0.5f), {1, 1, 1, 0});
    ExpectNear(texture.GetPixelBilinear(0.0f, 0.5f), {0, 0, 0, 1});       // clamped at the edge
    ExpectNear(texture.GetPixelBilinear(1.0f, 0.5f), {1, 1, 1, 0});
}

TEST(ImageCodec, PngRoundTripKeepsOrientationAndAlpha) {
    Texture texture(3, 2, TextureFormat::RGBA32);
    // Row 0 is the bottom row, while PNG stores the top row first. If only one direction flipped
    // the rows, the red pixel would come back at (0, 1).
    texture.SetPixels(0, 0, 1, 1, std::vector<Color>{{1, 0, 0, 0.5f}});  // bottom-left
    const auto png = engine::EncodePng(texture);
    ASSERT_FALSE(png.empty());
    const auto decoded = engine::DecodeImage(png);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ((*decoded)->width(), 3);
    EXPECT_EQ((*decoded)->format(), TextureFormat::RGBA32);
    ExpectNear((*decoded)->GetPixel(0, 0), {1, 0, 0, 0.5f});
    ExpectNear((*decoded)->GetPixel(0, 1), {0, 0, 0, 1});
}

// A picture with a damaged side chunk still decodes; the decoder's complaint goes to
// the log at the debug level, never straight to stderr.
TEST(ImageCodec, DecoderWarningsGoToTheLog) {
    Texture small(2, 2, TextureFormat::RGB24);
    auto png = engine::EncodePng(small);
    // A PNG begins with an 8-byte signature and a 25-byte header chunk, so offset 33 is the first
    // place where another chunk can go.
    ASSERT_GT(png.size(), 33u);
    const std::uint8_t chunk[] = {0, 0, 0, 1, 't', 'E', 'X', 't', 'k', 0xDE, 0xAD, 0xBE, 0xEF};  // wrong CRC
    png.insert(png.begin() + 33, std::begin(chunk), std::end(chunk));  // after the header chunk
    // Emptied first, so that a matching line found later must come from this decode.
    engine::Log::Clear();
    ::testing::internal::CaptureStderr();
    const auto decoded = engine::DecodeImage(png);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(printed.find("libpng"), std::string::npos) << printed;
    const auto lines = engine::Log::Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& line) {
        return line.level == engine::LogLevel::Debug && line.text.find("CRC") != std::string::npos;
    }));
}

TEST(ImageCodec, RefusesOversizedAndForeignData) {
    Texture small(2, 2, TextureFormat::RGB24);
    auto png = engine::EncodePng(small);
    // Claim 9000 pixels of width in the header: refused before decoding.
    png[16] = 0; png[17] = 0; png[18] = 0x23; png[19] = 0x28;
    // PNG keeps the width in bytes 16 to 19, highest byte first, and 0x2328 is 9000, above the
    // 8192 that the message must name.
    const auto oversized = engine::DecodeImage(png);
    EXPECT_FALSE(oversized);
    EXPECT_NE(oversized.error().find("8192"), std::string::npos);

    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_NE(engine::DecodeImage(text).error().find("not a PNG or JPEG"), std::string::npos);
    png.resize(40);  // truncated
    EXPECT_FALSE(engine::DecodeImage(png));
    EXPECT_FALSE(engine::LoadImageFile("/no/such/picture.png"));
}

TEST(Sprite, WholeTextureAndTextForm) {
    auto texture = std::make_shared<Texture>(8, 4, TextureFormat::RGB24);
    // The second argument becomes the sprite's name, which the text form puts before its type.
    const auto sprite = engine::Sprite::FromTexture(texture, "1");
    EXPECT_EQ(sprite->rect(), engine::Rect(0, 0, 8, 4));
    EXPECT_EQ(sprite->ToString(), "1 (Sprite)");
}

}  // namespace

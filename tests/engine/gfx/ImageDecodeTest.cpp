#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"

namespace {

using engine::Color;
using engine::Texture;
using engine::TextureFormat;

// A picture whose red grows to the right and green upwards, in whole steps of `step`
// pixels, so that a shrunk copy can be checked box by box.
Texture Steps(int width, int height, TextureFormat format, int step) {
    Texture picture(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.SetPixels(x, y, 1, 1,
                              std::vector<Color>{{static_cast<float>(x / step) * 0.1f, static_cast<float>(y / step) * 0.1f,
                                                  0.5f, format == TextureFormat::RGBA32 ? 0.6f : 1.0f}});
        }
    }
    return picture;
}

// Baseline JPEG bytes of the texture (stb's encoder, rows top-down).
std::vector<std::uint8_t> Jpeg(const Texture& picture) {
    std::vector<std::uint8_t> rgb;
    for (int y = picture.height() - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Color c = picture.GetPixel(x, y);
            for (float channel : {c.r, c.g, c.b}) rgb.push_back(static_cast<std::uint8_t>(channel * 255.0f + 0.5f));
        }
    }
    std::vector<std::uint8_t> out;
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
            bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &out, picture.width(), picture.height(), 3, rgb.data(), 95);
    return out;
}

// A picture over the bound comes out shrunk by a whole factor, every pixel the mean of its
// box; one within it comes out as it is.
TEST(ImageDecode, LargePicturesShrinkWhileDecoding) {
    struct Case {
        const char* what;
        int width, height, maxSide;
        bool jpeg;
        TextureFormat format;
        int expectWidth, expectHeight;
    };
    const Case cases[] = {
        {"PNG within the bound", 40, 24, 40, false, TextureFormat::RGB24, 40, 24},
        {"PNG halved", 64, 40, 32, false, TextureFormat::RGB24, 32, 20},
        {"PNG with alpha by four", 64, 32, 16, false, TextureFormat::RGBA32, 16, 8},
        {"PNG by three, partial edge boxes", 64, 40, 24, false, TextureFormat::RGB24, 22, 14},
        {"JPEG scaled by its decoder", 64, 48, 32, true, TextureFormat::RGB24, 32, 24},
        {"JPEG beyond an eighth", 256, 128, 16, true, TextureFormat::RGB24, 16, 8},
    };
    for (const Case& c : cases) {
        const int step = 16;  // a whole number of boxes in every case
        const Texture picture = Steps(c.width, c.height, c.format, step);
        const std::vector<std::uint8_t> bytes = c.jpeg ? Jpeg(picture) : engine::EncodePng(picture);
        const auto decoded = engine::DecodeImage(bytes, c.maxSide);
        ASSERT_TRUE(decoded) << c.what << ": " << decoded.error();
        const Texture& shrunk = **decoded;
        EXPECT_EQ(shrunk.width(), c.expectWidth) << c.what;
        EXPECT_EQ(shrunk.height(), c.expectHeight) << c.what;
        EXPECT_EQ(shrunk.format(), c.format) << c.what;
        const float tolerance = c.jpeg ? 0.04f : 0.005f;
        const int factor = (c.width + c.expectWidth - 1) / c.expectWidth;
        // Sample the middle of boxes that lie inside one step of the source.
        for (int y = 0; y < c.height; y += step) {
            for (int x = 0; x < c.width; x += step) {
                const int sx = (x + step / 2) / factor;
                const int sy = (y + step / 2) / factor;
                if ((sx * factor) / step != x / step || ((sx + 1) * factor - 1) / step != x / step) continue;
                if ((sy * factor) / step != y / step || ((sy + 1) * factor - 1) / step != y / step) continue;
                const Color got = shrunk.GetPixel(sx, sy);
                const Color want = picture.GetPixel(x, y);
                EXPECT_NEAR(got.r, want.r, tolerance) << c.what << " at " << sx << "," << sy;
                EXPECT_NEAR(got.g, want.g, tolerance) << c.what << " at " << sx << "," << sy;
                EXPECT_NEAR(got.a, want.a, 0.005f) << c.what;
            }
        }
    }
}

// The rows at the far edge of a shrunk PNG are the mean of the rows that are there.
TEST(ImageDecode, PartialEdgeBoxesAverageWhatTheyHold) {
    Texture picture(5, 5, TextureFormat::RGB24);
    picture.FillRect(0, 0, 5, 5, Color::Black());
    picture.FillRect(0, 0, 5, 1, Color::White());  // the bottom row alone in its box
    const auto decoded = engine::DecodeImage(engine::EncodePng(picture), 2);
    ASSERT_TRUE(decoded) << decoded.error();
    ASSERT_EQ((*decoded)->width(), 2);
    ASSERT_EQ((*decoded)->height(), 2);
    // Rows from the top: boxes of 3 rows and then of 2 (the bottom two, one of them white).
    EXPECT_NEAR((*decoded)->GetPixel(1, 0).r, 0.5f, 0.01f);
    EXPECT_NEAR((*decoded)->GetPixel(1, 1).r, 0.0f, 0.01f);
}

// Data that stops before the picture does is refused, never decoded as grey or black.
TEST(ImageDecode, RefusesPicturesWhoseDataEndsEarly) {
    const Texture picture = Steps(64, 48, TextureFormat::RGB24, 8);
    std::vector<std::uint8_t> forged = Jpeg(picture);
    // The frame header claims 8000 x 8000 over the data of 64 x 48.
    for (std::size_t at = 2; at + 8 < forged.size(); ++at) {
        if (forged[at] == 0xFF && forged[at + 1] == 0xC0) {
            forged[at + 5] = 0x1F, forged[at + 6] = 0x40, forged[at + 7] = 0x1F, forged[at + 8] = 0x40;
            break;
        }
    }
    std::vector<std::uint8_t> cutJpeg = Jpeg(picture);
    cutJpeg.resize(cutJpeg.size() / 2);
    std::vector<std::uint8_t> cutPng = engine::EncodePng(picture);
    cutPng.resize(cutPng.size() - 40);  // into the pixel data
    const std::pair<const char*, const std::vector<std::uint8_t>*> cases[] = {
        {"JPEG claiming more than it holds", &forged}, {"JPEG cut in half", &cutJpeg}, {"PNG cut short", &cutPng}};
    for (const auto& [what, bytes] : cases) {
        const auto decoded = engine::DecodeImage(*bytes);
        EXPECT_FALSE(decoded) << what << " decoded as " << (decoded ? (*decoded)->width() : 0);
        if (!decoded) {
            EXPECT_NE(decoded.error().find("cannot decode"), std::string::npos) << decoded.error();
        }
    }
    // The probe reads what the header claims, without decoding.
    const auto size = engine::ProbeImage(forged);
    ASSERT_TRUE(size) << size.error();
    EXPECT_EQ(size->width, 8000);
    EXPECT_EQ(size->height, 8000);
}

// A decoding advanced a few rows at a time, as between frames, gives the picture a
// decoding at once does, its progress rising to 1 on the way.
TEST(ImageDecode, BandsOfRowsGiveThePictureOfOneDecode) {
    struct Case {
        const char* what;
        bool jpeg;
        TextureFormat format;
        int maxSide;
    };
    const Case cases[] = {{"PNG", false, TextureFormat::RGB24, 2048},
                          {"PNG with alpha, shrunk", false, TextureFormat::RGBA32, 30},
                          {"JPEG", true, TextureFormat::RGB24, 2048},
                          {"JPEG, shrunk", true, TextureFormat::RGB24, 40}};
    for (const Case& c : cases) {
        const Texture picture = Steps(64, 48, c.format, 8);
        const std::vector<std::uint8_t> bytes = c.jpeg ? Jpeg(picture) : engine::EncodePng(picture);
        const auto whole = engine::DecodeImage(bytes, c.maxSide);
        ASSERT_TRUE(whole) << c.what << ": " << whole.error();
        auto decoding = engine::StartDecoding(bytes, c.maxSide);
        ASSERT_TRUE(decoding) << c.what << ": " << decoding.error();
        std::vector<float> progress = {(*decoding)->Progress()};
        for (bool done = false; !done;) {
            const engine::Result<bool> advanced = (*decoding)->Advance(7);
            ASSERT_TRUE(advanced) << c.what << ": " << advanced.error();
            done = *advanced;
            progress.push_back((*decoding)->Progress());
            ASSERT_LT(progress.size(), 20u) << c.what;
        }
        EXPECT_EQ(progress.front(), 0.0f) << c.what;
        EXPECT_EQ(progress.back(), 1.0f) << c.what;
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << c.what;
        EXPECT_GT(progress.size(), 4u) << c.what << ": in several bands";
        const std::shared_ptr<Texture> banded = (*decoding)->Take();
        EXPECT_EQ(banded->width(), (*whole)->width()) << c.what;
        EXPECT_EQ(banded->height(), (*whole)->height()) << c.what;
        EXPECT_TRUE(std::ranges::equal(banded->data(), (*whole)->data())) << c.what;
    }
}

// The game's own JPEG: the same bytes whether encoded at once or a band at a time, read
// back as the picture it was, and only from an opaque picture.
TEST(JpegEncoding, BandsGiveOneFileThatReadsBackAsThePicture) {
    const Texture picture = Steps(40, 30, TextureFormat::RGB24, 8);
    const std::vector<std::uint8_t> whole = engine::EncodeJpeg(picture, 90);
    ASSERT_GE(whole.size(), 2u);
    EXPECT_EQ(whole[0], 0xFF);
    EXPECT_EQ(whole[1], 0xD8);
    engine::JpegEncoding banded(picture, 90);
    int bands = 0;
    for (bool done = false; !done; ++bands) {
        const engine::Result<bool> advanced = banded.Advance(4);
        ASSERT_TRUE(advanced) << advanced.error();
        done = *advanced;
    }
    EXPECT_EQ(bands, 8);
    EXPECT_EQ(banded.Progress(), 1.0f);
    EXPECT_EQ(banded.Take(), whole);

    const auto decoded = engine::DecodeImage(whole);
    ASSERT_TRUE(decoded) << decoded.error();
    ASSERT_EQ((*decoded)->width(), 40);
    ASSERT_EQ((*decoded)->height(), 30);
    for (const auto& [x, y] : {std::pair{4, 4}, std::pair{35, 4}, std::pair{20, 25}}) {
        EXPECT_NEAR((*decoded)->GetPixel(x, y).r, picture.GetPixel(x, y).r, 0.03f) << x << "," << y;
        EXPECT_NEAR((*decoded)->GetPixel(x, y).g, picture.GetPixel(x, y).g, 0.03f) << x << "," << y;
    }

    const Texture withAlpha = Steps(8, 8, TextureFormat::RGBA32, 4);
    EXPECT_TRUE(engine::EncodeJpeg(withAlpha, 90).empty());
    engine::JpegEncoding refused(withAlpha, 90);
    EXPECT_FALSE(refused.Advance(8));
}

}  // namespace

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/gfx/ImageCodec.h"
#include "tools/make-assets/PictureEncoding.h"
#include "tools/make-assets/Products.h"
#include "tools/make-assets/sounds/Sounds.h"

namespace {

// A JPEG stores rows top-down, a texture bottom-up: a flip lost on the way would turn
// every level picture upside down in the browser.
TEST(WebContent, JpegPictureDecodesTheRightWayUp) {
    engine::Texture picture(64, 64, engine::TextureFormat::RGB24);
    std::vector<engine::Color> red(64 * 32, engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    std::vector<engine::Color> blue(64 * 32, engine::Color{0.0f, 0.0f, 1.0f, 1.0f});
    ASSERT_TRUE(picture.SetPixels(0, 0, 64, 32, red));
    ASSERT_TRUE(picture.SetPixels(0, 32, 64, 32, blue));

    const std::vector<std::uint8_t> jpeg = tools::EncodePicture(picture, tools::PictureEncoding::Jpeg);
    ASSERT_GE(jpeg.size(), 2u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    const auto decoded = engine::DecodeImage(jpeg);
    ASSERT_TRUE(decoded) << decoded.error();
    const engine::Texture& back = **decoded;
    ASSERT_EQ(back.width(), 64);
    ASSERT_EQ(back.height(), 64);
    EXPECT_GT(back.GetPixel(10, 10).r, 0.9f);  // bottom stays red
    EXPECT_LT(back.GetPixel(10, 10).b, 0.1f);
    EXPECT_GT(back.GetPixel(10, 54).b, 0.9f);  // top stays blue
    EXPECT_LT(back.GetPixel(10, 54).r, 0.1f);
}

TEST(WebContent, PicturesWithAlphaStayPng) {
    const engine::Texture icon(8, 8, engine::TextureFormat::RGBA32);
    const std::vector<std::uint8_t> bytes = tools::EncodePicture(icon, tools::PictureEncoding::Jpeg);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
}

TEST(WebContent, HalfRateMonoAveragesFramePairsAcrossChannels) {
    art::PcmClip stereo;
    stereo.sampleRate = 44100;
    stereo.channels = 2;
    // Three frames (L, R): the last has no partner and is dropped.
    stereo.samples = {100, 300, 500, 700, -32768, -32768};
    const art::PcmClip mono = art::HalfRateMono(stereo);
    EXPECT_EQ(mono.sampleRate, 22050);
    EXPECT_EQ(mono.channels, 1);
    EXPECT_EQ(mono.samples, (std::vector<std::int16_t>{400}));

    art::PcmClip loud;
    loud.channels = 1;
    loud.samples = {-32768, -32768, 32767, 32767};
    EXPECT_EQ(art::HalfRateMono(loud).samples, (std::vector<std::int16_t>{-32768, 32767}));
}

// A browser fetches the music after the start: it has a bundle of its own there, and the
// sound bundle keeps only the short sounds; the desktop's sound bundle holds all four.
TEST(WebContent, MusicComesApartFromTheShortSoundsInTheBrowsersContent) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() / ("verotile-sounds-" + std::to_string(::getpid()));
    const auto names = [&](const char* bundle) {
        std::string error;
        const auto read = engine::AssetBundle::LoadFromFile((out / "streaming" / bundle).string(), error);
        return read ? read->GetAllAssetNames() : std::vector<std::string>{};
    };
    for (const bool browser : {false, true}) {
        std::filesystem::remove_all(out);
        tools::ContentPaths paths;
        paths.out = out.string();
        paths.forBrowser = browser;
        ASSERT_TRUE(tools::MakeSounds(paths)) << browser;
        using Names = std::vector<std::string>;
        EXPECT_EQ(names("sound"), browser ? Names({"click", "move", "win"}) : Names({"music", "click", "move", "win"}));
        EXPECT_EQ(names("music"), browser ? Names({"music"}) : Names{}) << browser;
    }
    std::filesystem::remove_all(out);
}

}  // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "tests/engine/audio/WavFixture.h"

namespace {

TEST(AudioClip, DecodesWavBytesAndRefusesAnythingElse) {
    engine::Log::SetEchoToStderr(false);
    const auto clip = engine::AudioClip::FromWav("tone", MakeWav(0.5));
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->lengthSeconds(), 0.5, 0.01);

    std::vector<std::uint8_t> truncated = MakeWav(0.5);
    truncated.resize(30);
    const std::vector<std::uint8_t> notWav = {'O', 'g', 'g', 'S', 0, 2, 0, 0};
    for (const auto& bytes : {truncated, notWav, std::vector<std::uint8_t>{}}) {
        engine::Log::Clear();
        EXPECT_EQ(engine::AudioClip::FromWav("bad", bytes), nullptr);
        EXPECT_TRUE(engine::Log::ContainsError("\"bad\""));
    }
}

TEST(AudioSource, PlaysStopsAndEndsWithItsClip) {
    engine::World world;
    auto* source = world.CreateObject("speaker")->AddComponent<engine::AudioSource>();
    source->Play();  // no clip: silent, no failure
    EXPECT_FALSE(source->isPlaying());

    source->clip = engine::AudioClip::FromWav("tone", MakeWav(0.15));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 3u);
}

TEST(AudioSource, PlaysOnCreationWhenAsked) {
    engine::World world;
    auto* source = world.CreateObject("speaker")->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::FromWav("tone", MakeWav(1.0));
    source->playOnAwake = true;
    world.Tick();
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace

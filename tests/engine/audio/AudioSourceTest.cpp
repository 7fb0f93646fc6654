/*
 * Checks sound from WAV bytes to a playing source, and the device that opens in the background.
 * The sources play through the shared device, while the opening itself is tested on a separate
 * device with made-up open and close functions. Some tests sleep in real time, because a clip's
 * end depends on playback and not on the world's ticks.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <chrono>
#include <future>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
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
    // Thirty bytes end inside the format chunk, whose contents run from byte 20 to 35, so the file
    // starts correctly but cannot be decoded.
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
    // The clip lasts 0.15 seconds, so 600 milliseconds leave ample time for it to end by itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    // This wait is also longer than the clip, so only the loop can keep the source playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(source->isPlaying());
    // Play was called four times, but the first call had no clip and does not count.
    EXPECT_EQ(source->playCount(), 3u);
}

// The opening runs beside the caller, however long it takes, and settles either way.
TEST(AudioDevice, OpensWithoutHoldingUpTheCaller) {
    for (const bool opens : {true, false}) {
        // The opening function blocks on this gate, so the device is certain to be unsettled
        // during the checks before set_value, with no reliance on timing.
        std::promise<void> gate;
        std::shared_future<void> opened = gate.get_future().share();
        // Declared outside the inner block because the device's destructor calls the function that
        // writes to it, and the result is read after that.
        bool closed = false;
        {
            engine::AudioDevice device(
                [opened, opens]() -> std::optional<engine::MixerFormat> {
                    opened.wait();
                    if (!opens) return std::nullopt;
                    return engine::MixerFormat{48000, 2, 2, 0};
                },
                [&closed] { closed = true; });
            EXPECT_FALSE(device.isSettled());
            EXPECT_FALSE(device.isOpen());
            EXPECT_EQ(device.ClaimChannel(), -1);
            gate.set_value();
            EXPECT_EQ(device.WaitUntilSettled(), opens);
            EXPECT_TRUE(device.isSettled());
            EXPECT_EQ(device.frequency(), opens ? 48000 : 0);
        }
        EXPECT_EQ(closed, opens) << "only an open device is closed";
    }
}

// A loop started while the device was still opening is heard once it is open.
TEST(AudioSource, TakesUpALoopOnceTheDeviceIsOpen) {
    engine::World world;
    auto* source = world.CreateObject("speaker")->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::FromWav("music", MakeWav(1.0));
    source->loop = true;
    source->Play();
    // Play may have come before the device was ready. After this wait the device is open, and the
    // next tick is what gives the waiting loop its channel.
    ASSERT_TRUE(engine::AudioDevice::Instance().WaitUntilSettled()) << "the tests run on SDL's dummy device";
    world.Tick();
    EXPECT_NE(source->clip->chunk(), nullptr);
    // With -1 SDL_mixer counts the playing channels over the whole device, so 1 also shows that
    // the loop was not started twice.
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioSource, PlaysOnCreationWhenAsked) {
    engine::World world;
    auto* source = world.CreateObject("speaker")->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::FromWav("tone", MakeWav(1.0));
    // Set after the component is added but before the first tick, which is early enough for the
    // source to start. The clip lasts a full second and so is still playing at the check.
    source->playOnAwake = true;
    world.Tick();
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace

/*
 * Exercises WAV clips, the sources that play them and the opening of the audio device, with
 * SDL_mixer's own state as a witness. Bytes from MakeWav become a clip through FromWav, which
 * decodes them, or through StreamWav, which keeps a ByteSource to read while playing. An
 * AudioSource then plays a decoded clip on a mixer channel and a streamed one on the mixer's
 * single music stream. Device and mixer are shared by the tests of a process, so those that look
 * at the mixer's music wait for the device first.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "engine/assets/ByteSources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "tests/engine/audio/WavFixture.h"

namespace {

// What was read of a watched WAV file, on the mixer's thread too; outlives the file, which
// the clip owns.
struct Reads {
    std::atomic<std::uint64_t> bytes = 0;
    std::atomic<std::uint64_t> lastOffset = 0;
    std::atomic<bool> reachedEnd = false;
    std::atomic<bool> wentBack = false;  // after a read had reached the end: a loop starting over
};

// Passes size and reads on to a MemorySource, noting each read in the caller's Reads. It holds a
// plain reference, so the Reads must be declared before the clip or world that ends up owning this
// object.
class WatchedWav final : public engine::ByteSource {
public:
    WatchedWav(std::vector<std::uint8_t> bytes, Reads& reads) : wav_(engine::MemorySource(std::move(bytes))), reads_(reads) {}
    std::uint64_t size() const override { return wav_->size(); }
    bool Read(std::uint64_t offset, std::span<std::uint8_t> out) override {
        // Tested before the state is updated below: otherwise the read that first reaches the end
        // would compare its offset with itself and count as a step back.
        if (reads_.reachedEnd && offset <= reads_.lastOffset) reads_.wentBack = true;
        if (offset + out.size() == size()) reads_.reachedEnd = true;
        reads_.lastOffset = offset;
        reads_.bytes += out.size();
        return wav_->Read(offset, out);
    }

private:
    std::unique_ptr<engine::ByteSource> wav_;
    Reads& reads_;
};

std::shared_ptr<engine::AudioClip> Streamed(std::vector<std::uint8_t> wav, const char* name = "music") {
    return engine::AudioClip::StreamWav(name, engine::MemorySource(std::move(wav)));
}

// MakeWav's layout: "RIFF" size "WAVE", then the format chunk at 12 and the samples at 36.
constexpr std::size_t kFormatChunk = 12;
// The format chunk's fields follow its 8-byte header, so 12 + 8 = 20 is the two-byte encoding tag,
// and the sample rate sits 4 bytes further on.
constexpr std::size_t kEncoding = 20;
constexpr std::size_t kSamplesChunk = 36;

// Overwrites bytes in a copy without changing its length, so the replacement must end within the
// WAV.
std::vector<std::uint8_t> Changed(std::vector<std::uint8_t> wav, std::size_t at, std::vector<std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), wav.begin() + static_cast<std::ptrdiff_t>(at));
    return wav;
}

// Neither the clip nor the mixer's stream reads more than the header before playing.
TEST(AudioClip, StreamedLengthComesFromTheHeaderAlone) {
    ASSERT_TRUE(engine::AudioDevice::Instance().WaitUntilSettled());
    std::vector<std::uint8_t> withList = MakeWav(3.0);
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'};  // no tags
    withList.insert(withList.begin() + kSamplesChunk, list.begin(), list.end());
    // The RIFF size has to grow by the 12 inserted bytes, or the chunk would end before the last
    // samples do. Only its low byte is raised, so it must not be above 243 beforehand.
    withList[4] += static_cast<std::uint8_t>(list.size());
    const struct {
        std::vector<std::uint8_t> wav;
        double seconds;
    } cases[] = {{MakeWav(10.0), 10.0}, {MakeWav(2.0, 44100), 2.0}, {withList, 3.0}};
    for (const auto& c : cases) {
        Reads reads;
        const auto clip = engine::AudioClip::StreamWav("music", std::make_unique<WatchedWav>(c.wav, reads));
        ASSERT_NE(clip, nullptr) << c.seconds;
        EXPECT_TRUE(clip->isStreamed());
        EXPECT_NEAR(clip->lengthSeconds(), c.seconds, 0.001);
        EXPECT_EQ(clip->chunk(), nullptr);
        EXPECT_NE(clip->music(), nullptr) << c.seconds;
        // Checked after music() has been asked for, so the limit covers the reads of both the clip
        // and the mixer's stream.
        EXPECT_LT(reads.bytes.load(), 200u) << "the header alone";
    }
}

TEST(AudioClip, StreamedRefusesADamagedHeader) {
    engine::Log::SetEchoToStderr(false);
    std::vector<std::uint8_t> truncated = MakeWav(0.5);
    truncated.resize(30);
    std::vector<std::uint8_t> cut = MakeWav(0.5);
    cut.resize(cut.size() / 2);
    // Each reason is a part of the logged message. A RIFF size of 28 ends the chunk at 8 + 28 =
    // 36, exactly where the samples chunk begins. The truncated file stops at 30, inside the
    // format chunk's content, which runs from 20 to 36.
    const struct {
        std::vector<std::uint8_t> wav;
        const char* reason;
    } cases[] = {
        {{}, "not a WAV file"},
        {{'O', 'g', 'g', 'S', 0, 2, 0, 0}, "not a WAV file"},
        {truncated, "format is damaged"},
        {Changed(MakeWav(0.5), kFormatChunk, {'f', 'm', 'x', ' '}), "no format"},
        {Changed(MakeWav(0.5), kEncoding + 4, {0, 0, 0, 0}), "format is damaged"},  // no sample rate
        {Changed(MakeWav(0.5), kSamplesChunk, {'d', 'a', 't', 'x'}), "no samples"},
        {Changed(MakeWav(0.5), 4, {28, 0, 0, 0}), "no samples"},  // the RIFF chunk ends before them
        {cut, "run past its end"},
    };
    for (const auto& c : cases) {
        // A message left by the case before could satisfy the checks below.
        engine::Log::Clear();
        EXPECT_EQ(Streamed(c.wav, "bad"), nullptr) << c.reason;
        EXPECT_TRUE(engine::Log::ContainsError("\"bad\" cannot be streamed: ")) << c.reason;
        EXPECT_TRUE(engine::Log::ContainsError(c.reason)) << c.reason;
    }
    EXPECT_EQ(engine::AudioClip::StreamWav("bad", nullptr), nullptr);
}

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

// No Tick runs in this test, so isPlaying itself has to notice that a clip has ended.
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
    // The three calls made with a clip count; the first one, without, does not.
    EXPECT_EQ(source->playCount(), 3u);
}

// The opening runs beside the caller, however long it takes, and settles either way.
TEST(AudioDevice, OpensWithoutHoldingUpTheCaller) {
    for (const bool opens : {true, false}) {
        // The opener waits on this gate, which is set only after the checks of the unsettled
        // state, so these cannot race with the opening. Opening on the caller's thread would hang
        // in the constructor.
        std::promise<void> gate;
        std::shared_future<void> opened = gate.get_future().share();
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

// A loop started while the device was still opening is heard once it is open, decoded or
// streamed (each case in a process of its own, so the device is still opening).
class AudioSourceLoop : public testing::TestWithParam<bool> {};

TEST_P(AudioSourceLoop, TakesUpALoopOnceTheDeviceIsOpen) {
    const bool streamed = GetParam();
    engine::World world;
    auto* source = world.CreateObject("speaker")->AddComponent<engine::AudioSource>();
    source->clip = streamed ? Streamed(MakeWav(1.0)) : engine::AudioClip::FromWav("music", MakeWav(1.0));
    source->loop = true;
    // The device may still be opening, so the source has to remember the request. The checks
    // follow a Tick, which gives it the chance to start.
    source->Play();
    ASSERT_TRUE(engine::AudioDevice::Instance().WaitUntilSettled()) << "the tests run on SDL's dummy device";
    world.Tick();
    EXPECT_EQ(source->clip->chunk() != nullptr, !streamed);
    EXPECT_EQ(source->clip->music() != nullptr, streamed);
    // Mix_Playing(-1) counts busy channels and leaves the music stream out, so a decoded clip
    // gives 1 and 0 here, a streamed one 0 and 1.
    EXPECT_EQ(Mix_Playing(-1), streamed ? 0 : 1);
    EXPECT_EQ(Mix_PlayingMusic(), streamed ? 1 : 0);
    EXPECT_TRUE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(DecodedAndStreamed, AudioSourceLoop, testing::Bool());

// The music stream reads the clip as it plays and starts it over at its end.
TEST(AudioSource, StreamsALoopFromItsSource) {
    ASSERT_TRUE(engine::AudioDevice::Instance().WaitUntilSettled());
    // Declared before the world so that it is destroyed after it, as the mixer's thread may write
    // to it while the clip plays.
    Reads reads;
    engine::World world;
    auto* source = world.CreateObject("speaker")->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::StreamWav("music", std::make_unique<WatchedWav>(MakeWav(0.2), reads));
    source->loop = true;
    source->Play();
    // Polls for at most 500 * 10 ms = 5 seconds and leaves as soon as a read has gone back; the
    // clip itself lasts 0.2 seconds.
    for (int wait = 0; wait < 500 && !reads.wentBack; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(reads.wentBack) << "the loop started over";
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_FALSE(source->isPlaying());
}

// One stream: its volume is that of the source holding it, and a second source takes it over.
TEST(AudioSource, StreamedClipsShareTheMixersOneStream) {
    ASSERT_TRUE(engine::AudioDevice::Instance().WaitUntilSettled());
    engine::World world;
    engine::AudioSource* sources[2];
    for (engine::AudioSource*& source : sources) {
        source = world.CreateObject("speaker")->AddComponent<engine::AudioSource>();
        source->clip = Streamed(MakeWav(1.0));
        source->loop = true;
    }
    sources[0]->volume = 0.5f;
    sources[0]->Play();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // An argument of -1 asks for the volume without setting it. MIX_MAX_VOLUME is 128, so 0.5
    // gives 64 and the 0.25 below gives 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    sources[0]->SetVolume(0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(Mix_Playing(-1), 0) << "no channel taken";

    sources[1]->Play();
    EXPECT_FALSE(sources[0]->isPlaying());
    EXPECT_TRUE(sources[1]->isPlaying());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    // A source that has lost the stream must leave it alone, or these two calls would mute and
    // halt the second source's music.
    sources[0]->SetVolume(0.0f);
    sources[0]->Stop();
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME) << "the stream is not the first source's any more";
    EXPECT_TRUE(sources[1]->isPlaying());

    // Destroying the holder has to silence the stream and leave it free for the first source to
    // take again.
    world.Destroy(sources[1]->gameObject());
    world.Tick();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    sources[0]->Play();
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_EQ(sources[0]->playCount(), 2u);
}

// A header that reads well over samples the mixer cannot decode: no music, no failure.
TEST(AudioSource, StreamTheMixerRefusesStaysSilent) {
    engine::Log::SetEchoToStderr(false);
    ASSERT_TRUE(engine::AudioDevice::Instance().WaitUntilSettled());
    engine::World world;
    auto* source = world.CreateObject("speaker")->AddComponent<engine::AudioSource>();
    // Writes the little-endian encoding tag 0x1234, which StreamWav lets through, so the refusal
    // comes later, when music() asks for the mixer's stream.
    source->clip = Streamed(Changed(MakeWav(1.0), kEncoding, {0x34, 0x12}));
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->music(), nullptr);
    EXPECT_TRUE(engine::Log::ContainsError("\"music\" cannot be streamed"));
    source->loop = true;
    source->Play();
    world.Tick();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST(AudioSource, PlaysOnCreationWhenAsked) {
    engine::World world;
    auto* source = world.CreateObject("speaker")->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::FromWav("tone", MakeWav(1.0));
    // Play is not called here; the flag still takes effect when set on a component already added,
    // as long as that happens before the first Tick.
    source->playOnAwake = true;
    world.Tick();
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace

#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

// The output format of an open mixer.
struct MixerFormat {
    int frequency = 0;
    int channels = 0;
    int bytesPerSample = 0;
    int channelCount = 0;  // mixer channels allocated
};

// The process's one mixer. Opening a device can take a while (a missing sound card costs a
// failed attempt before the silent fall-back), so it opens on a worker thread and the game
// goes on meanwhile: until it is open, clips wait for it and sources play silently. When no
// audio device opens at all the engine stays silent: clips still load and sources still
// keep time, nothing is heard.
class AudioDevice {
public:
    // Opens the system's device, else SDL's silent one; nothing when neither opens.
    using Opener = std::function<std::optional<MixerFormat>()>;

    // The first call starts opening the system's device.
    static AudioDevice& Instance();

    // Starts `open` on a worker thread; `close` runs at destruction when it opened.
    AudioDevice(Opener open, std::function<void()> close);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False while opening and when silent.
    bool isOpen() const { return state_.load(std::memory_order_acquire) == State::Open; }
    // True once the opening has ended, open or silent.
    bool isSettled() const { return state_.load(std::memory_order_acquire) != State::Opening; }
    // Waits for the opening to end; true when the device is open.
    bool WaitUntilSettled();

    // Output format, valid while open.
    int frequency() const { return format_.frequency; }
    int channels() const { return format_.channels; }
    int bytesPerSample() const { return format_.bytesPerSample; }

    // A mixer channel owned by one source until it is released; -1 while not open.
    int ClaimChannel();
    void ReleaseChannel(int channel);

    // The mixer's one music stream, held by one owner at a time: a claim takes it from the
    // holder before, whose music the new one replaces. False while not open.
    bool ClaimStream(const void* owner);
    bool HoldsStream(const void* owner) const { return isOpen() && streamOwner_ == owner; }
    // Halts the stream when the owner holds it, and lets it go.
    void ReleaseStream(const void* owner);

private:
    enum class State { Opening, Open, Silent };

    std::function<void()> close_;
    std::atomic<State> state_{State::Opening};
    MixerFormat format_;  // written by the worker before the state says Open
    std::vector<int> freeChannels_;
    const void* streamOwner_ = nullptr;
    std::mutex settledMutex_;
    std::condition_variable settled_;
    std::thread worker_;
};

}  // namespace engine

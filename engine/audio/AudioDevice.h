#pragma once

#include <vector>

namespace engine {

// The process's one mixer. It opens on first use; when no audio device can be opened
// the engine stays silent: clips still load and sources still keep time, nothing is heard.
class AudioDevice {
public:
    static AudioDevice& Instance();

    bool isOpen() const { return open_; }
    // Output format, valid while open.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int bytesPerSample() const { return bytesPerSample_; }

    // A mixer channel owned by one source until it is released; -1 while silent.
    int ClaimChannel();
    void ReleaseChannel(int channel);

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    AudioDevice();

    bool open_ = false;
    int frequency_ = 0;
    int channels_ = 0;
    int bytesPerSample_ = 0;
    int allocated_ = 0;
    std::vector<int> freeChannels_;
};

}  // namespace engine

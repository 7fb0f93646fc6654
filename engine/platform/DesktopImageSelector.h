#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// The picture selector on a desktop: a file dialog (zenity) for the gallery, a camera
// capture tool (fswebcam) for the camera, and picture files dropped on the window; and
// the folder dialog for saving files, through the same worker.
// Dialogs and captures run on worker threads; each picked file is reported once to the
// listener, from that thread, as a full path.
class DesktopImageSelector {
public:
    using Listener = std::function<void(const std::string& fullPath)>;
    using Notice = std::function<void(const std::string& text)>;

    // `notify` tells the player when something is not available (a toast).
    DesktopImageSelector(std::string captureFolder, Notice notify);
    ~DesktopImageSelector();
    DesktopImageSelector(const DesktopImageSelector&) = delete;
    DesktopImageSelector& operator=(const DesktopImageSelector&) = delete;

    void SetListener(Listener listener);
    void PickFromGallery();
    void PickFromCapture();
    // A folder dialog (zenity) for saving files; false when there is none. The folder goes
    // to `picked` from the dialog's thread; a cancelled dialog reports nothing.
    bool PickFolder(const std::string& title, Listener picked);
    // A file dropped on the window; anything but a PNG or JPEG file is ignored.
    void OnFileDropped(const std::string& path);

    static bool IsPictureFileName(const std::string& path);
    // Whether the file is one of the captures this selector made.
    bool IsCapture(const std::string& path) const;

private:
    void RunInBackground(std::function<void()> job);
    void Report(const std::string& path);

    std::string captureFolder_;
    Notice notify_;
    std::mutex mutex_;
    Listener listener_;
    std::jthread worker_;
    std::atomic<bool> busy_{false};
};

}  // namespace engine

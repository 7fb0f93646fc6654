/*
 * Gets a picture or a folder from the player through zenity, fswebcam or a file dropped on the
 * window. The two programs run on a single background worker, since they block until the player or
 * the camera is done, and busy_ lets one pick run at a time. Pictures from all three ways end in
 * Report, which passes the path to the listener; PickFolder answers its own callback instead.
 */
#include "engine/platform/DesktopImageSelector.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>

#include "engine/io/Log.h"
#include "engine/platform/Process.h"

namespace engine {
namespace {

// Strips only line ends, as the programs end their output with one: "a.png\n" becomes "a.png".
// Trailing spaces stay, because they can be part of a file name.
std::string TrimLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Written by PickFromCapture and looked for by IsCapture, so both must keep using this one
// constant.
const std::string kCapturePrefix = "capture-";

}  // namespace

DesktopImageSelector::DesktopImageSelector(std::string captureFolder, Notice notify)
    : captureFolder_(std::move(captureFolder)), notify_(std::move(notify)) {}

// The worker (a jthread) is joined here: a dialog still open is waited for, so no
// report can reach a destroyed selector.
DesktopImageSelector::~DesktopImageSelector() = default;

// Locked because Report may read the listener on the worker at the same time.
void DesktopImageSelector::SetListener(Listener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

// Judges by the name alone and ignores case: "Photo.JPG" passes, while a file called just ".png"
// has no extension and fails. The file is not opened.
bool DesktopImageSelector::IsPictureFileName(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// Compares paths as text, without touching the disk: with the folder "/tmp/shots",
// "/tmp/a/../shots/capture-5.jpg" counts as a capture. Symbolic links are not resolved.
bool DesktopImageSelector::IsCapture(const std::string& path) const {
    const std::filesystem::path file = std::filesystem::path(path).lexically_normal();
    return file.parent_path() == std::filesystem::path(captureFolder_).lexically_normal() &&
           file.filename().string().starts_with(kCapturePrefix);
}

// The listener is copied under the lock and called outside it, so it may call SetListener itself.
// It runs on the caller's thread: the worker for picks, the thread of OnFileDropped for drops.
void DesktopImageSelector::Report(const std::string& path) {
    Listener listener;
    {
        std::lock_guard lock(mutex_);
        listener = listener_;
    }
    if (listener) listener(path);
}

void DesktopImageSelector::RunInBackground(std::function<void()> job) {
    // The exchange sets the flag and reads its old value in one step, so of two callers only one
    // gets through. The other request is dropped, not queued.
    if (busy_.exchange(true)) {
        Log::Info("picture selector: a pick is already under way");
        return;
    }
    if (worker_.joinable()) worker_.join();  // finished: busy_ was down
    worker_ = std::jthread([this, job = std::move(job)] {
        job();
        // Lowered here and not inside the jobs, so their early returns release the selector too.
        busy_ = false;
    });
}

void DesktopImageSelector::PickFromGallery() {
    if (!IsProgramAvailable("zenity")) {
        Log::Error("picture selector: zenity is not installed; drop a picture on the window instead");
        if (notify_) notify_("No file dialog is available. Drop a picture on the window instead.");
        return;
    }
    RunInBackground([this] {
        const ProcessResult result = RunProcess({"zenity", "--file-selection", "--title=Choose a picture",
                                                 "--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"});
        const std::string path = TrimLine(result.output);
        if (result.exitCode != 0 || path.empty()) return;  // the player cancelled
        if (!IsPictureFileName(path)) {
            Log::Error("picture selector: not a PNG or JPEG file: " + path);
            return;
        }
        Report(std::filesystem::absolute(path).string());
    });
}

// True says only that zenity is installed, not that a folder was chosen. The callback runs on the
// worker, is not called on a cancel, and must not be empty.
bool DesktopImageSelector::PickFolder(const std::string& title, Listener picked) {
    if (!IsProgramAvailable("zenity")) {
        Log::Info("folder dialog: zenity is not installed");
        return false;
    }
    RunInBackground([title, picked = std::move(picked)] {
        // One argument with the option's name in front: no title can become an option of its own.
        const ProcessResult result = RunProcess({"zenity", "--file-selection", "--directory", "--title=" + title});
        const std::string folder = TrimLine(result.output);
        if (result.exitCode != 0 || folder.empty()) return;  // cancelled
        picked(std::filesystem::absolute(folder).string());
    });
    return true;
}

void DesktopImageSelector::PickFromCapture() {
    const bool hasCamera = std::filesystem::exists("/dev/video0");
    if (!IsProgramAvailable("fswebcam") || !hasCamera) {
        Log::Info("picture selector: no camera capture available");
        if (notify_) notify_("No camera is available.");
        return;
    }
    RunInBackground([this] {
        std::error_code error;
        // The error code keeps a failure from throwing on the worker. It is not read, because a
        // missing folder shows up below as a missing picture.
        std::filesystem::create_directories(captureFolder_, error);
        const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        // The time in milliseconds keeps the names of successive captures apart.
        const std::string path =
            (std::filesystem::path(captureFolder_) / (kCapturePrefix + std::to_string(stamp) + ".jpg")).string();
        const ProcessResult result =
            RunProcess({"fswebcam", "--quiet", "--no-banner", "--resolution", "1280x720", "--jpeg", "92", path});
        // Checks for the file as well as the exit code, so the listener does not get a path with
        // no picture behind it.
        if (result.exitCode != 0 || !std::filesystem::exists(path)) {
            Log::Error("picture selector: the camera capture failed");
            if (notify_) notify_("No camera is available.");
            return;
        }
        Report(path);
    });
}

// Does not go through busy_, so a drop is accepted even while a dialog is open.
void DesktopImageSelector::OnFileDropped(const std::string& path) {
    if (!IsPictureFileName(path)) {
        Log::Info("picture selector: ignored a dropped file that is not a PNG or JPEG picture: " + path);
        return;
    }
    Report(std::filesystem::absolute(path).string());
}

}  // namespace engine

#include "engine/platform/Platform.h"

#include <algorithm>
#include <utility>

#include <mutex>

#include "engine/io/Log.h"

namespace engine {
namespace {

std::mutex gPlatformMutex;
std::unique_ptr<Platform> gPlatform;

}  // namespace

// The lock covers finding or creating the platform, not its later use: the returned reference is
// valid until the next Install().
Platform& Platform::Current() {
    std::lock_guard lock(gPlatformMutex);
    if (!gPlatform) gPlatform = std::make_unique<HeadlessPlatform>();
    return *gPlatform;
}

void Platform::Install(std::unique_ptr<Platform> platform) {
    std::lock_guard lock(gPlatformMutex);
    // The previous platform is destroyed here with the mutex held, so its destructor must not call
    // Current() or Install(). Installing null makes the next Current() create a headless platform.
    gPlatform = std::move(platform);
}

void Platform::ToggleFullScreen() {
    if (fullScreenSwitch_) {
        fullScreenSwitch_();
    } else {
        Log::Info("ToggleFullScreen: no window to switch");
    }
}

void HeadlessPlatform::ShowToast(const std::string& text, ToastLength length, const std::string& source) {
    Log::Info("toast: " + text);
    toasts.push_back({text, length, source});
    // The callback gets a reference into the vector, which holds only until another toast is
    // added.
    if (onToast) onToast(toasts.back());
}

bool HeadlessPlatform::OpenUrl(const std::string& url) {
    calls.push_back("OpenUrl " + url);
    return true;
}

bool HeadlessPlatform::Share(const std::string& subject, const std::string& text, const std::string& url) {
    calls.push_back("Share " + subject + "|" + text + "|" + url);
    return shareSucceeds;
}

bool HeadlessPlatform::CopyText(const std::string& text) {
    calls.push_back("CopyText " + text);
    // A refused copy is still journaled but leaves the earlier clipboard text in place.
    if (clipboardAvailable) clipboard = text;
    return clipboardAvailable;
}

void HeadlessPlatform::SetImagePickedListener(ImagePickedListener listener) {
    listener_ = std::move(listener);
}

void HeadlessPlatform::PickImageFromGallery() {
    calls.push_back("PickImageFromGallery");
}

void HeadlessPlatform::PickImageFromCapture() {
    calls.push_back("PickImageFromCapture");
}

bool HeadlessPlatform::IsPickedTemporary(const std::string& path) const {
    return std::find(temporaryPicked.begin(), temporaryPicked.end(), path) != temporaryPicked.end();
}

bool HeadlessPlatform::PickFolder(const std::string& title, FolderPickedListener picked) {
    calls.push_back("PickFolder " + title);
    // A refused request keeps its journal entry, and the listener of an earlier request stays as
    // it was.
    if (!folderPickerAvailable) return false;
    folderListener_ = std::move(picked);
    return true;
}

void HeadlessPlatform::ShowStartupFailure(const std::string& reason) { calls.push_back("ShowStartupFailure " + reason); }

void HeadlessPlatform::Quit() {
    calls.push_back("Quit");
    // Set before the callback, so onQuit already sees the request.
    quitRequested = true;
    if (onQuit) onQuit();
}

void HeadlessPlatform::DeliverPickedImage(const std::string& fullPath) {
    if (listener_) listener_(fullPath);
}

void HeadlessPlatform::DeliverPickedFolder(const std::string& folder) {
    // The listener is emptied before it is called, so one request gets at most one folder, and a
    // callback that asks for another folder keeps its new listener.
    if (folderListener_) std::exchange(folderListener_, nullptr)(folder);
}

}  // namespace engine

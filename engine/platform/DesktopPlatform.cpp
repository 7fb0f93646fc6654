/*
 * Carries the game's requests out to the desktop and brings the answers back. Toasts are logged
 * and queued, links start a child process, text goes to SDL's clipboard, and picture and folder
 * requests are handed to the selector. The selector answers from its own worker thread, so
 * listeners are wrapped here to call wake_ once the result has been passed on, which lets a window
 * that draws no frames notice it.
 */
#include "engine/platform/DesktopPlatform.h"

#include <SDL2/SDL.h>

#include <filesystem>

#include "engine/io/Log.h"
#include "engine/platform/Process.h"

namespace engine {

// The selector's notice captures this, so the object has to stay at one address. toasts_ is
// declared before selector_ and is therefore built before it and destroyed after it, which keeps
// the queue usable for a notice raised while the selector is being torn down.
DesktopPlatform::DesktopPlatform(std::shared_ptr<ToastQueue> toasts, std::string language, bool developmentBuild,
                                 std::function<void()> quit, std::function<void()> wake)
    : toasts_(std::move(toasts)),
      language_(std::move(language)),
      developmentBuild_(developmentBuild),
      quit_(std::move(quit)),
      wake_(std::move(wake)),
      selector_((std::filesystem::temp_directory_path() / "verotile-capture").string(),
                [this](const std::string& text) { ShowToast(text, ToastLength::Long); }) {}

void DesktopPlatform::ShowToast(const std::string& text, ToastLength length, const std::string& source) {
    Log::Info("toast: " + text);
    if (toasts_) toasts_->Push(text, length, source);
}

bool DesktopPlatform::OpenUrl(const std::string& url) {
    // An address that reads as an option would change what the opener does.
    if (url.empty() || url.front() == '-') {
        Log::Error("OpenUrl: refusing \"" + url + "\"");
        return false;
    }
    if (!IsProgramAvailable("xdg-open")) {
        Log::Error("OpenUrl: xdg-open is not available for " + url);
        return false;
    }
    return StartDetachedProcess({"xdg-open", url});
}

bool DesktopPlatform::Share(const std::string& subject, const std::string& text, const std::string& url) {
    // Without an address the text is copied alone, with no trailing line break.
    const std::string shared = url.empty() ? text : text + "\n" + url;
    if (SDL_SetClipboardText(shared.c_str()) != 0) {
        Log::Error("Share \"" + subject + "\": no clipboard: " + SDL_GetError());
        return false;
    }
    // The shared source makes a second share replace the toast of the first instead of queueing
    // behind it.
    ShowToast("Copied to the clipboard", ToastLength::Short, kShareToastSource);
    return true;
}

bool DesktopPlatform::CopyText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Error(std::string("CopyText: no clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

void DesktopPlatform::SetImagePickedListener(ImagePickedListener listener) {
    // An empty listener is passed on unwrapped: inside the lambda it would look like a set one,
    // and calling it would throw.
    if (!listener || !wake_) {
        selector_.SetListener(std::move(listener));
        return;
    }
    // The lambda owns copies of both functions, so the worker thread reads no member of this
    // object. The listener runs before the wake, so the frame that follows finds the picture
    // already delivered.
    selector_.SetListener([listener = std::move(listener), wake = wake_](const std::string& path) {
        listener(path);
        wake();
    });
}

void DesktopPlatform::PickImageFromGallery() {
    selector_.PickFromGallery();
}

void DesktopPlatform::PickImageFromCapture() {
    selector_.PickFromCapture();
}

bool DesktopPlatform::PickFolder(const std::string& title, FolderPickedListener picked) {
    // picked is called without a test and so must hold a function; wake may be empty.
    return selector_.PickFolder(title, [picked = std::move(picked), wake = wake_](const std::string& folder) {
        picked(folder);
        if (wake) wake();
    });
}

void DesktopPlatform::OnFileDropped(const std::string& path) {
    selector_.OnFileDropped(path);
}

void DesktopPlatform::Quit() {
    if (quit_) quit_();
}

}  // namespace engine

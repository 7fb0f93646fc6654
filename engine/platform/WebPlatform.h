#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/ToastOverlay.h"

namespace engine {

// The platform of a browser page: toasts go to the toast overlay's queue, web addresses
// open in a new tab, sharing goes to the browser's share sheet (the clipboard where it has
// none), pictures come from the browser's file chooser (the camera where the phone offers
// it there), every saved file is stored in IndexedDB, and quitting leaves the page.
class WebPlatform : public Platform {
public:
    WebPlatform(std::shared_ptr<ToastQueue> toasts, std::string language, bool developmentBuild);
    ~WebPlatform() override;

    void ShowToast(const std::string& text, ToastLength length, const std::string& source = {}) override;
    bool OpenUrl(const std::string& url) override;
    bool Share(const std::string& subject, const std::string& text, const std::string& url) override;
    bool CopyText(const std::string& text) override;
    bool HasImageSelector() const override { return true; }
    void SetImagePickedListener(ImagePickedListener listener) override;
    void PickImageFromGallery() override;
    void PickImageFromCapture() override;
    // The page's file chooser copies each picked file into the in-memory folder "/picked".
    bool IsPickedTemporary(const std::string& path) const override { return path.starts_with("/picked/"); }
    std::string DeviceLanguage() const override { return language_; }
    bool IsDevelopmentBuild() const override { return developmentBuild_; }
    void Quit() override;
    void ShowStartupFailure(const std::string& reason) override;
    // The page fetches the later parts of the content itself and writes each whole.
    bool IsContentArriving(const std::string& path) const override;

    // A picture the page's file chooser wrote into the in-memory file system.
    void OnImagePicked(const std::string& path);
    // The page hidden or shown again: the program pauses its world here, at once, since a
    // hidden page gets no more frames (and may be closed without another).
    void OnPaused(bool paused);
    std::function<void(bool paused)> onPause;

private:
    std::shared_ptr<ToastQueue> toasts_;
    std::string language_;
    bool developmentBuild_;
    ImagePickedListener listener_;
};

}  // namespace engine

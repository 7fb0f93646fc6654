#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/DesktopImageSelector.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ToastOverlay.h"

namespace engine {

// The platform of the desktop window: toasts go to the toast overlay's queue, web
// addresses to xdg-open, shared text to the clipboard, pictures come from the file
// dialog, a camera tool or files dropped on the window.
class DesktopPlatform : public Platform {
public:
    // `wake` tells a still window that a picked picture arrived from the selector's thread.
    DesktopPlatform(std::shared_ptr<ToastQueue> toasts, std::string language, bool developmentBuild,
                    std::function<void()> quit, std::function<void()> wake = {});

    void ShowToast(const std::string& text, ToastLength length, const std::string& source = {}) override;
    bool OpenUrl(const std::string& url) override;
    bool Share(const std::string& subject, const std::string& text, const std::string& url) override;
    bool CopyText(const std::string& text) override;
    bool HasImageSelector() const override { return true; }
    void SetImagePickedListener(ImagePickedListener listener) override;
    void PickImageFromGallery() override;
    void PickImageFromCapture() override;
    bool IsPickedTemporary(const std::string& path) const override { return selector_.IsCapture(path); }
    bool PickFolder(const std::string& title, FolderPickedListener picked) override;
    std::string DeviceLanguage() const override { return language_; }
    bool IsDevelopmentBuild() const override { return developmentBuild_; }
    void Quit() override;

    void OnFileDropped(const std::string& path);

private:
    std::shared_ptr<ToastQueue> toasts_;
    std::string language_;
    bool developmentBuild_;
    std::function<void()> quit_;
    std::function<void()> wake_;
    DesktopImageSelector selector_;
};

}  // namespace engine

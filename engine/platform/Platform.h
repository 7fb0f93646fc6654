#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

enum class ToastLength { Short, Long };  // 2 s and 3.5 s on screen

// The source of the toast a share to the clipboard shows, which the game may replace.
inline const std::string kShareToastSource = "share";

// What the game reaches outside itself: toasts, web addresses, the share sheet, the
// picture selector, the device language, the build flavour, content still arriving and
// quitting. The desktop implementation talks to the OS; the headless one records every
// call for tests.
// Adverts have a stand-in SDK of their own (AdvertSdk.h).
class Platform {
public:
    using ImagePickedListener = std::function<void(const std::string& fullPath)>;
    using FolderPickedListener = std::function<void(const std::string& folder)>;

    virtual ~Platform() = default;

    // The platform of this process; a headless one until the program installs another.
    static Platform& Current();
    static void Install(std::unique_ptr<Platform> platform);

    // A toast of a non-empty source replaces a waiting or shown one of the same source.
    virtual void ShowToast(const std::string& text, ToastLength length, const std::string& source = {}) = 0;
    // Opens the address in the browser or store app; false when nothing could be started.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Offers the text to the system's share sheet; false when sharing failed.
    virtual bool Share(const std::string& subject, const std::string& text, const std::string& url) = 0;
    // Puts the text on the system clipboard; false when there is none to take it.
    virtual bool CopyText(const std::string& text) = 0;

    // The picture selector: each picked picture is reported once, possibly from another thread.
    virtual bool HasImageSelector() const = 0;
    virtual void SetImagePickedListener(ImagePickedListener listener) = 0;
    virtual void PickImageFromGallery() = 0;
    virtual void PickImageFromCapture() = 0;
    // Whether a reported file was made for the game alone (a camera capture, a browser's
    // upload): the game removes it once the picture is stored. Any other reported file is
    // the player's own, and is only read.
    virtual bool IsPickedTemporary(const std::string& path) const {
        (void)path;
        return false;
    }

    // A dialog that picks a folder to save files in, titled `title`: the folder is reported
    // once, possibly from another thread, and a cancelled dialog reports nothing. False
    // when there is no such dialog; the caller saves in a folder of its own then.
    virtual bool PickFolder(const std::string& title, FolderPickedListener picked) {
        (void)title;
        (void)picked;
        return false;
    }

    // The device language as an English name ("English", "German", "ChineseSimplified").
    virtual std::string DeviceLanguage() const = 0;
    virtual bool IsDevelopmentBuild() const = 0;
    virtual void Quit() = 0;
    // The game cannot start, for `reason`. A browser page says so in its own text as well:
    // the fonts the game draws with come with its content, which may be what failed.
    virtual void ShowStartupFailure(const std::string& reason) { (void)reason; }
    // Whether a content file (a full path) is still on its way: a browser's first visit
    // fetches what the tutorial does not show after the start. A load of it waits meanwhile.
    virtual bool IsContentArriving(const std::string& path) const { (void)path; return false; }

    // Switches the window between full screen and its size; without a window (headless)
    // only a log line says so.
    void ToggleFullScreen();
    void SetFullScreenSwitch(std::function<void()> toggle) { fullScreenSwitch_ = std::move(toggle); }

private:
    std::function<void()> fullScreenSwitch_;
};

// Records every call; tests read the journal and deliver picked pictures by hand.
class HeadlessPlatform : public Platform {
public:
    struct Toast {
        std::string text;
        ToastLength length;
        std::string source;
    };

    void ShowToast(const std::string& text, ToastLength length, const std::string& source = {}) override;
    bool OpenUrl(const std::string& url) override;
    bool Share(const std::string& subject, const std::string& text, const std::string& url) override;
    bool CopyText(const std::string& text) override;
    bool HasImageSelector() const override { return imageSelectorAvailable; }
    void SetImagePickedListener(ImagePickedListener listener) override;
    void PickImageFromGallery() override;
    void PickImageFromCapture() override;
    bool IsPickedTemporary(const std::string& path) const override;
    // Available only when a test says so; the test then delivers the folder.
    bool PickFolder(const std::string& title, FolderPickedListener picked) override;
    std::string DeviceLanguage() const override { return language; }
    bool IsDevelopmentBuild() const override { return developmentBuild; }
    void Quit() override;
    void ShowStartupFailure(const std::string& reason) override;
    bool IsContentArriving(const std::string& path) const override { return arriving.contains(path); }

    // Test controls.
    void DeliverPickedImage(const std::string& fullPath);
    void DeliverPickedFolder(const std::string& folder);

    std::set<std::string> arriving;  // content paths a test delivers later
    std::vector<std::string> temporaryPicked;  // paths a test delivers as the selector's own files
    std::vector<Toast> toasts;
    std::vector<std::string> calls;  // "OpenUrl <url>", "Share <subject>", "PickImageFromGallery", "Quit", "ShowStartupFailure <reason>"
    std::string clipboard;           // the last text copied
    bool clipboardAvailable = true;
    std::string language = "English";
    bool developmentBuild = false;
    bool imageSelectorAvailable = true;
    bool folderPickerAvailable = false;
    bool shareSucceeds = true;
    bool quitRequested = false;
    std::function<void()> onQuit;  // the program stops its frame loop here
    std::function<void(const Toast&)> onToast;  // a headless run of the program draws the toasts too

private:
    ImagePickedListener listener_;
    FolderPickedListener folderListener_;
};

}  // namespace engine

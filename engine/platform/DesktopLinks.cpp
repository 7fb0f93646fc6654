/*
 * Hands web addresses to xdg-open and shared text to the SDL clipboard, logging each failure and
 * returning false for it.
 */
#include "engine/platform/DesktopLinks.h"

#include <SDL.h>

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Process.h"

namespace engine {
namespace {

bool IsWebAddress(const std::string& url) {
    const bool http = url.starts_with("https://") || url.starts_with("http://");
    // Spaces, control characters and DEL fail the test; bytes from 0x80 up, as in UTF-8 text,
    // pass. With a signed char those bytes would be negative and fail too.
    const bool printable = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c != 0x7f; });
    return http && printable;
}

}  // namespace

bool OpenUrlOnDesktop(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Error("OpenUrl: refused an address that is not a web address: " + url);
        return false;
    }
    if (!IsProgramAvailable("xdg-open")) {
        Log::Error("OpenUrl: xdg-open is not installed, cannot open " + url);
        return false;
    }
    return StartDetachedProcess({"xdg-open", url});
}

bool ShareOnDesktop(const std::string& subject, const std::string& text, const std::string& url) {
    // SDL returns 0 on success. The toast comes after this test, so the player is not told of a
    // copy that failed.
    if (SDL_SetClipboardText((text + "\n" + url).c_str()) != 0) {
        Log::Error(std::string("Share: cannot set the clipboard: ") + SDL_GetError());
        return false;
    }
    Log::Info("Share: \"" + subject + "\" copied to the clipboard");
    Platform::Current().ShowToast("Copied to the clipboard: " + url, ToastLength::Long);
    return true;
}

}  // namespace engine

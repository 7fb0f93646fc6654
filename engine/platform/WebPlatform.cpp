/*
 * Connects the game to the browser page in both directions. Outward, the platform's methods call
 * small JavaScript bridges that forward to the page's Module objects and turn their answers into
 * numbers. Inward, the page calls the exported C functions at the end, which reach the live
 * platform through gCurrent or push SDL key events. Building the platform also hooks atomic file
 * writes, so the page is told of each written file, and destroying it removes that hook.
 */
#include "engine/platform/WebPlatform.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"

// The page side of each call lives in web/platform.js, which the module's page loads first.
EM_JS(void, verotile_web_file_written, (const char* path), { Module.verotile.fileWritten(UTF8ToString(path)); });
EM_JS(void, verotile_web_store_data, (), { Module.verotile.store(); });
// UTF8ToString makes a JavaScript string of its own, so the C pointer is needed only during the
// call. The page's truthy or falsy answer becomes 1 or 0.
EM_JS(int, verotile_web_open_url, (const char* url), { return Module.verotile.openUrl(UTF8ToString(url)) ? 1 : 0; });
// The answer is returned unconverted, so the page's numbers must match SharedBy.
EM_JS(int, verotile_web_share, (const char* subject, const char* text, const char* url), {
    return Module.verotile.share(UTF8ToString(subject), UTF8ToString(text), UTF8ToString(url));
});
EM_JS(int, verotile_web_copy_text, (const char* text), { return Module.verotile.copyText(UTF8ToString(text)) ? 1 : 0; });
EM_JS(void, verotile_web_pick_image, (int camera), { Module.verotile.pickImage(camera !== 0); });
EM_JS(void, verotile_web_leave, (), { Module.verotile.leave(); });
EM_JS(void, verotile_web_cannot_start, (const char* reason), { Module.verotile.cannotStart(UTF8ToString(reason)); });
EM_JS(int, verotile_web_arriving, (const char* path), { return Module.verotileContent.arriving(UTF8ToString(path)) ? 1 : 0; });

namespace engine {
namespace {

// The exported functions carry no object, so they find the platform here. It is null before
// construction and after destruction, and picks or pauses arriving then are dropped.
WebPlatform* gCurrent = nullptr;

// What share() answered.
enum SharedBy { kNotShared = 0, kShareSheet = 1, kClipboard = 2 };

// Fills in both the key symbol and the scancode, so code that checks either one recognises the
// key. SDL copies the event into its queue, which is why a local one is enough.
void PushBackKey(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
}

}  // namespace

WebPlatform::WebPlatform(std::shared_ptr<ToastQueue> toasts, std::string language, bool developmentBuild)
    : toasts_(std::move(toasts)), language_(std::move(language)), developmentBuild_(developmentBuild) {
    gCurrent = this;
    // In the page the data folder lives in memory; IndexedDB gets each file as it is written.
    SetAfterAtomicWrite([](const std::string& path) { verotile_web_file_written(path.c_str()); });
}

WebPlatform::~WebPlatform() {
    SetAfterAtomicWrite(nullptr);
    // Cleared only if it still points here, so destroying an older platform does not disconnect a
    // newer one.
    if (gCurrent == this) gCurrent = nullptr;
}

void WebPlatform::ShowToast(const std::string& text, ToastLength length, const std::string& source) {
    Log::Info("toast: " + text);
    if (toasts_) toasts_->Push(text, length, source);
}

bool WebPlatform::OpenUrl(const std::string& url) {
    // Only web addresses: a "javascript:" one would run in the page.
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        Log::Error("OpenUrl: refusing \"" + url + "\"");
        return false;
    }
    // A zero answer means that the page did not open the address, and the caller gets false.
    if (verotile_web_open_url(url.c_str()) == 0) {
        Log::Error("OpenUrl: the browser opened no tab for " + url);
        return false;
    }
    return true;
}

bool WebPlatform::Share(const std::string& subject, const std::string& text, const std::string& url) {
    // Only the clipboard case shows a toast; with the share sheet the call just reports success.
    // Any answer other than these two, kNotShared included, counts as failure.
    switch (verotile_web_share(subject.c_str(), text.c_str(), url.c_str())) {
        case kShareSheet:
            return true;
        case kClipboard:
            ShowToast("Copied to the clipboard", ToastLength::Short, kShareToastSource);
            return true;
        default:
            Log::Error("Share \"" + subject + "\": neither a share sheet nor a clipboard in this browser");
            return false;
    }
}

bool WebPlatform::CopyText(const std::string& text) {
    if (verotile_web_copy_text(text.c_str()) == 0) {
        Log::Error("CopyText: no clipboard in this browser");
        return false;
    }
    return true;
}

void WebPlatform::SetImagePickedListener(ImagePickedListener listener) { listener_ = std::move(listener); }

// The argument tells the page whether to ask for the camera: 0 here, 1 for a capture. The call
// returns no picture; one arrives later through OnImagePicked().
void WebPlatform::PickImageFromGallery() { verotile_web_pick_image(0); }

void WebPlatform::PickImageFromCapture() { verotile_web_pick_image(1); }

// Runs inside the page's call, and a picture that arrives while no listener is set is dropped.
void WebPlatform::OnImagePicked(const std::string& path) {
    if (listener_) listener_(path);
}

void WebPlatform::OnPaused(bool paused) {
    // This has to run before the store call below, or what the game saves on pausing would miss
    // it. Resuming stores nothing.
    if (onPause) onPause(paused);
    // What the pause saved goes to IndexedDB before the page may go.
    if (paused) verotile_web_store_data();
}

void WebPlatform::Quit() { verotile_web_leave(); }

void WebPlatform::ShowStartupFailure(const std::string& reason) { verotile_web_cannot_start(reason.c_str()); }

bool WebPlatform::IsContentArriving(const std::string& path) const { return verotile_web_arriving(path.c_str()) != 0; }

}  // namespace engine

// Entries the page calls.
extern "C" {

// The C linkage keeps the name unmangled and the macro keeps the linker from dropping a function
// that no C++ code calls. A null path is ignored, as a std::string cannot be built from it.
EMSCRIPTEN_KEEPALIVE void verotile_web_image_picked(const char* path) {
    if (engine::gCurrent != nullptr && path != nullptr) engine::gCurrent->OnImagePicked(path);
}

EMSCRIPTEN_KEEPALIVE void verotile_web_paused(int paused) {
    if (engine::gCurrent != nullptr) engine::gCurrent->OnPaused(paused != 0);
}

// The browser's back gesture arrives as the back key.
EMSCRIPTEN_KEEPALIVE void verotile_web_back() {
    // Down and then up make one complete press, so the key is not left held. The events wait in
    // SDL's queue until the program next polls it, and they need no platform to exist.
    engine::PushBackKey(SDL_KEYDOWN);
    engine::PushBackKey(SDL_KEYUP);
}

}  // extern "C"

/*
 * Opens the store's developer and game pages and hands texts to the platform's share sheet. The
 * addresses and the description come from the build settings. A page that does not open ends as a
 * log line, since the buttons have no result to read.
 */
#include "services/MoreApps.h"

#include "BuildSettings.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "services/AndroidTool.h"

const std::string MoreApps::DeveloperPageUrl = build_settings::kStoreDeveloperPage;
const std::string MoreApps::GamePageUrl = build_settings::kStoreGamePage;
const std::string MoreApps::ShareSubject = "Verotile";

// ShareSubject may be filled at run time before main, so a static object in another source file
// must not call this while it is itself being built.
std::string MoreApps::ShareText() { return ShareSubject + " -- " + build_settings::kShareDescription; }

namespace {

void Open(const std::string& url) {
    if (!engine::Platform::Current().OpenUrl(url)) engine::Log::Error("MoreApps: cannot open " + url);
}

}  // namespace

void MoreApps::GoToMoreApps() { Open(DeveloperPageUrl); }

void MoreApps::GoToRatePage() { Open(GamePageUrl); }

void MoreApps::share() {
    const bool shared = engine::Platform::Current().Share(ShareSubject, ShareText(), GamePageUrl);
    // The platform's sheet names no chosen app, so that part stays empty.
    AndroidTool::ToastDeveloperMessage(std::string("Share result: ") + (shared ? "shared" : "not shared") +
                                           ", selected app: ",
                                       true);
}

bool MoreApps::ShareResult(const std::string& text) {
    const bool shared = engine::Platform::Current().Share(ShareSubject, text, "");
    if (!shared) engine::Log::Error("MoreApps: the result was not shared");
    return shared;
}

#include "engine/platform/AdvertSdk.h"

#include <atomic>
#include <deque>

#include "engine/io/Log.h"
#include "engine/platform/AdvertOverlay.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// The mutex guards both other fields. The plain switches below are atomics instead, since each is
// read and written by itself.
struct Settings {
    std::mutex mutex;
    AdRequestConfiguration configuration;
    std::deque<std::function<void()>> mainThreadActions;
};

// A local static is built on first use, and C++ makes that safe even when two threads arrive
// together.
Settings& State() {
    static Settings settings;
    return settings;
}

std::atomic<bool> gEveryLoadFails{false};
std::atomic<bool> gAppPauseOnBackground{false};
std::atomic<bool> gInitialized{false};

// The overlay of the current world, made on first use; main thread only.
AdvertOverlay* Overlay() {
    static Ref<AdvertOverlay> overlay;
    World* world = World::Current();
    if (world == nullptr) {
        Log::Error("advert stand-in: no world is running");
        return nullptr;
    }
    AdvertOverlay* current = overlay.get();
    // The Ref is empty once its overlay is destroyed. The second test covers an overlay that still
    // exists but belongs to another world than the current one.
    if (current == nullptr || &current->world() != world) {
        current = AdvertOverlay::Create(*world);
        overlay = current;
    }
    return current;
}

const char* FormatName(AdFormat format) { return format == AdFormat::Rewarded ? "rewarded video" : "interstitial"; }

}  // namespace

bool Advert::CanShow() const {
    std::lock_guard lock(mutex_);
    return !shown_ && !destroyed_;
}

void Advert::SetEvents(AdEvents events) {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
}

// Returns a copy, so handlers are called without the lock held and may themselves call SetEvents.
AdEvents Advert::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

// Only sets a flag. An advert already on the screen stays there until it is closed.
void Advert::Destroy() {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
}

// Checks and claims under one lock. Asking CanShow first and marking afterwards would let another
// thread destroy or claim the advert in between.
bool Advert::TakeForShowing() {
    std::lock_guard lock(mutex_);
    if (shown_ || destroyed_) return false;
    shown_ = true;
    return true;
}

void AdvertSdk::SetEveryLoadFails(bool fails) { gEveryLoadFails = fails; }
bool AdvertSdk::EveryLoadFails() { return gEveryLoadFails; }

void AdvertSdk::SetAppPauseOnBackground(bool pause) { gAppPauseOnBackground = pause; }
bool AdvertSdk::AppPauseOnBackground() { return gAppPauseOnBackground; }

void AdvertSdk::SetRequestConfiguration(AdRequestConfiguration configuration) {
    // Logged before the move below, which takes the device list away.
    Log::Info("advert stand-in: request configuration with " + std::to_string(configuration.testDeviceIds.size()) +
              " test devices");
    std::lock_guard lock(State().mutex);
    State().configuration = std::move(configuration);
}

AdRequestConfiguration AdvertSdk::RequestConfiguration() {
    std::lock_guard lock(State().mutex);
    return State().configuration;
}

void AdvertSdk::Initialize(InitializationCallback completed) {
    AdvertOverlay* overlay = Overlay();
    if (overlay == nullptr) return;
    overlay->Deliver(kInitializationSeconds, [completed = std::move(completed)] {
        // Set before the callback, so that code in it which asks IsInitialized gets true.
        gInitialized = true;
        if (completed) completed();
    });
}

bool AdvertSdk::IsInitialized() { return gInitialized; }

void AdvertSdk::ExecuteOnMainThread(std::function<void()> action) {
    // Empty functions are dropped here, because RunMainThreadActions calls each entry unchecked.
    if (!action) return;
    std::lock_guard lock(State().mutex);
    State().mainThreadActions.push_back(std::move(action));
}

void AdvertSdk::RunMainThreadActions() {
    std::deque<std::function<void()>> actions;
    {
        std::lock_guard lock(State().mutex);
        // The queue is taken over under the lock and run without it, since the mutex is not
        // recursive and an action may queue another. If A queues B while it runs, B waits for the
        // next frame, so actions that requeue themselves cannot hold up this one.
        actions.swap(State().mainThreadActions);
    }
    for (const auto& action : actions) action();
}

bool AdvertSdk::HasMainThreadActions() {
    std::lock_guard lock(State().mutex);
    return !State().mainThreadActions.empty();
}

void AdvertSdk::DiscardMainThreadActions() {
    std::lock_guard lock(State().mutex);
    State().mainThreadActions.clear();
}

void AdvertSdk::LoadInterstitial(const std::string& unitId, const AdRequest& request, LoadCallback loaded) {
    Load(AdFormat::Interstitial, unitId, request, std::move(loaded));
}

void AdvertSdk::LoadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback loaded) {
    Load(AdFormat::Rewarded, unitId, request, std::move(loaded));
}

void AdvertSdk::Load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback loaded) {
    AdvertOverlay* overlay = Overlay();
    if (overlay == nullptr || !loaded) return;
    // Read when the load is asked for, so changing the switch during the delay does not affect
    // loads under way.
    const bool fails = gEveryLoadFails;
    Log::Info(std::string("advert stand-in: loading an ") + FormatName(format) + " of unit " + unitId + " (" +
              std::to_string(request.keywords.size()) + " keywords)" + (fails ? ", set to fail" : ""));
    // The unit id is captured by value, since the caller's string may be gone when this runs. The
    // callback gets either an advert or an error, never both.
    overlay->Deliver(kLoadSeconds, [format, unitId, fails, loaded = std::move(loaded)] {
        if (fails) {
            loaded(nullptr, AdError{kFailedLoadMessage});
        } else {
            loaded(std::make_shared<Advert>(format, unitId), std::nullopt);
        }
    });
}

void AdvertSdk::ShowInterstitial(const std::shared_ptr<Advert>& advert) { Show(advert, nullptr); }

void AdvertSdk::ShowRewarded(const std::shared_ptr<Advert>& advert, RewardCallback rewarded) {
    Show(advert, std::move(rewarded));
}

void AdvertSdk::Show(const std::shared_ptr<Advert>& advert, RewardCallback rewarded) {
    AdvertOverlay* overlay = Overlay();
    if (overlay == nullptr || !advert) return;
    std::string failure;
    // Tested before TakeForShowing on purpose: an advert refused because another is up has not
    // been claimed, and can still be shown later.
    if (overlay->showing()) {
        failure = "Another advert is on the screen.";
    } else if (!advert->TakeForShowing()) {
        failure = "The advert was already shown or has been destroyed.";
    }
    if (failure.empty()) {
        overlay->Present(advert, std::move(rewarded));
        return;
    }
    Log::Info("advert stand-in: cannot show: " + failure);
    if (auto failed = advert->Events().failedToShow) {
        overlay->Deliver(0.0, [failed = std::move(failed), failure] { failed(AdError{failure}); });
    }
}

void AdvertSdk::DestroyInterstitial(const std::shared_ptr<Advert>& advert) {
    if (advert) advert->Destroy();
}

// Searches the world instead of calling Overlay, so that merely asking does not create one.
bool AdvertSdk::IsShowing() {
    World* world = World::Current();
    if (world == nullptr) return false;
    for (const AdvertOverlay* overlay : world->FindComponents<AdvertOverlay>()) {
        if (overlay->showing()) return true;
    }
    return false;
}

void AdvertSdk::Reset() {
    gEveryLoadFails = false;
    gAppPauseOnBackground = false;
    gInitialized = false;
    std::lock_guard lock(State().mutex);
    State().configuration = {};
    State().mainThreadActions.clear();
}

}  // namespace engine

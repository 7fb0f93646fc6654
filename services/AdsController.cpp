/*
 * Keeps an interstitial and a rewarded advert loaded and shows them on request. Start configures
 * the SDK and launches two endless loops, one per format; each wakes at intervals and requests a
 * load when its advert cannot be shown. A successful load publishes the advert in an atomic shared
 * pointer, which the ready checks and the Show methods read. A reward travels as a flag: the SDK's
 * callback sets it and the next Update turns it into hints. The load and reward callbacks hold the
 * controller weakly, so they do not keep it alive.
 */
#include "services/AdsController.h"

#include <sstream>
#include <string_view>
#include <vector>

#include "BuildSettings.h"
#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "services/AndroidTool.h"
#include "services/GameLink.h"

namespace {

std::vector<std::string> TestDevices() {
    std::vector<std::string> devices{"SIMULATOR"};
    std::string_view ids = build_settings::kAdTestDeviceIds;
    // Splits at commas and drops empty pieces: "a,,b," adds a and b after SIMULATOR. Without a
    // comma, substr with npos takes the whole rest.
    while (!ids.empty()) {
        const std::size_t comma = ids.find(',');
        const std::string_view id = ids.substr(0, comma);
        if (!id.empty()) devices.emplace_back(id);
        ids = comma == std::string_view::npos ? std::string_view{} : ids.substr(comma + 1);
    }
    return devices;
}

// The status texts of one advert format.
struct AdTexts {
    const char* kind;  // "Interstitial", "Rewarded"
    std::string Text(const char* what) const { return std::string(kind) + " ad " + what; }
};

// The handlers run after this function has returned, so each captures its own copy of texts.
engine::AdEvents StatusEvents(AdTexts texts) {
    engine::AdEvents events;
    events.opened = [texts] { AdsController::Status(texts.Text("opening.")); };
    events.closed = [texts] { AdsController::Status(texts.Text("closed.")); };
    events.impression = [texts] { AdsController::Status(texts.Text("recorded an impression.")); };
    events.clicked = [texts] { AdsController::Status(texts.Text("recorded a click.")); };
    events.failedToShow = [texts](const engine::AdError& error) {
        AdsController::Status(texts.Text("failed to show with error: ") + error.message);
    };
    events.paid = [texts](const engine::AdValue& value) {
        AdsController::Status(texts.Text("received a paid event.") + " (currency: " + value.currencyCode +
                              ", value: " + std::to_string(value.valueMicros));
    };
    return events;
}

// The load callback of one format: reports the outcome and publishes the advert in `held`.
engine::AdvertSdk::LoadCallback OnLoaded(std::weak_ptr<engine::Component> owner,
                                         std::atomic<std::shared_ptr<engine::Advert>> AdsController::*held,
                                         AdTexts texts) {
    // One callback body serves both formats, with held naming the member to fill. The failure
    // paths leave that member as it is.
    return [owner = std::move(owner), held, texts](std::shared_ptr<engine::Advert> advert,
                                                   std::optional<engine::AdError> error) {
        if (error) {
            AdsController::Status(texts.Text("failed to load with error: ") + error->message);
            return;
        }
        if (!advert) {
            AdsController::Status(texts.Text("failed to load."));
            return;
        }
        AdsController::Status(texts.Text("loaded."));
        // The cast relies on both callers passing the controller's own SelfReference. If the
        // controller is gone, the advert is not published.
        const auto alive = std::static_pointer_cast<AdsController>(owner.lock());
        if (!alive) return;
        // Handlers go on before the store, so an advert that readers can see already reports its
        // events.
        advert->SetEvents(StatusEvents(texts));
        (alive.get()->*held).store(std::move(advert));
    };
}

constexpr AdTexts kInterstitial{"Interstitial"};
constexpr AdTexts kRewarded{"Rewarded"};

}  // namespace

void AdsController::Status(const std::string& text) {
    engine::Log::Info(text);
    // The log line is written at once but the toast is handed to the main thread, so the text is
    // captured by value.
    engine::AdvertSdk::ExecuteOnMainThread([text] { AndroidTool::ToastDeveloperMessage(text, false); });
}

void AdsController::Start() {
    engine::AdvertSdk::SetAppPauseOnBackground(true);
    engine::AdvertSdk::SetRequestConfiguration(
        {engine::ChildDirectedTreatment::Unspecified, TestDevices()});
    engine::AdvertSdk::Initialize([] {
        engine::Log::Info("Initialization complete.");
        engine::AdvertSdk::ExecuteOnMainThread([] { Status("The advertising SDK finished initialising."); });
    });
    // Sets the interstitial clock to the current game time, although no advert has been shown yet.
    GameLink::Current().setTimeOnLastInterstitialAdShown(static_cast<float>(world().time().time()));
    StartTask(LoadInterstitialAdsForever());
    StartTask(LoadRewardedAdsForever());
}

void AdsController::Update() {
    // The exchange reads and clears in one step, so a set flag pays out once and one set just
    // afterwards waits for the next update.
    if (isNeedHandleRewardEvent.exchange(false)) GameLink::Current().rewardVideoHints();
}

engine::Task AdsController::LoadInterstitialAdsForever() {
    co_await engine::WaitSeconds(kInterstitialLoaderFirstWait);
    for (;;) {
        // A failed load needs no handling here: the advert is still not ready, so the next pass
        // asks again.
        if (!IsInterstitialAdReady()) RequestAndLoadInterstitialAd();
        co_await engine::WaitSeconds(kLoaderRetryWait);
    }
}

engine::Task AdsController::LoadRewardedAdsForever() {
    co_await engine::WaitSeconds(kRewardedLoaderFirstWait);
    for (;;) {
        if (!IsRewardedAdReady()) RequestAndLoadRewardedAd();
        co_await engine::WaitSeconds(kLoaderRetryWait);
    }
}

bool AdsController::IsInterstitialAdReady() const {
    // The local shared pointer keeps the tested advert alive even if the member is replaced
    // meanwhile.
    const auto advert = interstitialAd.load();
    return advert && advert->CanShow();
}

bool AdsController::IsRewardedAdReady() const {
    const auto advert = rewardedAd.load();
    return advert && advert->CanShow();
}

engine::AdRequest AdsController::CreateAdRequest() const {
    return engine::AdRequestBuilder().AddKeyword(build_settings::kAdKeyword).Build();
}

void AdsController::RequestAndLoadInterstitialAd() {
    Status("Requesting Interstitial ad.");
    const std::string unitId = GameLink::Current().interstitialAdUnitId();
    // The member is emptied before the destroy, so the old advert can no longer be picked up from
    // it.
    if (auto held = interstitialAd.exchange(nullptr)) engine::AdvertSdk::DestroyInterstitial(held);
    engine::AdvertSdk::LoadInterstitial(unitId, CreateAdRequest(),
                                        OnLoaded(SelfReference(), &AdsController::interstitialAd, kInterstitial));
}

void AdsController::RequestAndLoadRewardedAd() {
    Status("Requesting Rewarded ad.");
    const std::string unitId = GameLink::Current().videoAdUnitId();
    // The previous rewarded advert stays in its member until a successful load overwrites it.
    engine::AdvertSdk::LoadRewarded(unitId, CreateAdRequest(),
                                    OnLoaded(SelfReference(), &AdsController::rewardedAd, kRewarded));
}

void AdsController::ShowInterstitialAd() {
    const auto advert = interstitialAd.load();
    if (!advert || !advert->CanShow()) {
        Status("Interstitial ad is not ready yet.");
        return;
    }
    engine::AdvertSdk::ShowInterstitial(advert);
}

void AdsController::ShowRewardedAd() {
    isNeedHandleRewardEvent.store(false);
    const auto advert = rewardedAd.load();
    if (!advert) {
        Status("Rewarded ad is not ready yet.");
        return;
    }
    std::weak_ptr<engine::Component> owner = SelfReference();
    // The callback only reports and sets the flag; granting the hints is left to Update, within
    // the scene's own loop.
    engine::AdvertSdk::ShowRewarded(advert, [owner](const engine::AdReward& reward) {
        std::ostringstream amount;
        amount << reward.amount;
        Status("Rewarded ad granted a reward: " + amount.str());
        if (const auto alive = std::static_pointer_cast<AdsController>(owner.lock())) {
            alive->isNeedHandleRewardEvent.store(true);
        }
    });
}

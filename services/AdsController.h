#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/platform/AdvertSdk.h"
#include "engine/scene/Component.h"

// The advert controller: joins the game object once the tutorial has been passed and
// stays for the rest of the process. It starts the advertising SDK, keeps one
// interstitial and one rewarded video loaded in the background, shows them on request
// and turns an earned reward into hints on its next frame.
class AdsController : public engine::Component {
public:
    // Written by the SDK's load callbacks on its threads, read by the ready checks.
    std::atomic<std::shared_ptr<engine::Advert>> interstitialAd;
    std::atomic<std::shared_ptr<engine::Advert>> rewardedAd;
    // Raised by the reward callback, lowered by the next frame, which credits the hints.
    std::atomic<bool> isNeedHandleRewardEvent{false};

    static constexpr double kInterstitialLoaderFirstWait = 30.0;
    static constexpr double kRewardedLoaderFirstWait = 5.0;
    static constexpr double kLoaderRetryWait = 10.0;

    bool IsInterstitialAdReady() const;
    // The campaign screen polls it to enable its video button.
    bool IsRewardedAdReady() const;
    void ShowInterstitialAd();
    void ShowRewardedAd();
    void RequestAndLoadInterstitialAd();
    void RequestAndLoadRewardedAd();

    // Written to the log at once and shown as a short developer toast on the next frame,
    // from any thread.
    static void Status(const std::string& text);

protected:
    void Start() override;
    void Update() override;
    // A reward is raised on the frame the advert closes; the frame after credits it.
    bool NeedsNextFrame() const override { return isNeedHandleRewardEvent.load(); }

private:
    engine::Task LoadInterstitialAdsForever();
    engine::Task LoadRewardedAdsForever();
    engine::AdRequest CreateAdRequest() const;
};

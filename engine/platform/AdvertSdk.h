#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A local stand-in for an advertising network's SDK: the same operations, no network.
// Loads succeed after a short delay of engine time (or all fail, for the retry paths),
// a shown advert is a full-screen placeholder drawn above every scene, and the
// initialisation, load, event and reward callbacks arrive on worker threads as a real
// SDK's may. On the virtual clock each callback has run by the end of the frame in
// which it falls due, so headless runs stay deterministic.

struct AdError {
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0.0;
};

// What an impression earned: a currency code and a value in millionths of its unit.
struct AdValue {
    std::string currencyCode;
    std::int64_t valueMicros = 0;
};

struct AdRequest {
    std::vector<std::string> keywords;
};

class AdRequestBuilder {
public:
    AdRequestBuilder& AddKeyword(std::string keyword) {
        request_.keywords.push_back(std::move(keyword));
        return *this;
    }
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

enum class ChildDirectedTreatment { Unspecified, ChildDirected, NotChildDirected };

struct AdRequestConfiguration {
    ChildDirectedTreatment childDirectedTreatment = ChildDirectedTreatment::Unspecified;
    std::vector<std::string> testDeviceIds;
};

enum class AdFormat { Interstitial, Rewarded };

// Handlers of one advert's events; each is called on a worker thread.
struct AdEvents {
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void(const AdError&)> failedToShow;
    std::function<void(const AdValue&)> paid;
};

// One loaded advert. It can be shown once; any thread may ask whether it still can.
class Advert {
public:
    Advert(AdFormat format, std::string unitId) : format_(format), unitId_(std::move(unitId)) {}

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    // Loaded, not yet shown and not destroyed.
    bool CanShow() const;
    // Replaces the event handlers.
    void SetEvents(AdEvents events);
    AdEvents Events() const;
    // Releases the advert: it can no longer be shown.
    void Destroy();

private:
    friend class AdvertSdk;
    friend class AdvertOverlay;
    // Claims the advert for one showing; false when it was shown or destroyed before.
    bool TakeForShowing();

    AdFormat format_;
    std::string unitId_;
    mutable std::mutex mutex_;
    bool shown_ = false;
    bool destroyed_ = false;
    AdEvents events_;
};

class AdvertSdk {
public:
    using InitializationCallback = std::function<void()>;
    using LoadCallback = std::function<void(std::shared_ptr<Advert>, std::optional<AdError>)>;
    using RewardCallback = std::function<void(const AdReward&)>;

    // Engine seconds a call takes before its callback falls due.
    static constexpr double kInitializationSeconds = 0.5;
    static constexpr double kLoadSeconds = 2.0;
    // An interstitial can be closed this long after it appeared; a rewarded video earns
    // its reward when it has played this long.
    static constexpr double kInterstitialCloseAfterSeconds = 3.0;
    static constexpr double kRewardedVideoSeconds = 5.0;
    static constexpr double kRewardAmount = 10.0;
    static inline const std::string kRewardType = "reward";
    static inline const std::string kFailedLoadMessage = "No fill: the advert stand-in is set to fail every load.";

    // A setting of the process: every load answers with an error.
    static void SetEveryLoadFails(bool fails);
    static bool EveryLoadFails();

    // Pausing the app while an advert shows concerns another mobile platform; kept only.
    static void SetAppPauseOnBackground(bool pause);
    static bool AppPauseOnBackground();
    // Applied to every later request.
    static void SetRequestConfiguration(AdRequestConfiguration configuration);
    static AdRequestConfiguration RequestConfiguration();
    // Calls `completed` once, on a worker thread, when the SDK is ready.
    static void Initialize(InitializationCallback completed);
    static bool IsInitialized();
    // Runs `action` on the main thread during the next frame; any thread may call it.
    static void ExecuteOnMainThread(std::function<void()> action);

    // Calls `loaded` on a worker thread with the advert, or with an error.
    static void LoadInterstitial(const std::string& unitId, const AdRequest& request, LoadCallback loaded);
    static void LoadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback loaded);

    // Full-screen display above every scene. An advert that cannot be shown reports its
    // failed-to-show event instead. `rewarded` is called on a worker thread once the video
    // has played to its end; closing it sooner earns nothing.
    static void ShowInterstitial(const std::shared_ptr<Advert>& advert);
    static void ShowRewarded(const std::shared_ptr<Advert>& advert, RewardCallback rewarded);
    static void DestroyInterstitial(const std::shared_ptr<Advert>& advert);

    // Whether a placeholder is on the screen.
    static bool IsShowing();
    // Every setting and queued action back as in a new process.
    static void Reset();

private:
    friend class AdvertOverlay;
    // The executor's side on the main thread: the actions queued so far, in order.
    static void RunMainThreadActions();
    static bool HasMainThreadActions();
    static void DiscardMainThreadActions();
    static void Load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback loaded);
    static void Show(const std::shared_ptr<Advert>& advert, RewardCallback rewarded);
};

}  // namespace engine

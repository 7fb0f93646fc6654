#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/AdvertSdk.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/BackgroundJob.h"

namespace engine {

class Button;
class GameObject;
class Image;
class Text;

// The advert stand-in's side in the world: it runs the main-thread executor, delivers
// callbacks on worker threads once their delay has passed, and draws the advert that is
// shown as a full-screen placeholder above every scene (below the toasts), taking the
// pointer and the back key while it is up. It lives on a canvas of its own that
// survives scene loads; the stand-in makes it on first use.
class AdvertOverlay : public Component {
public:
    static AdvertOverlay* Create(World& world);

    // Runs `deliver` on a worker thread once `delaySeconds` of engine time have passed.
    void Deliver(double delaySeconds, std::function<void()> deliver);
    bool showing() const { return shown_.has_value(); }
    void Present(std::shared_ptr<Advert> advert, AdvertSdk::RewardCallback rewarded);
    // The placeholder's close button; ignored while it cannot be closed yet.
    void Close();
    bool closable() const;

protected:
    void Update() override;
    // While an advert shows, a load is under way or a callback is due.
    bool NeedsNextFrame() const override;
    void OnDestroy() override;

private:
    static constexpr const char* kDueName = "DeliveryDue";
    struct Pending {
        double due = 0.0;
        std::function<void()> deliver;
    };
    struct Shown {
        std::shared_ptr<Advert> advert;
        AdEvents events;
        AdvertSdk::RewardCallback rewarded;
        double since = 0.0;  // engine time when it appeared
        bool earned = false;
    };

    void Build();
    double ShownSeconds() const;
    void StartDue();
    void PollJobs();
    void Refresh();
    void TakeBackKey();
    void RaiseEvent(std::function<void()> event);

    std::vector<Pending> pending_;
    std::vector<BackgroundJob<bool>> jobs_;
    std::optional<Shown> shown_;

    Ref<GameObject> screen_;
    Ref<Text> kind_;
    Ref<Button> close_;
    Ref<Image> closeFill_;
    Ref<Text> closeLabel_;
    Ref<Text> picture_;
    Ref<Image> progressFill_;
    Ref<Text> message_;
    Ref<Text> note_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/random/Random.h"
#include "engine/tasks/BackgroundJob.h"
#include "engine/scene/BoundOperations.h"
#include "engine/scene/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

// Everything the frame loop runs: the scene objects, the clock, the random
// generator and the registered scenes. One world exists per running game (and per
// test); World::Current() is the one of this thread. A world on the virtual clock runs
// its background jobs deterministically (their polls wait), one on the real clock
// concurrently.
class World {
public:
    using SceneBuilder = std::function<void(World&)>;
    using FrameHook = std::function<void()>;

    explicit World(ClockMode clock = ClockMode::Virtual);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }

    // Objects. A new root belongs to the current scene.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Destroys the object (with its subtree) or the component at the end of this frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // The object, a root, survives scene loads.
    void DontDestroyOnLoad(GameObject* object);
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

    // The first active object with that name, or that path of names ("Canvas/Panel"), in
    // the loaded scenes, depth first in hierarchy order; inactive ones too when asked.
    GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;

    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> found;
        const auto take = [&found](Component* component) {
            if (auto* match = dynamic_cast<T*>(component); match != nullptr && !component->IsDestroyed())
                found.push_back(match);
        };
        if (!includeInactive) {
            for (Component* component : ActiveComponents()) take(component);
            return found;
        }
        VisitObjects([&](GameObject& object) {
            for (const auto& component : object.components()) take(component.get());
        });
        return found;
    }

    // The components of active objects, in hierarchy order (an object's own before its
    // children's). Kept until an object or component comes, goes, moves or turns active or
    // inactive, so that what walks the scene every frame walks it only after a change.
    const std::vector<Component*>& ActiveComponents() const;
    // Counts those changes: a cache of anything found in the scene is good while it stays.
    std::uint64_t structureVersion() const { return structureVersion_; }

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // The registered scene names, sorted.
    std::vector<std::string> SceneNames() const;
    // Loads at the end of the current frame: every object not kept is destroyed and the
    // builder runs. Unknown names are logged and ignored.
    void LoadScene(const std::string& name);
    // Loads right now; for the first scene, before any frame has run.
    void LoadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    // The operations the current scene's controls are bound to; emptied when a scene loads.
    BoundOperations& boundOperations() { return boundOperations_; }
    std::int64_t sceneLoadCount() const { return sceneLoadCount_; }

    // The frame loop.
    void Tick();
    // After a frame: when the next one is needed (tasks, invokes, components that animate,
    // a scene to build). Inactive subtrees need nothing.
    FrameNeed NextFrameNeed() const;
    // What pauses the application: the system (a minimised window, a hidden page) or an
    // advert covering the game. It stays paused while either holds.
    enum class PauseCause : unsigned { System = 1, Advert = 2 };
    void SetApplicationPaused(bool paused, PauseCause cause = PauseCause::System);
    bool applicationPaused() const { return pauseCauses_ != 0; }

    // Other layers hook into the frame: input dispatch runs before Update, drawing after
    // the end of the frame.
    void AddBeforeUpdateHook(FrameHook hook) { beforeUpdate_.push_back(std::move(hook)); }
    void AddAfterFrameHook(FrameHook hook) { afterFrame_.push_back(std::move(hook)); }

    // How often a window runs frames: 60 a second by default; 0 runs them back to back (a
    // window still shows at most 60 a second), for screens whose frames carry work to finish
    // soon, such as loading. Runs on the virtual clock ignore it.
    static constexpr int kDefaultFrameRate = 60;
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    int targetFrameRate() const { return targetFrameRate_; }

    // A scene whose first frames still fill it in (its lists, its pictures) says so, and a
    // window keeps showing the last picture, running frames back to back, until it is
    // complete, so that nobody sees it half built. Every scene starts complete.
    void SetSceneComposing(bool composing) { sceneComposing_ = composing; }
    bool sceneComposing() const { return sceneComposing_; }

    // Quitting: the frame loop ends after the current frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    friend class GameObject;
    friend class Component;

    void VisitObjects(const std::function<void(GameObject&)>& visit) const;
    void StructureChanged() { ++structureVersion_; }
    void EndOfFrame();
    void DestroyNow(GameObject& object);
    void DetachFromParent(GameObject& object, std::shared_ptr<GameObject>& owner);
    void BuildScene(const std::string& name);
    void QueueAwake(Component* component);

    Time time_;
    AsyncModeScope asyncMode_;
    Random random_;
    World* previousCurrent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::weak_ptr<GameObject>> destroyQueue_;
    std::vector<std::weak_ptr<Component>> componentDestroyQueue_;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string sceneName_;
    BoundOperations boundOperations_;
    std::string pendingScene_;
    std::int64_t sceneLoadCount_ = 0;
    bool buildingScene_ = false;
    std::vector<std::weak_ptr<Component>> awakeQueue_;
    std::vector<FrameHook> beforeUpdate_;
    std::vector<FrameHook> afterFrame_;
    std::vector<Component*> frameComponents_;  // reused each frame
    std::uint64_t structureVersion_ = 0;
    mutable std::vector<Component*> activeComponents_;
    mutable std::uint64_t activeComponentsVersion_ = ~std::uint64_t{0};
    bool inFrame_ = false;
    unsigned pauseCauses_ = 0;
    bool quitRequested_ = false;
    int targetFrameRate_ = kDefaultFrameRate;
    bool sceneComposing_ = false;
};

}  // namespace engine

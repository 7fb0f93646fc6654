#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"

namespace engine {

class GameObject;
class World;

// Behaviour attached to a scene object. The world calls the hooks:
// Awake when the component is created (for objects built by a scene, once the
// whole scene is built), Start before its first frame, Update every frame while
// its object is active and it is enabled, OnApplicationPause on pause and resume,
// OnDestroy when it is destroyed at the end of a frame.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Active object, enabled component, not destroyed: gets per-frame calls.
    bool IsActiveAndEnabled() const;

    // Tasks: started tasks belong to this component and end with it.
    TaskHandle StartTask(Task task);
    void StopTask(const TaskHandle& handle);
    void StopAllTasks();
    std::size_t RunningTaskCount() const { return tasks_ ? tasks_->RunningCount() : 0; }

    // Operations by name, run after a delay on the first frame whose engine time has reached it.
    void RegisterInvokable(std::string name, std::function<void()> operation);
    void Invoke(const std::string& name, double delaySeconds);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const { return !pendingInvokes_.empty(); }

    bool IsDestroyed() const { return destroyed_; }
    std::shared_ptr<Component> SelfReference() { return shared_from_this(); }

protected:
    virtual void Awake() {}
    virtual void Start() {}
    // Components without per-frame work keep the default; it marks them so.
    virtual void Update() { updateIsEmpty_ = true; }
    // Whether Update has something to change on the next frame (an animation under way, a
    // pending start); a still window sleeps while no component says so. Only asked of
    // components that override Update; the default keeps them ticking.
    virtual bool NeedsNextFrame() const { return true; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    struct PendingInvoke {
        std::string name;
        double due = 0.0;
        std::int64_t frame = 0;
    };

    void RunAwake();
    void RunStart();
    void RunDueInvokes();
    void AddNeeds(FrameNeed& need) const;
    void RunDestroy();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool updateIsEmpty_ = false;
    std::unique_ptr<TaskList> tasks_;
    std::map<std::string, std::function<void()>, std::less<>> invokables_;
    std::vector<PendingInvoke> pendingInvokes_;
};

}  // namespace engine

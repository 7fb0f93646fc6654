/*
 * Keeps a component's life state and its delayed work, and leaves it to the world to drive both.
 * RunAwake, RunStart and RunDestroy set the flags that the world checks before it calls a hook.
 * Invoke queues a name with a due time and frame number; RunDueInvokes later looks the name up and
 * runs it. Tasks sit in a list that GameObject::Attach creates and RunDestroy drops.
 */
#include "engine/scene/Component.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

World& Component::world() const { return gameObject_->world(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

TaskHandle Component::StartTask(Task task) {
    if (destroyed_ || !tasks_) return {};
    return tasks_->Start(std::move(task));
}

void Component::StopTask(const TaskHandle& handle) {
    if (tasks_) tasks_->Stop(handle);
}

void Component::StopAllTasks() {
    if (tasks_) tasks_->StopAll();
}

void Component::RegisterInvokable(std::string name, std::function<void()> operation) {
    invokables_[std::move(name)] = std::move(operation);
}

void Component::Invoke(const std::string& name, double delaySeconds) {
    if (destroyed_) return;
    if (!invokables_.contains(name)) {
        Log::Error("Invoke: no operation named \"" + name + "\" on " + gameObject_->name());
        return;
    }
    const Time& time = world().time();
    // A negative delay counts as zero. The frame number holds the call back: a zero delay at time
    // 2.0 in frame 10 is due at 2.0 but runs in frame 11 at the earliest.
    pendingInvokes_.push_back({name, time.time() + std::max(0.0, delaySeconds), time.frameCount()});
}

void Component::CancelInvoke(const std::string& name) {
    std::erase_if(pendingInvokes_, [&](const PendingInvoke& pending) { return pending.name == name; });
}

void Component::CancelInvoke() { pendingInvokes_.clear(); }

bool Component::IsInvoking(const std::string& name) const {
    return std::any_of(pendingInvokes_.begin(), pendingInvokes_.end(),
                       [&](const PendingInvoke& pending) { return pending.name == name; });
}

void Component::RunAwake() {
    // Set before the hook, so that an object switched off and on inside Awake does not wake this
    // component twice.
    awoken_ = true;
    Awake();
}

void Component::RunStart() {
    started_ = true;
    Start();
}

void Component::RunDueInvokes() {
    if (pendingInvokes_.empty()) return;
    const Time& time = world().time();
    // Take the due ones out first: an operation may schedule or cancel others.
    std::vector<std::string> due;
    std::erase_if(pendingInvokes_, [&](const PendingInvoke& pending) {
        if (pending.frame >= time.frameCount() || !time.Reached(pending.due)) return false;
        due.push_back(pending.name);
        return true;
    });
    for (const std::string& name : due) {
        if (destroyed_) return;
        if (auto found = invokables_.find(name); found != invokables_.end()) {
            const auto operation = found->second;  // may re-register itself while it runs
            operation();
        }
    }
}

void Component::AddNeeds(FrameNeed& need) const {
    if (destroyed_) return;
    // Counted even while disabled, because World::Tick runs due invokes without asking
    // IsActiveAndEnabled.
    for (const PendingInvoke& pending : pendingInvokes_) need.NeedAt(pending.due);
    if (!IsActiveAndEnabled()) return;
    if (awoken_ && !started_) need.NeedNext();
    if (started_ && !updateIsEmpty_ && NeedsNextFrame()) need.NeedNext();
    if (tasks_) tasks_->AddNeeds(need);
}

void Component::RunDestroy() {
    if (destroyed_) return;
    // A component that never woke gets no OnDestroy. Whatever the hook schedules or starts is
    // dropped by the lines below.
    if (awoken_) OnDestroy();
    destroyed_ = true;
    pendingInvokes_.clear();
    tasks_.reset();
}

}  // namespace engine

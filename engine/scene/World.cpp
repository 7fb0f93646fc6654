/*
 * Runs the scene: it owns the root objects, drives component hooks frame by frame, and builds and
 * tears down scenes. Tick works on a snapshot of the active components and finishes with
 * EndOfFrame, where queued destructions and a pending scene load take effect. Destroy and
 * LoadScene therefore only record a request, which keeps the snapshot's raw pointers valid while
 * hooks run. Edits to the tree go through StructureChanged, so that ActiveComponents knows when to
 * rebuild its cached list.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/scene/StopSignal.h"

namespace engine {
namespace {

// One pointer per thread: the world made last on a thread is current there, and its destructor
// puts back the one before it.
thread_local World* gCurrentWorld = nullptr;

void Visit(GameObject& object, const std::function<void(GameObject&)>& visit) {
    visit(object);
    for (const auto& child : object.children()) Visit(*child, visit);
}

// For "Panel/Title", `first` is "Panel" and `rest` is "Title". If an object named Panel has no
// such child, the search goes on below it and then in its siblings, so a later Panel can still
// match.
GameObject* FindIn(GameObject& object, std::string_view first, std::string_view rest, bool includeInactive) {
    if (!includeInactive && !object.activeSelf()) return nullptr;
    if (object.name() == first && !object.IsDestroyed()) {
        GameObject* match = rest.empty() ? &object : object.FindPath(rest);
        // FindPath ignores activity, so an object reached through `rest` needs its own check.
        if (match != nullptr && (includeInactive || match->activeInHierarchy())) return match;
    }
    for (const auto& child : object.children()) {
        if (GameObject* found = FindIn(*child, first, rest, includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace

World::World(ClockMode clock)
    : time_(clock),
      asyncMode_(clock == ClockMode::Virtual ? AsyncMode::Deterministic : AsyncMode::Concurrent),
      previousCurrent_(gCurrentWorld) {
    gCurrentWorld = this;
}

// DestroyNow takes the object out of roots_, which is what ends the loop; roots that an OnDestroy
// hook creates are torn down as well. This world stays current until the hooks have run.
World::~World() {
    // Objects are torn down with their OnDestroy hooks, kept ones too.
    while (!roots_.empty()) DestroyNow(*roots_.back());
    if (gCurrentWorld == this) gCurrentWorld = previousCurrent_;
}

World* World::Current() { return gCurrentWorld; }

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    StructureChanged();
    if (parent != nullptr) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return raw;
}

// The object stays in the tree with destroyed_ unset until EndOfFrame, so searches by name still
// find it. pendingDestroy_ keeps it from being queued twice.
void World::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyed_ || object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    destroyQueue_.push_back(object->weak_from_this());
}

void World::Destroy(Component* component) {
    if (component == nullptr || component->destroyed_) return;
    // A component may be queued more than once; EndOfFrame passes over entries that are gone or
    // already destroyed.
    componentDestroyQueue_.push_back(component->weak_from_this());
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    if (object->parent_ != nullptr) {
        Log::Error("DontDestroyOnLoad only works for root objects: " + object->name());
        return;
    }
    // BuildScene reads this flag on roots only, and SetParent clears it when the object moves
    // under a parent.
    object->keepOnLoad_ = true;
}

GameObject* World::Find(std::string_view nameOrPath, bool includeInactive) const {
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    for (const auto& root : roots_) {
        if (GameObject* found = FindIn(*root, first, rest, includeInactive)) return found;
    }
    return nullptr;
}

void World::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::vector<std::string> World::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : scenes_) names.push_back(name);
    return names;
}

void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: no scene named \"" + name + "\"");
        return;
    }
    // A later request before the end of the frame replaces this one; only the last scene named is
    // built.
    pendingScene_ = name;
}

void World::LoadSceneNow(const std::string& name) {
    // Building at once would free components that Tick still reaches through raw pointers, so
    // during a frame the load waits for EndOfFrame.
    if (inFrame_) {
        LoadScene(name);
        return;
    }
    if (!HasScene(name)) {
        Log::Error("LoadScene: no scene named \"" + name + "\"");
        return;
    }
    BuildScene(name);
}

void World::BuildScene(const std::string& name) {
    // Collected first, because DestroyNow erases from roots_ and would upset a loop over it.
    std::vector<GameObject*> leaving;
    for (const auto& root : roots_) {
        if (!root->keepOnLoad_) leaving.push_back(root.get());
    }
    for (GameObject* object : leaving) DestroyNow(*object);

    sceneName_ = name;
    ++sceneLoadCount_;
    sceneComposing_ = false;
    boundOperations_.Clear();
    Log::Info("scene \"" + name + "\" loaded");
    buildingScene_ = true;
    // A copy, so that a builder registering a scene under its own name does not replace the
    // function while it runs.
    const SceneBuilder builder = scenes_.at(name);
    builder(*this);
    buildingScene_ = false;
    // As in a loaded scene, every component is created before any of them wakes.
    for (std::size_t i = 0; i < awakeQueue_.size(); ++i) {
        auto component = awakeQueue_[i].lock();
        if (component && !component->awoken_ && !component->destroyed_ &&
            component->gameObject_->activeInHierarchy()) {
            component->RunAwake();
        }
    }
    awakeQueue_.clear();
}

// Outside a scene build, Awake runs before AddComponent returns, so anything the caller sets on
// the component afterwards comes too late for it. On an inactive object nothing happens until it
// is activated.
void World::QueueAwake(Component* component) {
    if (buildingScene_) {
        awakeQueue_.push_back(component->weak_from_this());
    } else if (component->gameObject_->activeInHierarchy()) {
        component->RunAwake();
    }
}

void World::VisitObjects(const std::function<void(GameObject&)>& visit) const {
    for (const auto& root : roots_) Visit(*root, visit);
}

// The reference is to the cache itself, which a later call may refill after a structure change.
// Disabled components are in the list too, as enabling one does not change the structure; callers
// check for that.
const std::vector<Component*>& World::ActiveComponents() const {
    if (activeComponentsVersion_ == structureVersion_) return activeComponents_;
    std::vector<Component*>& out = activeComponents_;
    out.clear();
    // Inactive subtrees get no per-frame calls, so they are skipped whole.
    auto collect = [&out](auto& self, const GameObject& object) -> void {
        if (!object.activeSelf()) return;
        for (const auto& component : object.components()) out.push_back(component.get());
        for (const auto& child : object.children()) self(self, *child);
    };
    for (const auto& root : roots_) collect(collect, *root);
    activeComponentsVersion_ = structureVersion_;
    return out;
}

void World::Tick() {
    inFrame_ = true;
    time_.BeginFrame();
    // A copy: what this frame runs stays as it began while the scene changes under it.
    frameComponents_ = ActiveComponents();

    // Components added during this frame are not in the snapshot, so their Start and first Update
    // come in the next one.
    for (std::size_t i = 0; i < frameComponents_.size(); ++i) {
        Component* component = frameComponents_[i];
        if (component->awoken_ && !component->started_ && component->IsActiveAndEnabled()) component->RunStart();
    }
    for (const FrameHook& hook : beforeUpdate_) hook();
    for (std::size_t i = 0; i < frameComponents_.size(); ++i) {
        Component* component = frameComponents_[i];
        // Activity is asked again before each call, since an earlier hook in the same frame may
        // have switched the object or component off.
        if (component->started_ && component->IsActiveAndEnabled()) component->Update();
    }
    for (std::size_t i = 0; i < frameComponents_.size(); ++i) {
        Component* component = frameComponents_[i];
        if (!component->destroyed_) component->RunDueInvokes();
    }
    for (std::size_t i = 0; i < frameComponents_.size(); ++i) {
        Component* component = frameComponents_[i];
        if (component->tasks_ && component->IsActiveAndEnabled()) component->tasks_->Resume();
    }

    // inFrame_ is still set here, so LoadSceneNow called from a scene builder only leaves a
    // request for the end of the next frame.
    EndOfFrame();
    inFrame_ = false;
    for (const FrameHook& hook : afterFrame_) hook();
    if (StopSignalCaught() != 0) Quit();
}

FrameNeed World::NextFrameNeed() const {
    FrameNeed need;
    // A pending scene is built only at the end of a Tick, so a loop that slept now would put it
    // off.
    if (!pendingScene_.empty()) need.NeedNext();
    for (const Component* component : ActiveComponents()) component->AddNeeds(need);
    return need;
}

void World::EndOfFrame() {
    // OnDestroy hooks may destroy more; run until nothing is left.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        // The queue is moved out before its hooks run, so what they add lands in the emptied
        // member and is handled by the next round of the loop.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (const auto& weak : components) {
            auto component = weak.lock();
            if (!component || component->destroyed_) continue;
            component->RunDestroy();
            std::erase(component->gameObject_->components_, component);
            StructureChanged();
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const auto& weak : objects) {
            // An object destroyed along with its parent earlier in this round is skipped by its
            // destroyed_ flag.
            if (auto object = weak.lock(); object && !object->destroyed_) DestroyNow(*object);
        }
    }
    if (!pendingScene_.empty()) {
        const std::string next = std::exchange(pendingScene_, {});
        BuildScene(next);
    }
}

void World::DestroyNow(GameObject& object) {
    // Holds the object until the function returns, even after it has left its parent's list.
    std::shared_ptr<GameObject> keepAlive = object.shared_from_this();
    auto destroyTree = [](auto& self, GameObject& node) -> void {
        node.destroyed_ = true;
        for (const auto& component : node.components_) component->RunDestroy();
        for (const auto& child : node.children_) self(self, *child);
    };
    // Hooks run parent first, then children in order, with the tree still linked, so OnDestroy can
    // still reach its parent. Only the top object is detached; the rest goes with it.
    destroyTree(destroyTree, object);
    std::shared_ptr<GameObject> owner;
    DetachFromParent(object, owner);
}

// Passes the list's owning pointer to `owner`, so the caller decides whether the object lives on,
// as in SetParent, or is let go, as in DestroyNow. `owner` is left untouched when the object is in
// no list.
void World::DetachFromParent(GameObject& object, std::shared_ptr<GameObject>& owner) {
    auto& siblings = object.parent_ != nullptr ? object.parent_->children_ : roots_;
    auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& sibling) { return sibling.get() == &object; });
    if (found == siblings.end()) return;
    StructureChanged();
    owner = std::move(*found);
    siblings.erase(found);
    object.parent_ = nullptr;
}

void World::SetApplicationPaused(bool paused, PauseCause cause) {
    const bool wasPaused = applicationPaused();
    const auto bit = static_cast<unsigned>(cause);
    // Each cause has its own bit: with bits 1 and 2 set (3), clearing 1 leaves 2, so one cause
    // ending does not lift another's pause.
    pauseCauses_ = paused ? pauseCauses_ | bit : pauseCauses_ & ~bit;
    if (applicationPaused() == wasPaused) return;
    paused = applicationPaused();
    time_.SetPaused(paused);
    // Shared pointers are gathered first, because a hook may change the tree or destroy objects
    // while the others are still to be told. Inactive objects are included.
    std::vector<std::shared_ptr<Component>> everyone;
    VisitObjects([&](GameObject& object) {
        for (const auto& component : object.components()) everyone.push_back(component);
    });
    for (const auto& component : everyone) {
        if (component->awoken_ && !component->destroyed_) component->OnApplicationPause(paused);
    }
}

}  // namespace engine

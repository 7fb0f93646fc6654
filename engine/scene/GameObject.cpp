/*
 * Keeps the scene tree consistent: each object owns its children through shared pointers and
 * points back to its parent with a raw one, while the world owns the roots. Changes of activity,
 * parent, order or components are reported through World::StructureChanged, because the world
 * caches its list of active components. Awake is put off for inactive objects: Attach passes a new
 * component to World::QueueAwake, and SetActive later wakes what is still asleep.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        if (!object->active_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    world_->StructureChanged();
    // Switching on an object below an inactive parent wakes nothing yet; activating that parent
    // reaches it through WakeComponents.
    if (active && activeInHierarchy()) WakeComponents();
}

void GameObject::WakeComponents() {
    // Indexed loops, since an Awake hook may add components or children and so reallocate these
    // vectors.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!components_[i]->awoken_ && !components_[i]->destroyed_) components_[i]->RunAwake();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->active_) children_[i]->WakeComponents();
    }
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* up = parent; up != nullptr; up = up->parent_) {
        if (up == this) return;  // a parent cannot move under its own descendant
    }
    std::shared_ptr<GameObject> self;
    // Hands over the owning pointer, without which leaving the old list could free this object.
    world_->DetachFromParent(*this, self);
    if (!self) return;
    const bool wasActive = activeInHierarchy();
    parent_ = parent;
    world_->StructureChanged();
    if (parent != nullptr) {
        parent->children_.push_back(std::move(self));
        keepOnLoad_ = false;
    } else {
        world_->roots_.push_back(std::move(self));
    }
    if (!wasActive && activeInHierarchy()) WakeComponents();
}

std::size_t GameObject::siblingIndex() const {
    const auto& siblings = parent_ != nullptr ? parent_->children_ : world_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = parent_ != nullptr ? parent_->children_ : world_->roots_;
    const std::size_t current = siblingIndex();
    if (siblings.empty()) return;
    // The index counts places after removal: moving A of A, B, C to 5 is cut to 2 and gives B, C,
    // A.
    index = std::min(index, siblings.size() - 1);
    auto self = siblings[current];
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    world_->StructureChanged();
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name && !child->destroyed_) return child.get();
    }
    return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) const {
    const GameObject* current = this;
    while (current != nullptr && !path.empty()) {
        const std::size_t slash = path.find('/');
        // For "a/b" this looks up "a", then "b" below it; an empty path yields this object itself.
        current = current->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    // The owner and task list must be set before QueueAwake, which reads gameObject_ and may run
    // Awake at once.
    component->gameObject_ = this;
    component->tasks_ = std::make_unique<TaskList>(world_->time());
    Component* raw = component.get();
    components_.push_back(std::move(component));
    world_->StructureChanged();
    world_->QueueAwake(raw);
}

GameObject* FindChildRecursively(const GameObject* parent, std::string_view name) {
    if (parent == nullptr) return nullptr;
    if (GameObject* direct = parent->FindChild(name)) return direct;
    for (const auto& child : parent->children()) {
        if (GameObject* found = FindChildRecursively(child.get(), name)) return found;
    }
    return nullptr;
}

}  // namespace engine

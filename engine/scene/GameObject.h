#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace engine {

class World;

// A named node of a scene: ordered children, components and a rectangle transform.
// Parents own their children; the world owns the roots. Create objects through
// World::CreateObject and destroy them through World::Destroy.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: a root of the current scene), at the end of its children.
    void SetParent(GameObject* parent);
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const { return children_.at(index).get(); }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    std::size_t siblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // The direct child with that name, or nullptr.
    GameObject* FindChild(std::string_view name) const;
    // A descendant by a path of names separated by "/", each a direct child of the one before.
    GameObject* FindPath(std::string_view path) const;

    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->IsDestroyed()) {
                return match;
            }
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->IsDestroyed()) {
                found.push_back(match);
            }
        }
        return found;
    }

    // Depth first, this object first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    // Every match in hierarchy order, this object first, inactive objects included.
    template <typename T>
    std::vector<T*> GetComponentsInChildren() const {
        std::vector<T*> found = GetComponents<T>();
        for (const auto& child : children_) {
            std::vector<T*> below = child->GetComponentsInChildren<T>();
            found.insert(found.end(), below.begin(), below.end());
        }
        return found;
    }

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    bool IsDestroyed() const { return destroyed_; }
    bool IsPendingDestroy() const { return pendingDestroy_; }
    std::shared_ptr<GameObject> SelfReference() { return shared_from_this(); }

private:
    friend class World;

    void Attach(std::shared_ptr<Component> component);
    void WakeComponents();

    World* world_;
    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    bool keepOnLoad_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    RectTransform rect_;
};

// The direct child of `parent` with that name if there is one; otherwise each child
// in order is searched depth first and the first match below it is returned.
GameObject* FindChildRecursively(const GameObject* parent, std::string_view name);

}  // namespace engine

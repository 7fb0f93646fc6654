#pragma once

#include <functional>
#include <utility>

#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class World;

// A scene object that is copied at run time. Components are not copyable in general, so
// a prefab keeps the recipe that builds the object: the scene builds its template with it
// (kept inactive), and each copy is built by the same recipe and takes the template's
// current rectangle, so changes made to the template's placement carry over.
class Prefab {
public:
    using Recipe = std::function<GameObject*(World&, GameObject* parent)>;

    Prefab() = default;
    // Builds the template under `parent` and deactivates it.
    Prefab(World& world, GameObject* parent, Recipe recipe);

    GameObject* Template() const { return template_.get(); }
    // A copy under `parent`, active; null once the template is gone.
    GameObject* Instantiate(GameObject* parent) const;

private:
    Recipe recipe_;
    Ref<GameObject> template_;
};

}  // namespace engine

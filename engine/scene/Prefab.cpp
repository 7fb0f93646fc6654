/*
 * Builds a template once and repeats its recipe for each copy, laying the template's rectangle and
 * name over the result.
 */
#include "engine/scene/Prefab.h"

#include "engine/scene/World.h"

namespace engine {

Prefab::Prefab(World& world, GameObject* parent, Recipe recipe) : recipe_(std::move(recipe)) {
    GameObject* original = recipe_(world, parent);
    original->SetActive(false);
    template_ = original;
}

GameObject* Prefab::Instantiate(GameObject* parent) const {
    GameObject* original = template_.get();
    if (original == nullptr) return nullptr;
    GameObject* copy = recipe_(original->world(), parent);
    // Only the top object's rectangle is copied; its children keep what the recipe gave them.
    copy->rect() = original->rect();
    copy->SetName(original->name());
    copy->SetActive(true);
    return copy;
}

}  // namespace engine

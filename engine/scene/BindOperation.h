#pragma once

#include <string>
#include <type_traits>

#include "engine/scene/World.h"

namespace engine {

// Binds a member operation of component type T, taking nothing or one int, as
// "component.operation" in the scene being built.
template <typename T, typename Operation>
void BindOperation(World& world, const std::string& component, const std::string& operation, Operation member) {
    world.boundOperations().Register(
        component + "." + operation,
        [component, member](World& w, std::optional<int> argument) -> std::string {
            for (T* target : w.FindComponents<T>()) {
                if (!target->IsActiveAndEnabled()) continue;
                if constexpr (std::is_invocable_v<Operation, T&, int>) {
                    if (!argument) return "this operation needs a number";
                    (target->*member)(*argument);
                } else {
                    if (argument) return "this operation takes no number";
                    (target->*member)();
                }
                return {};
            }
            return "no active " + component + " in this scene";
        });
}

}  // namespace engine

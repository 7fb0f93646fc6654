/*
 * Looks a call up by its bound name and runs it, turning an unknown name into a readable reason.
 */
#include "engine/scene/BoundOperations.h"

namespace engine {

std::string BoundOperations::Invoke(World& world, std::string_view name, std::optional<int> argument) const {
    const auto found = calls_.find(name);
    if (found == calls_.end()) return "no operation \"" + std::string(name) + "\" is bound in this scene";
    return found->second(world, argument);
}

}  // namespace engine

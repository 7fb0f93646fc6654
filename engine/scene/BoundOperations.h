#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class World;

// The public operations that a scene's controls are bound to, by "Component.Operation",
// so that scripts and tests can reach them without knowing the layout. A scene registers
// them when it is built; loading another scene forgets them.
class BoundOperations {
public:
    // Runs the operation on the first active component of its type; the reason when it cannot.
    using Call = std::function<std::string(World&, std::optional<int> argument)>;

    void Register(std::string name, Call call) { calls_[std::move(name)] = std::move(call); }
    void Clear() { calls_.clear(); }
    bool Has(std::string_view name) const { return calls_.find(name) != calls_.end(); }
    // Empty when it ran; otherwise why not.
    std::string Invoke(World& world, std::string_view name, std::optional<int> argument) const;

private:
    std::map<std::string, Call, std::less<>> calls_;
};

}  // namespace engine

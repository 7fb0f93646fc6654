#pragma once

#include <functional>
#include <vector>

namespace engine {

// A list of handlers raised together (a button's click, a toggle's value change).
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    void RemoveAllListeners() { handlers_.clear(); }

    // Handlers may add or remove handlers while running; this call runs the ones it started with.
    void Invoke(Args... args) const {
        const std::vector<Handler> running = handlers_;
        for (const Handler& handler : running) handler(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine

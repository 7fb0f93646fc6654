#pragma once

#include <memory>

namespace engine {

// A weak reference to a scene object or a component: it reads as null once its
// target has been destroyed, never as a dangling pointer.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit, like assigning a reference in a scene
        if (target != nullptr) target_ = std::shared_ptr<T>(target->SelfReference(), target);
    }

    T* get() const {
        T* target = target_.lock().get();
        return target != nullptr && !target->IsDestroyed() ? target : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    std::weak_ptr<T> target_;
};

}  // namespace engine

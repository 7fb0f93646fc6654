#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Image;
class Text;

// Toasts waiting to be shown; any thread may add one.
class ToastQueue {
public:
    struct Toast {
        std::string text;
        ToastLength length = ToastLength::Short;
        std::string source;  // toasts of one non-empty source replace each other
    };

    // A toast of the same source as a queued one takes its place in the queue.
    void Push(std::string text, ToastLength length, std::string source = {});
    // Called after every push, from the pushing thread: a still window wakes up to show it.
    void SetWake(std::function<void()> wake);
    std::optional<Toast> Pop();
    // The queued toast of `source`, taken out of the queue.
    std::optional<Toast> TakeFrom(const std::string& source);
    std::size_t size() const;

private:
    std::deque<Toast>::iterator FindFrom(const std::string& source);  // under the lock

    mutable std::mutex mutex_;
    std::deque<Toast> toasts_;
    std::function<void()> wake_;
};

// Shows the queue's toasts one after another above every scene: a rounded dark label
// near the bottom of the screen that fades in, stays and fades out, 2 s for a short
// toast and 3.5 s for a long one; a toast of the shown one's source replaces it at once,
// so a retried action never shows its earlier outcome first. It lives on a canvas of its
// own that survives scene loads.
class ToastOverlay : public Component {
public:
    static constexpr double kShortSeconds = 2.0;
    static constexpr double kLongSeconds = 3.5;
    static constexpr double kFadeSeconds = 0.2;

    static ToastOverlay* Create(World& world, std::shared_ptr<ToastQueue> queue);

    bool showing() const { return current_.has_value(); }
    std::string currentText() const { return current_ ? current_->text : std::string(); }

protected:
    void Update() override;
    bool NeedsNextFrame() const override;

private:
    void Show(const ToastQueue::Toast& toast, bool replacing);

    std::shared_ptr<ToastQueue> queue_;
    Ref<GameObject> panel_;
    Ref<Image> background_;
    Ref<Text> label_;
    std::optional<ToastQueue::Toast> current_;
    double shownFor_ = 0.0;
};

}  // namespace engine

/*
 * Passes toasts from any thread to a label drawn by the world. Push() stores a toast under the
 * queue's mutex and then wakes the window; Update() takes toasts out, shows one at a time and
 * derives its opacity from the time it has been shown. A toast with the source of the shown one is
 * taken ahead of the others. The queue is the only state shared between threads: the panel, the
 * label and the timer belong to the overlay's own updates.
 */
#include "engine/platform/ToastOverlay.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr int kFontSize = 40;
constexpr float kBottom = 220.0f;
// 1080 less a margin of 96 on both sides gives 888.
constexpr float kMaxWidth = 1080.0f - 2.0f * 96.0f;
constexpr Vector2 kPadding{56.0f, 30.0f};
// Dark, yet lighter than the screens' deep blue-grey so that it stands out on them.
constexpr Color kBackground = Color::Hex(0x343B48, 0.95f);

}  // namespace

void ToastQueue::Push(std::string text, ToastLength length, std::string source) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        // Toasts without a source never match each other, so each of them gets its own place.
        const auto same = source.empty() ? toasts_.end() : FindFrom(source);
        if (same != toasts_.end()) {
            *same = {std::move(text), length, std::move(source)};
        } else {
            toasts_.push_back({std::move(text), length, std::move(source)});
        }
        // Copied under the lock and called after it is released, so a wake function may use the
        // queue itself without deadlocking, and a concurrent SetWake() cannot change it during the
        // call.
        wake = wake_;
    }
    if (wake) wake();
}

void ToastQueue::SetWake(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

std::optional<ToastQueue::Toast> ToastQueue::Pop() {
    std::lock_guard lock(mutex_);
    if (toasts_.empty()) return std::nullopt;
    Toast toast = std::move(toasts_.front());
    toasts_.pop_front();
    return toast;
}

// The iterator is valid only while the caller keeps holding mutex_, since another push or pop may
// invalidate it.
std::deque<ToastQueue::Toast>::iterator ToastQueue::FindFrom(const std::string& source) {
    return std::find_if(toasts_.begin(), toasts_.end(), [&](const Toast& queued) { return queued.source == source; });
}

std::optional<ToastQueue::Toast> ToastQueue::TakeFrom(const std::string& source) {
    std::lock_guard lock(mutex_);
    const auto same = FindFrom(source);
    if (same == toasts_.end()) return std::nullopt;
    Toast toast = std::move(*same);
    toasts_.erase(same);
    return toast;
}

std::size_t ToastQueue::size() const {
    std::lock_guard lock(mutex_);
    return toasts_.size();
}

ToastOverlay* ToastOverlay::Create(World& world, std::shared_ptr<ToastQueue> queue) {
    GameObject* root = world.CreateObject("ToastOverlay");
    world.DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = 30000;
    root->AddComponent<CanvasScaler>()->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;

    GameObject* panel = world.CreateObject("ToastPanel", root);
    // The size is provisional: Show() fits the panel to its text before switching it on.
    Place(panel->rect(), {0.5f, 0.0f}, {0.0f, kBottom}, {200.0f, 100.0f});
    auto* background = panel->AddComponent<Image>();
    background->sprite = MakeRoundedRectSprite(48);
    background->type = Image::Type::Sliced;
    background->color = kBackground;
    background->raycastTarget = false;

    GameObject* labelObject = world.CreateObject("ToastText", panel);
    Stretch(labelObject->rect(), kPadding.x, kPadding.y, kPadding.x, kPadding.y);
    auto* label = labelObject->AddComponent<Text>();
    label->fontSize = kFontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::White();
    panel->SetActive(false);

    // The component sits on the root, which is left active; only the panel is switched off between
    // toasts.
    auto* overlay = root->AddComponent<ToastOverlay>();
    overlay->queue_ = std::move(queue);
    overlay->panel_ = panel;
    overlay->background_ = background;
    overlay->label_ = label;
    return overlay;
}

void ToastOverlay::Show(const ToastQueue::Toast& toast, bool replacing) {
    current_ = toast;
    // A replacement stays at full strength: no fade between the two.
    shownFor_ = replacing ? kFadeSeconds : 0.0;
    Text* label = label_.get();
    GameObject* panel = panel_.get();
    // current_ and the timer are already set, so without a panel or label the toast still runs out
    // in Update() and lets the next one through.
    if (label == nullptr || panel == nullptr) return;
    label->text = toast.text;
    const Vector2 size = label->PreferredSize(kMaxWidth - 2.0f * kPadding.x);
    // The text may take 888 - 112 = 776 units. A text 300 wide gives a panel of 300 + 112 + 2 =
    // 414, and a wider one than 776 stops at 890.
    panel->rect().sizeDelta = {std::min(size.x, kMaxWidth - 2.0f * kPadding.x) + 2.0f * kPadding.x + 2.0f,
                               size.y + 2.0f * kPadding.y};
    panel->SetActive(true);
}

// Asks for frames while a toast is timed or waiting, as fades and expiry advance only in Update().
bool ToastOverlay::NeedsNextFrame() const { return current_.has_value() || (queue_ && queue_->size() > 0); }

void ToastOverlay::Update() {
    std::optional<ToastQueue::Toast> next;
    // A replacement is looked for first, even behind other queued toasts. Only when nothing is
    // shown does the front of the queue get its turn.
    if (queue_ && current_ && !current_->source.empty()) next = queue_->TakeFrom(current_->source);
    if (queue_ && !next && !current_) next = queue_->Pop();
    if (next) {
        // If a toast is still current at this point, next can only have come from TakeFrom(), so
        // it is a replacement.
        Show(*next, current_.has_value());
    } else if (current_) {
        shownFor_ += world().time().deltaTime();
    } else {
        return;
    }
    // current_ is set on both paths that reach this line. A replacement starts at 0.2 s, so a
    // short one stays for 1.8 s more.
    const double duration = current_->length == ToastLength::Long ? kLongSeconds : kShortSeconds;
    if (shownFor_ >= duration) {
        current_.reset();
        if (GameObject* panel = panel_.get()) panel->SetActive(false);
        // The next queued toast starts in a later update; NeedsNextFrame() stays true for it.
        return;
    }
    // The smallest of full strength, fade-in and fade-out wins. A short toast at 1.9 s gives
    // min(1, 9.5, 0.5) = 0.5, so the background's alpha is 0.95 * 0.5 = 0.475 and the text's is
    // 0.5.
    const double fade = std::min({1.0, shownFor_ / kFadeSeconds, (duration - shownFor_) / kFadeSeconds});
    const auto alpha = static_cast<float>(std::clamp(fade, 0.0, 1.0));
    if (Image* background = background_.get()) background->color.a = kBackground.a * alpha;
    if (Text* label = label_.get()) label->color.a = alpha;
}

}  // namespace engine

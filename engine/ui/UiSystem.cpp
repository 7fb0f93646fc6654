/*
 * Carries one world's UI through each frame: queued input becomes events, canvas roots get their
 * rectangles, and the hierarchy becomes draw items. Input waits in queue_ until the before-update
 * hook, which lays out first, so the Raycast handed to events_ tests rectangles made for the
 * current screen. Drawing and hit testing walk the canvases through the same traversal, while the
 * safe area narrows only what layout and scale work with. The static Screen and ScreenCapture
 * calls reach the system through a per-thread pointer and have a fallback for when it is null.
 */
#include "engine/ui/UiSystem.h"

#include <cmath>

#include "engine/io/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/ClosesOnBack.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/GrowWithParent.h"
#include "engine/ui/LineLayout.h"
#include "engine/ui/RectLayout.h"

namespace engine {
namespace {

thread_local UiSystem* gCurrentUi = nullptr;

// A scaler on the root outranks the canvas's own factor. A factor of zero or less reads as 1,
// because UpdateLayout divides by the result.
float CanvasScaleOf(const GameObject& root, Vector2 screen) {
    if (const CanvasScaler* scaler = root.GetComponent<CanvasScaler>()) return scaler->ScaleFactorFor(screen);
    const Canvas* canvas = root.GetComponent<Canvas>();
    return canvas != nullptr && canvas->scaleFactor > 0.0f ? canvas->scaleFactor : 1.0f;
}

}  // namespace

UiSystem::UiSystem(World& world, Vector2 screenSize)
    : world_(&world),
      previousCurrent_(gCurrentUi),
      alive_(std::make_shared<bool>(true)),
      screenSize_(screenSize),
      events_([this](Vector2 point) { return Raycast(point); }) {
    gCurrentUi = this;
    // The hooks hold the flag weakly: once the destructor drops the only strong reference they
    // return before touching `this`. A shared copy in the lambdas would keep the flag alive and
    // the test would never fail.
    const std::weak_ptr<bool> alive = alive_;
    world.AddBeforeUpdateHook([this, alive] {
        if (alive.expired()) return;
        UpdateLayout();
        BeginFrameInput();
    });
    world.AddAfterFrameHook([this, alive] {
        if (!alive.expired()) UpdateLayout();
    });
}

UiSystem::~UiSystem() {
    alive_.reset();
    // Only the current system hands the place back; destroying an older one leaves the newer one
    // current.
    if (gCurrentUi == this) gCurrentUi = previousCurrent_;
}

UiSystem* UiSystem::Current() {
    return gCurrentUi;
}

void UiSystem::SetScreenSize(Vector2 size) {
    // A size below one pixel on either axis is refused and the previous size stays.
    if (size.x < 1.0f || size.y < 1.0f) {
        Log::Error("ui: ignoring a screen size of " + std::to_string(size.x) + " x " +
                   std::to_string(size.y));
        return;
    }
    screenSize_ = size;
}

void UiSystem::SetSafeArea(SafeAreaInsets insets) {
    // Opposite insets together must take less than half the screen: at 1080 wide, left plus right
    // stays under 540. The test uses the size known now, so a new screen size has to be set before
    // its insets.
    const bool sane = insets.left >= 0.0f && insets.top >= 0.0f && insets.right >= 0.0f && insets.bottom >= 0.0f &&
                      insets.left + insets.right < screenSize_.x / 2 && insets.top + insets.bottom < screenSize_.y / 2;
    if (!sane) {
        Log::Error("ui: ignoring safe-area insets of " + std::to_string(insets.left) + ", " + std::to_string(insets.top) +
                   ", " + std::to_string(insets.right) + ", " + std::to_string(insets.bottom) + " on a screen of " +
                   std::to_string(screenSize_.x) + " x " + std::to_string(screenSize_.y));
        // Refused insets become zero; unlike a refused screen size, the earlier value is not kept.
        insets = {};
    }
    safeArea_ = insets;
}

// Out of line: inlined at its callers, GCC 12 takes the text of a typed-text event for
// uninitialised in every other kind of event.
void UiSystem::Queue(InputEvent event) { queue_.push_back(std::move(event)); }

// The per-frame sets start empty, while `held` carries over from frame to frame.
void UiSystem::BeginFrameInput() {
    input_.pressedThisFrame.clear();
    input_.releasedThisFrame.clear();
    input_.pressModifiers.clear();
    input_.repeatedThisFrame.clear();
    // The queue is emptied before dispatch, so an event queued by a handler waits for the next
    // frame and cannot disturb this loop.
    std::vector<InputEvent> events = std::exchange(queue_, {});
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (const auto* pointer = std::get_if<PointerInput>(&events[i])) {
            // Several moves of one pointer in a frame make one drag step.
            if (pointer->phase == PointerInput::Phase::Move && i + 1 < events.size()) {
                // Only neighbouring events merge: of moves by pointers 1, 1, 2, 1 just the first
                // is dropped, which keeps the order between pointers and against presses.
                const auto* next = std::get_if<PointerInput>(&events[i + 1]);
                if (next != nullptr && next->phase == PointerInput::Phase::Move &&
                    next->pointerId == pointer->pointerId) {
                    continue;
                }
            }
            events_.HandlePointer(*pointer, input_);
        } else if (const auto* key = std::get_if<KeyInput>(&events[i])) {
            if (key->down) {
                // insert() tells whether the key was up before, so a second down without a release
                // is no new press. It still reaches HandleKeyDown below, as repeats do.
                if (!key->repeat && input_.held.insert(key->key).second) {
                    input_.pressedThisFrame.insert(key->key);
                    input_.pressModifiers[key->key] = key->modifiers;
                } else if (key->repeat && input_.held.count(key->key) != 0) {
                    input_.repeatedThisFrame[key->key] = key->modifiers;
                }
                events_.HandleKeyDown(key->key);
            } else if (input_.held.erase(key->key) != 0) {
                // Reached only for a key that was held. A key tapped within one frame ends up in
                // both the pressed and the released set.
                input_.releasedThisFrame.insert(key->key);
            }
        } else if (const auto* wheel = std::get_if<WheelInput>(&events[i])) {
            events_.HandleWheel(*wheel);
        } else if (const auto* typed = std::get_if<TextInput>(&events[i])) {
            events_.HandleText(typed->text);
        }
    }
    // An open dialog or panel takes the back key before any screen reads it.
    if (input_.releasedThisFrame.count(Key::Escape) != 0 && CloseTopmostOnBack(*world_, screenSize_))
        input_.releasedThisFrame.erase(Key::Escape);
}

Vector2 UiSystem::SafeSize() const {
    const Vector2 safe{screenSize_.x - safeArea_.left - safeArea_.right, screenSize_.y - safeArea_.top - safeArea_.bottom};
    // Edges told for a larger screen than the one now: the whole screen until new ones come.
    return safe.x >= screenSize_.x / 2 && safe.y >= screenSize_.y / 2 ? safe : screenSize_;
}

void UiSystem::UpdateLayout() {
    const Vector2 safe = SafeSize();
    for (const auto& root : world_->roots()) {
        if (root->GetComponent<Canvas>() == nullptr) continue;
        if (CanvasScaler* scaler = root->GetComponent<CanvasScaler>()) scaler->FollowScreen(safe);
        RectTransform& rect = root->rect();
        const float scale = CanvasScaleOf(*root, safe);
        // Rewritten on every layout, so values set elsewhere on a canvas root do not last. With
        // centred anchors and pivot, the position below is the canvas's centre.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
        // Screen pixels have y up: the bottom inset lifts the canvas, the top one shortens it.
        const bool inset = safe != screenSize_;
        // On 1080 x 1920 with top 100 and bottom 60, the safe height is 1760 and the centre lies
        // at y = 60 + 880 = 940. When SafeSize() falls back to the whole screen, the stale insets
        // must not shift the centre either.
        rect.anchoredPosition = inset ? Vector2{safeArea_.left + safe.x * 0.5f, safeArea_.bottom + safe.y * 0.5f}
                                      : screenSize_ * 0.5f;
        rect.localScale = {scale, scale};
        rect.rotationZ = 0.0f;
        // In canvas units: 1080 x 1760 pixels at scale 2 give 540 x 880, which localScale brings
        // back to pixels.
        rect.sizeDelta = safe / scale;
    }
    FindLayouts();
    // Enabled now, not when found: a component may be switched off between frames. Each
    // list keeps hierarchy order, so a nested grid sees its own size already laid out.
    const auto arrange = [](const auto& layouts) {
        for (auto* layout : layouts) {
            if (layout->enabled() && !layout->IsDestroyed()) layout->Arrange();
        }
    };
    // Each kind is finished before the next starts, so grids read sizes the growing rectangles
    // have already taken, and lines come after both.
    arrange(grows_);
    arrange(grids_);
    arrange(lines_);
}

void UiSystem::FindLayouts() {
    // The raw pointers are reused only while the structure version stands still. The all-ones
    // starting value makes the first call fill the lists.
    if (layoutsVersion_ == world_->structureVersion()) return;
    grows_.clear();
    grids_.clear();
    lines_.clear();
    for (Component* component : world_->ActiveComponents()) {
        if (auto* grow = dynamic_cast<GrowWithParent*>(component)) {
            grows_.push_back(grow);
        } else if (auto* grid = dynamic_cast<GridLayout*>(component)) {
            grids_.push_back(grid);
        } else if (auto* line = dynamic_cast<LineLayout*>(component)) {
            lines_.push_back(line);
        }
    }
    layoutsVersion_ = world_->structureVersion();
}

void UiSystem::BuildDrawList(DrawList& out) const {
    out.clear();
    ForEachCanvasObject(*world_, screenSize_, [&out](GameObject& object, const DrawContext& context) {
        // Straight over the components: this runs for every object on every drawn frame.
        for (const auto& component : object.components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic != nullptr && graphic->enabled() && !graphic->IsDestroyed()) graphic->AppendDrawItems(context, out);
        }
    });
}

// Walks every object without stopping early and keeps the last hit.
GameObject* UiSystem::Raycast(Vector2 screenPoint) const {
    GameObject* hit = nullptr;
    ForEachCanvasObject(*world_, screenSize_, [&](GameObject& object, const DrawContext& context) {
        if (context.clipped && !context.clip.Contains(screenPoint)) return;
        for (const Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->enabled() || !graphic->raycastTarget) continue;
            Affine toLocal;
            // The point is taken into the object's own space, so rotated and scaled rectangles are
            // tested exactly. A transform without an inverse, such as a zero scale, cannot be hit.
            if (context.toScreen.Invert(toLocal) && context.rect.Contains(toLocal.Apply(screenPoint))) {
                hit = &object;  // later in drawing order lies on top
                return;
            }
        }
    });
    return hit;
}

// The first active canvas root decides; without one the scale comes from a 1080 x 1920 reference.
float UiSystem::CanvasScale() const {
    for (const auto& root : world_->roots()) {
        if (root->GetComponent<Canvas>() != nullptr && root->activeSelf())
            return CanvasScaleOf(*root, SafeSize());
    }
    return ScaleWithScreenSize(SafeSize(), {1080.0f, 1920.0f}, 0.0f);
}

int Screen::width() {
    const UiSystem* ui = UiSystem::Current();
    // Rounded to the nearest pixel; with no system the constructor's default width is reported.
    return ui != nullptr ? static_cast<int>(std::lround(ui->screenSize().x)) : 1080;
}

int Screen::height() {
    const UiSystem* ui = UiSystem::Current();
    return ui != nullptr ? static_cast<int>(std::lround(ui->screenSize().y)) : 1920;
}

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    if (UiSystem* ui = UiSystem::Current()) {
        // Only queues the path; nothing is written during this call.
        ui->RequestScreenshot(path);
    } else {
        Log::Error("ScreenCapture: no screen to capture for " + path);
    }
}

}  // namespace engine

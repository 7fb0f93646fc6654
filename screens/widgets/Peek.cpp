/*
 * Shows the whole picture in two ways: laid over the game area while the frame or the P key is
 * held, or enlarged over the canvas after a click. Attach wires the press events, and Update
 * watches the key. Both kinds of holding meet in Refresh, which creates or removes the overlay,
 * while Enlarge and CloseEnlarged handle the other view. The references overlay_ and enlarged_
 * double as the marks of what is showing.
 */
#include "screens/widgets/Peek.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClosesOnBack.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "play/GameLogicBase.h"
#include "screens/Style.h"
#include "screens/widgets/ButtonLongPress.h"
#include "screens/widgets/WholePicture.h"

namespace {

constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.8f};

engine::Image* PictureOn(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite) {
    auto* image = object.AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    // The picture takes no pointer input, so a touch on it goes to what lies beneath.
    image->raycastTarget = false;
    return image;
}

}  // namespace

void Peek::Attach(engine::GameObject& frame, GameLogicBase& c) {
    auto* peek = frame.AddComponent<Peek>();
    peek->board_ = &c;
    auto* press = frame.AddComponent<ButtonLongPress>();
    press->holdTime = kHoldSeconds;
    // The listeners hold a weak reference and check it, so an event that comes after this
    // component is gone is ignored.
    const engine::Ref<Peek> weak(peek);
    press->onLongPress.AddListener([weak] {
        if (Peek* p = weak.get()) p->pointerHeld_ = true, p->Refresh();
    });
    press->onLongPressCanceled.AddListener([weak] {
        if (Peek* p = weak.get()) p->pointerHeld_ = false, p->Refresh();
    });
    press->onNormalClicked.AddListener([weak] {
        if (Peek* p = weak.get()) p->Enlarge();
    });
}

void Peek::Update() {
    // Reachability matters only when the key goes down. Once the hold has begun it lasts until P
    // is released, whatever comes to cover the frame.
    const bool held = engine::Input::GetKey(engine::Key::P) && (keyHeld_ || KeyReachable());
    if (held == keyHeld_) return;
    keyHeld_ = held;
    Refresh();
}

bool Peek::KeyReachable() const {
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (ui == nullptr || ui->WantsTextInput() || enlarged_ || !gameObject()->activeInHierarchy()) return false;
    // Casts at the frame's centre and climbs from the object hit to its parents. A hit on the
    // frame or on a child of it counts; a dialog in front leads up another branch and the key is
    // refused.
    for (const engine::GameObject* hit = ui->Raycast(engine::RectOnScreen(*gameObject()).center()); hit != nullptr;
         hit = hit->parent()) {
        if (hit == gameObject()) return true;
    }
    return false;
}

void Peek::Refresh() {
    // Either hold is enough: letting go of the pointer while P is still down keeps the overlay.
    const bool wanted = pointerHeld_ || keyHeld_;
    if (!wanted) {
        if (engine::GameObject* overlay = overlay_.get()) world().Destroy(overlay);
        overlay_ = {};
        return;
    }
    GameLogicBase* board = board_.get();
    engine::GameObject* area = board != nullptr ? board->mGameAreaImage.get() : nullptr;
    // A second hold finds the overlay already there and must not add another.
    if (overlay_ || area == nullptr) return;
    std::shared_ptr<engine::Sprite> whole = WholePicture(*board);
    if (!whole) return;  // the level is still being built
    engine::GameObject* overlay = world().CreateObject(kOverlayName, area);
    engine::Stretch(overlay->rect());
    PictureOn(*overlay, std::move(whole));
    overlay_ = overlay;
}

void Peek::Enlarge() {
    GameLogicBase* board = board_.get();
    engine::GameObject* canvas = board != nullptr ? board->mCanvas.get() : nullptr;
    if (enlarged_ || canvas == nullptr) return;
    std::shared_ptr<engine::Sprite> whole = WholePicture(*board);
    if (!whole) return;
    engine::GameObject* screen = world().CreateObject(kEnlargedName, canvas);
    engine::Stretch(screen->rect());
    auto* dim = screen->AddComponent<engine::Image>();
    dim->color = kDim;  // takes every touch meant for the screen behind
    const engine::Ref<Peek> weak(this);
    // The dimmed image is the button's surface and the picture lets touches through, so a tap
    // anywhere, on the picture too, closes the view.
    screen->AddComponent<engine::Button>()->onClick.AddListener([weak] {
        if (Peek* p = weak.get()) p->CloseEnlarged();
    });
    screen->AddComponent<engine::ClosesOnBack>()->close = [weak] {
        if (Peek* p = weak.get()) p->CloseEnlarged();
    };
    // As large as the narrower side allows, inside the outer margins.
    const engine::Vector2 room = engine::RectOnCanvas(*canvas).size();
    // In a room of 1080 by 1920 the side is 1080 less two margins; a room smaller than its margins
    // gives 0, not a negative size.
    const float side = std::max(0.0f, std::min(room.x, room.y) - 2.0f * style::kMargin);
    engine::GameObject* picture = world().CreateObject("Picture", screen);
    picture->rect().sizeDelta = {side, side};
    PictureOn(*picture, std::move(whole));
    enlarged_ = screen;
}

// Both the tap and the back key end here; with nothing open it does nothing.
void Peek::CloseEnlarged() {
    if (engine::GameObject* screen = enlarged_.get()) world().Destroy(screen);
    enlarged_ = {};
}

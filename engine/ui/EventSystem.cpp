/*
 * Turns pointer, wheel and keyboard input into calls on the handler interfaces of scene
 * components. HandlePointer finds the pointer's record, raycasts the object under it and passes
 * both on to the press, move, release and hover steps; the record carries the press holder, drag
 * holder and hovered chain from one event to the next. Handlers are searched from the hit object
 * up through its parents and then called on one object. Handlers may change the scene, so objects
 * kept between events are Refs, tested for null when read. Keyboard input skips the raycast and
 * goes to the focused object, which a press sets.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/FocusEvents.h"

namespace engine {
namespace {

template <typename Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()) != nullptr)
            return true;
    }
    return false;
}

// The first object from `start` up through its parents with a handler of this kind.
template <typename Handler>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* object = start; object != nullptr; object = object->parent()) {
        if (!object->IsDestroyed() && HasHandler<Handler>(*object)) return object;
    }
    return nullptr;
}

// Every active handler of the object; they may destroy or disable one another meanwhile.
template <typename Handler, typename Call>
void Execute(GameObject* target, Call call) {
    if (target == nullptr || target->IsDestroyed()) return;
    // A copy of the shared pointers keeps the components alive and the loop valid while handlers
    // change the object. The active check is made per component, just before its call, because an
    // earlier handler may have disabled it.
    const std::vector<std::shared_ptr<Component>> components = target->components();
    for (const auto& component : components) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component.get())) call(*handler);
    }
}

// Leaf first, root last; UpdateHover relies on this order for exits and walks it backwards for
// enters.
std::vector<Ref<GameObject>> ChainOf(GameObject* hit) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* object = hit; object != nullptr; object = object->parent()) chain.emplace_back(object);
    return chain;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, GameObject* object) {
    return std::any_of(chain.begin(), chain.end(),
                       [&](const Ref<GameObject>& entry) { return entry.get() == object; });
}

// The focused object, while it can still take the keyboard; the focus is dropped once it cannot.
template <typename Call>
void SendToFocused(Ref<GameObject>& focused, Call call) {
    GameObject* object = focused.get();
    if (object == nullptr) return;
    if (!HasHandler<IFocusHandler>(*object)) {
        focused = nullptr;
        return;
    }
    Execute<IFocusHandler>(object, call);
}

}  // namespace

GameObject* EventSystem::PressedObject(int pointerId) const {
    const auto found = pointers_.find(pointerId);
    return found != pointers_.end() && found->second.down ? found->second.press.get() : nullptr;
}

void EventSystem::HandlePointer(const PointerInput& input, InputState& state) {
    using Phase = PointerInput::Phase;
    // An ignored finger stays ignored until it lifts, even if multi-touch is switched on
    // meanwhile. Returning here also keeps it from moving the shared pointer position.
    if (ignored_.count(input.pointerId) != 0) {
        if (input.phase == Phase::Up) ignored_.erase(input.pointerId);
        return;
    }
    if (input.phase == Phase::Down && !state.multiTouchEnabled) {
        const bool another = std::any_of(pointers_.begin(), pointers_.end(), [&](const auto& entry) {
            // The pointer's own id does not count, so a second Down without an Up still reaches
            // the lost-release case below.
            return entry.first != input.pointerId && entry.second.down;
        });
        if (another) {
            ignored_.insert(input.pointerId);
            return;
        }
    }
    state.pointerPosition = input.position;
    Pointer& pointer = pointers_[input.pointerId];
    pointer.touch = input.touch;
    pointer.data.pointerId = input.pointerId;
    // Measured against the previous event, so it must come before the position is overwritten. A
    // Down clears it again, as the gap since the last contact is no movement.
    pointer.data.delta = input.position - pointer.data.position;
    pointer.data.position = input.position;
    GameObject* hit = raycaster_ ? raycaster_(input.position) : nullptr;
    pointer.data.hit = hit;

    switch (input.phase) {
        case Phase::Down:
            if (pointer.down) Release(pointer, hit);  // a lost release: finish the old press first
            pointer.data.delta = {};
            state.pointersDown.insert(input.pointerId);
            // Hover comes first, so an object touched by a finger gets its enter before its
            // pointer-down.
            UpdateHover(pointer, hit);
            Press(pointer, hit);
            break;
        case Phase::Move:
            UpdateHover(pointer, hit);
            if (pointer.down) Move(pointer);
            break;
        case Phase::Up:
            state.pointersDown.erase(input.pointerId);
            if (pointer.down) Release(pointer, hit);
            // A finger leaves nothing hovering once lifted, while another pointer keeps its record
            // and hover. The erase comes last because `pointer` refers into the map.
            if (pointer.touch) {
                UpdateHover(pointer, nullptr);
                pointers_.erase(input.pointerId);
            }
            break;
    }
}

void EventSystem::Press(Pointer& pointer, GameObject* hit) {
    // With no focus handler in the chain this passes null, which blurs the focused object.
    SetFocus(FindHandler<IFocusHandler>(hit));
    PointerEventData& data = pointer.data;
    pointer.down = true;
    pointer.eligibleForClick = true;
    data.dragging = false;
    data.pressPosition = data.position;
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    // Set before the call, so that the down handler already finds its object in the data.
    data.pointerPress = press;
    if (press != nullptr) {
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    } else {
        // With no down handler in the chain, the click handler holds the press and gets no
        // pointer-down; Release needs a holder to compare with.
        press = FindHandler<IPointerClickHandler>(hit);
    }
    pointer.press = press;
    data.pointerPress = press;
    GameObject* drag = FindHandler<IDragHandler>(hit);
    pointer.drag = drag;
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    GameObject* drag = pointer.drag.get();
    if (drag == nullptr) return;
    // Distance is taken from the press position, not summed over the moves. With a threshold of
    // 10, a press at (100, 100) becomes a drag at (106, 108), exactly 10 away.
    if (!data.dragging && (data.position - data.pressPosition).Length() >= dragThreshold) {
        data.dragging = true;
        // Stays false until the next press, so moving back to the start does not bring the click
        // back.
        pointer.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    if (!data.dragging) return;
    // An object that holds both press and drag keeps the press and gets its pointer-up in Release.
    if (GameObject* press = pointer.press.get(); press != nullptr && press != drag) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        pointer.press = nullptr;
        data.pointerPress = nullptr;
    }
    // Read again from the Ref, because the begin-drag or pointer-up handlers may have destroyed
    // the object.
    Execute<IDragHandler>(pointer.drag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& pointer, GameObject* hit) {
    PointerEventData& data = pointer.data;
    GameObject* press = pointer.press.get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The search starts anew from the object under the release: pressing one child of a button and
    // releasing over another still clicks, as both lead up to the same handler. A press holder
    // without a click handler gets no click.
    if (press != nullptr && pointer.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press) {
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging)
        Execute<IEndDragHandler>(pointer.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // Cleared after the calls, so the handlers above still see the drag state and press object in
    // the data.
    pointer.down = false;
    pointer.press = nullptr;
    pointer.drag = nullptr;
    data.dragging = false;
    data.pointerPress = nullptr;
}

void EventSystem::UpdateHover(Pointer& pointer, GameObject* hit) {
    // Only the difference between the old and new chains is reported: moving from one child of a
    // panel to another exits the first and enters the second, while the panel hears nothing.
    std::vector<Ref<GameObject>> now = ChainOf(hit);
    // Exits leaf first, enters root first.
    for (const Ref<GameObject>& old : pointer.hovered) {
        GameObject* object = old.get();
        if (object != nullptr && !Contains(now, object)) {
            Execute<IPointerExitHandler>(object,
                                         [&](IPointerExitHandler& h) { h.OnPointerExit(pointer.data); });
        }
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        GameObject* object = it->get();
        if (object != nullptr && !Contains(pointer.hovered, object)) {
            Execute<IPointerEnterHandler>(object,
                                          [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer.data); });
        }
    }
    pointer.hovered = std::move(now);
}

void EventSystem::SetFocus(GameObject* object) {
    GameObject* old = focused_.get();
    if (old == object) return;
    // Stored before OnBlur runs, so a blur handler that calls SetFocus is not overwritten
    // afterwards.
    focused_ = object;
    Execute<IFocusHandler>(old, [](IFocusHandler& h) { h.OnBlur(); });
    // A blur handler may have moved the focus on; then that one stands.
    if (focused_.get() == object) Execute<IFocusHandler>(object, [](IFocusHandler& h) { h.OnFocus(); });
}

void EventSystem::HandleText(std::string_view text) {
    SendToFocused(focused_, [text](IFocusHandler& h) { h.OnTextInput(text); });
}

void EventSystem::HandleKeyDown(Key key) {
    SendToFocused(focused_, [key](IFocusHandler& h) { h.OnKeyDown(key); });
}

void EventSystem::HandleWheel(const WheelInput& input) {
    GameObject* hit = raycaster_ ? raycaster_(input.position) : nullptr;
    // Built fresh, so scrolling leaves the press, drag and hover of the pointers untouched.
    PointerEventData data;
    data.pointerId = -1;
    data.position = input.position;
    data.hit = hit;
    data.scrollSteps = input.steps;
    Execute<IScrollHandler>(FindHandler<IScrollHandler>(hit), [&](IScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace engine

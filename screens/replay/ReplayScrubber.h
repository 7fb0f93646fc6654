#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

// The scrubber's track: a press or a drag along it tells where, from 0 at its left end
// to 1 at its right.
class ReplayScrubber : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IInitializePotentialDragHandler,
                       public engine::IDragHandler {
public:
    std::function<void(float fraction)> onScrub;

    void OnPointerDown(const engine::PointerEventData& data) override { Tell(data); }
    void OnInitializePotentialDrag(const engine::PointerEventData& data) override { (void)data; }
    void OnDrag(const engine::PointerEventData& data) override { Tell(data); }

private:
    void Tell(const engine::PointerEventData& data);
};

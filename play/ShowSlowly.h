#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

// Keeps the UI image of its object invisible until the owner sets mIsReady, then fades
// it in over GameConstValue::BlockShowFrames frames at the chosen animation speed (at once
// when animation is off). It runs once; to fade again the owner replaces the component.
class ShowSlowly : public engine::Component {
public:
    bool mIsReady = false;
    engine::Ref<engine::Image> img;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Task FadeIn();
};

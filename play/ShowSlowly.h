#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

// Keeps its object's image invisible until the owner sets mIsReady, then fades it in.
class ShowSlowly : public engine::Component {
public:
    bool mIsReady = false;

protected:
    void Start() override;

private:
    engine::Task FadeIn();

    engine::Ref<engine::Image> img;
};

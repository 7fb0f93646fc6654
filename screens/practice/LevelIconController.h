#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// On each picture icon of the practice choose panel; the lists fill it in.
class LevelIconController : public engine::Component {
public:
    engine::Ref<engine::Image> mPreviewImage;      // the picture's thumbnail
    engine::Ref<engine::GameObject> mSelectPanel;  // the selection overlay of edit mode
    engine::Ref<engine::Toggle> mToggleButton;     // the picture is selected
    engine::Ref<engine::Text> mLevelNumberText;

    void ShowSelectPanel(bool visible) {
        if (engine::GameObject* panel = mSelectPanel.get()) panel->SetActive(visible);
    }
};

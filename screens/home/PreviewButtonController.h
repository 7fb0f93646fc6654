#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// On each level button of the home screen's level list; the list fills it in.
class PreviewButtonController : public engine::Component {
public:
    engine::Ref<engine::Image> mPreviewImage;        // the level's small picture
    engine::Ref<engine::GameObject> mSmallButton;    // the finished mark
    engine::Ref<engine::Text> mLevelNumberText;
    engine::Ref<engine::GameObject> mStars;  // three stars, "1" to "3", filled up to the best count
    engine::Ref<engine::GameObject> mRing;   // around the next level to play
    engine::Ref<engine::GameObject> mRecords;  // the best moves and time, shown once the level has them
};

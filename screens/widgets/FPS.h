#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

// A developer aid: the frame rate, measured over real time, in the first text label of
// the object's subtree, while switched on with Show().
class FPS : public engine::Component {
public:
    // Shared by every instance: the last measured rate.
    static inline float f_Fps = 0.0f;

    float f_UpdateInterval = 0.5f;  // seconds between measurements
    float f_LastInterval = 0.0f;    // real time of the last measurement
    int i_Frames = 0;
    engine::Ref<engine::Text> fps_text;
    bool need_update = false;

    void Show();
    void reset();

protected:
    void Awake() override;
    void Update() override;
    bool NeedsNextFrame() const override { return need_update; }  // counts frames while shown

private:
    float Now() const;
};

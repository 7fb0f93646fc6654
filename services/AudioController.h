#pragma once

#include "engine/scene/Component.h"
#include "services/AudioManager.h"

// Gives a button (on its object or a parent) or a toggle (on its object) a sound: the
// button on every click, the toggle on every change, on or off.
class AudioController : public engine::Component {
public:
    GameSoundType mMusicType = GameSoundType::click;  // the sound to play, despite the name

protected:
    void Start() override;

private:
    engine::Task ConnectWhenReady();
    void Play() const;
};

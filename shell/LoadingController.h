#pragma once

#include "engine/scene/Component.h"

// The loading scene's controller: creates the game object, waits for it to be ready and
// opens the tutorial until it has been passed, the home screen afterwards.
class LoadingController : public engine::Component {
protected:
    void Start() override;

private:
    engine::Task StartUp();
};

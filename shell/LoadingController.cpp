/*
 * Runs start-up as a task, so that frames keep running until the game object reports ready.
 */
#include "shell/LoadingController.h"

#include "engine/scene/World.h"
#include "shell/Game.h"
#include "shell/SceneFlow.h"

void LoadingController::Start() { StartTask(StartUp()); }

engine::Task LoadingController::StartUp() {
    Game::Instance();
    while (!Game::mIsReady) co_await engine::NextFrame();
    world().LoadScene(SceneAfterLoading());
}

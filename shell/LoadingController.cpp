#include "shell/LoadingController.h"

#include "engine/scene/World.h"
#include "shell/Game.h"
#include "shell/SceneFlow.h"

void LoadingController::Start() { StartTask(StartUp()); }

engine::Task LoadingController::StartUp() {
    Game::Instance();
    while (!Game::mIsReady) co_await engine::NextFrame();
    // The tutorial lists no levels; every other screen waits for their thumbnails.
    if (SceneAfterLoading() != kSceneNameBeginner) {
        while (!Game::HasLevelCatalogue() || Game::mStartupFailure) co_await engine::WaitSeconds(0.1);
    }
    world().LoadScene(SceneAfterLoading());
}

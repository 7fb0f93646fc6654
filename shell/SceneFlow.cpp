/*
 * Picks scenes from the global game state: two guards send a screen to the loading scene and
 * report that they did, and a third function chooses where loading leads.
 */
#include "shell/SceneFlow.h"

#include "engine/scene/World.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/StartPuzzleCode.h"
#include "shell/Verotile_UserData.h"

bool OpenLoadingSceneUnlessReady(engine::World& world) {
    if (Game::mIsReady) return false;
    world.LoadScene(GameConstValue::SceneNameLoading);
    return true;
}

bool OpenLoadingSceneUnlessLevelsListed(engine::World& world) {
    if (Game::HasLevelCatalogue()) return false;
    world.LoadScene(GameConstValue::SceneNameLoading);
    return true;
}

const std::string& SceneAfterLoading() {
    // A puzzle code wins even when the tutorial has not been passed.
    if (shell::gStartPuzzleCode) return GameConstValue::SceneNamePractice;
    return Verotile_UserData::mBeginnerPassed ? GameConstValue::SceneNameHome : kSceneNameBeginner;
}

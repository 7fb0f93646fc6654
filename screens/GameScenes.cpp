/*
 * Pairs seven scene names with the functions that build them, which is what lets other code change
 * screens by name alone, as the win panel's replay button does when it calls LoadScene with
 * kSceneNameReplay; the constant used there must match the one registered here.
 */
#include "screens/GameScenes.h"

#include "engine/scene/World.h"
#include "screens/LoadingScreen.h"
#include "screens/beginner/BeginnerScreen.h"
#include "screens/design/DesignScreen.h"
#include "screens/home/HomeScreen.h"
#include "screens/main/MainScreen.h"
#include "screens/practice/PracticeScreen.h"
#include "screens/replay/ReplayScreen.h"
#include "shell/GameConstValue.h"
#include "shell/SceneFlow.h"

void RegisterGameScenes(engine::World& world) {
    world.RegisterScene(GameConstValue::SceneNameLoading, BuildLoadingScene);
    world.RegisterScene(kSceneNameBeginner, BuildBeginnerScene);
    world.RegisterScene(GameConstValue::SceneNameMain, BuildMainScene);
    world.RegisterScene(GameConstValue::SceneNamePractice, BuildPracticeScene);
    world.RegisterScene(kSceneNameDesign, BuildDesignScene);
    world.RegisterScene(GameConstValue::SceneNameHome, BuildHomeScene);
    world.RegisterScene(kSceneNameReplay, BuildReplayScene);
}

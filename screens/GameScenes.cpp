#include "screens/GameScenes.h"

#include "engine/scene/World.h"
#include "screens/LoadingScreen.h"
#include "screens/PlaceholderScreen.h"
#include "shell/GameConstValue.h"
#include "shell/SceneFlow.h"

void RegisterGameScenes(engine::World& world) {
    world.RegisterScene(GameConstValue::SceneNameLoading, BuildLoadingScene);
    for (const std::string& name : {kSceneNameBeginner, GameConstValue::SceneNameHome}) {
        world.RegisterScene(name, [name](engine::World& w) { BuildPlaceholderScene(w, name); });
    }
}

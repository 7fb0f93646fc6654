#pragma once

#include <filesystem>
#include <memory>

#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/HeadlessRunner.h"
#include "play/PlayStatics.h"
#include "engine/scene/World.h"
#include "screens/GameScenes.h"
#include "screens/practice/PracticeController.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/Verotile_UserData.h"

// A fresh game's statics, its data in `folder`, a headless platform and a quiet log.
inline void PrepareHeadlessGame(const std::filesystem::path& folder, bool developmentBuild = false) {
    ResetPlayStatics();
    engine::DataFolder::SetOverride(folder);
    auto platform = std::make_unique<engine::HeadlessPlatform>();
    platform->developmentBuild = developmentBuild;
    engine::Platform::Install(std::move(platform));
    engine::Log::SetEchoToStderr(false);
}

// The practice scene of a fresh world, through the loading screen, on a board of side n
// ready to play; null when it does not open.
inline PracticeController* OpenPractice(engine::World& world, engine::HeadlessRunner& runner, int n) {
    RegisterGameScenes(world);
    Verotile_UserData::loadUserData();
    Verotile_UserData::SetBeginnerPassed(true);
    Verotile_UserData::SetPracticeMapSize(n);
    world.LoadSceneNow(GameConstValue::SceneNameLoading);
    if (!runner.RunUntil([&] { return Game::mIsReady && world.sceneName() != "loading"; }, 1000)) return nullptr;
    world.LoadSceneNow(GameConstValue::SceneNamePractice);
    auto* practice = world.Find(GameLogicBase::kMainCameraName)->GetComponent<PracticeController>();
    if (practice == nullptr || !runner.RunUntil([&] { return practice->mGameStatus == GameStatus::Enum_Ready; }, 1000))
        return nullptr;
    return practice;
}

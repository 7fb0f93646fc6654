#pragma once

#include <string>

#include "shell/Game.h"
#include "shell/Verotile_UserData.h"
#include "tests/engine/WorldFixture.h"

// The world fixture with every static store of the game as in a new process, and the
// user data loaded as at start-up.
class GameFixture : public WorldFixture {
protected:
    void SetUp() override {
        Game::ResetStatics();
        WorldFixture::SetUp();
        Verotile_UserData::loadUserData();
    }

    void TearDown() override {
        WorldFixture::TearDown();
        Game::ResetStatics();
    }

    // The game object without its loading task, for tests that hand it bundles themselves.
    Game* GameWithoutLoading() {
        Game* game = Game::Instance();
        world_->Tick();         // its first frame starts the loading task,
        game->StopAllTasks();  // which these tests do without,
        game->mLanguageAssetBundle = nullptr;  // and opened the bundle of its first step
        return game;
    }

    std::string UserDataPath() const { return (folder_ / "user_data_verotile.xml").string(); }
};

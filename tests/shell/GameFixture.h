#pragma once

#include <string>

#include "shell/Game.h"
#include "shell/Verotile_UserData.h"
#include "tests/engine/WorldFixture.h"

// The world fixture with the user data loaded as at start-up.
class GameFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Verotile_UserData::loadUserData();
    }

    // The game object without its loading task, for tests that hand it bundles themselves.
    Game* GameWithoutLoading() {
        Game* game = Game::Instance();
        world_->Tick();         // its first frame starts the loading task,
        game->StopAllTasks();  // which these tests do without
        return game;
    }

    std::string UserDataPath() const { return (folder_ / "user_data_verotile.xml").string(); }
};

#pragma once

#include <string>

#include "engine/scene/World.h"
#include "play/GameLogicBase.h"

// A play scene reduced to the board: the game area, the four edge-label containers,
// the preview and the overlay button, laid out as the play screens are, with a
// controller that builds one unshuffled level of the chosen size.
class BoardTestController : public GameLogicBase {
public:
    int mSize = 3;
    bool mBuilt = false;
    int mLevelsFinished = 0;

    engine::Task CreateCurrentGame() override;
    void OnLevelFinished() override { ++mLevelsFinished; }
    // Scrambles the built board as the campaign does a level with this number.
    void Shuffle(int seed) { ApplyDisrupt(core::LevelData{}, DrawRandomDisrupt(seed)); }

protected:
    void Start() override;
};

// Registers the scene "board-test" of an n x n board.
void RegisterBoardTestScene(engine::World& world, int n);
inline const std::string kBoardTestScene = "board-test";

#pragma once

#include <string>

#include "engine/scene/World.h"
#include "play/GameLogicBase.h"

// A play controller for tests: the board of an N×N picture of coloured blocks, built
// whole, with the virtual hooks counted.
class ColourBoardController : public GameLogicBase {
public:
    int mSize = 4;
    int mLevelFinishedCount = 0;
    int mWinShownCount = 0;
    int mRestartCount = 0;
    bool mBuilt = false;

    using GameLogicBase::CheckBlockStatus;

    void ReStart() override { ++mRestartCount; }
    void OnLevelFinished() override { ++mLevelFinishedCount; }
    void ShowWinUI(bool visible) override { mWinShownCount += visible ? 1 : 0; }
    engine::Task CreateCurrentGame() override;

protected:
    void Start() override;

private:
    engine::Task BuildColouredBlocks();
};

inline const std::string kColourBoardScene = "colour-board";

// The scene "colour-board": a canvas with a game area of `areaWidth` canvas units in the
// middle and the controller on "Main Camera", which builds an n×n board when it starts.
void RegisterColourBoardScene(engine::World& world, int n, float areaWidth);

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "play/GameLogicBase.h"
#include "screens/widgets/QuitOnSecondBack.h"

// The tutorial: three scripted 3x3 levels on the first campaign picture. Every block the
// player need not touch is locked, a hand fades in over the line to drag, a win moves on
// to the next level by itself, and after the last one the tutorial counts as passed.
class BeginnerController : public GameLogicBase {
public:
    BeginnerController();

    // Set in the scene.
    ObjectRef mMusicButton;
    ObjectRef mSoundButton;
    ObjectRef mLevelTypeText;
    ObjectRef mLevelNumberText;
    ObjectRef mWinPanelLevelText;
    // Made, empty, by CreateBlockLockList; kept for scenes that list extra locked objects.
    std::optional<std::vector<ObjectRef>> mBlockLockList;
    ObjectRef mHandPanel;
    // The line under the board that says what to drag.
    ObjectRef mTipText;

    void ReStart() override;
    engine::Task CreateCurrentGame() override;
    engine::Task DisruptSlowly() override;
    engine::Task UpdateTimeText() override;
    void OnLevelFinished() override;
    void ShowWinUI(bool visible) override;
    void UndoMove() override;

    engine::Task ShowHandPanel(bool visible, int row_or_column_index, bool is_row);
    engine::Task CreateBlockLockList();
    void OnNextLevelButtonClicked();
    void OnMusicButtonClicked();
    void OnSoundButtonClicked();
    void UpdateMusicStatus();
    void UpdateSoundStatus();

    std::int32_t CurrentLevelNumber() const { return mCurLevelNumber; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void CheckBlockStatus() override;

private:
    engine::Task StartLevel();
    void Init();
    // Locks every block outside the cells given by list index and unlocks the others.
    void LockAllBut(const std::vector<int>& unlocked);
    void StartHand(bool visible, int row_or_column_index, bool is_row);
    bool IsLockedAt(int listIndex) const;

    std::int32_t mCurLevelNumber = 1;
    std::int32_t mMaxLevelNumber = 3;
    engine::TaskHandle handTask_;
    QuitOnSecondBack quit_;
};

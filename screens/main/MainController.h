#pragma once

#include <cstdint>
#include <string>

#include "core/LevelData.h"
#include "engine/tasks/Task.h"
#include "play/GameLogicBase.h"
#include "screens/main/ShortestKnown.h"

// The campaign: the level the home screen chose, resumed from its saved-level file
// when it was left unfinished, with best records, bonus hints for a win, the hint count
// on the hint button, the rewarded-video button, the reset dialog and the step to the
// next level.
class MainController : public GameLogicBase {
public:
    MainController();

    // Set in the scene.
    ObjectRef mLevelTypeText;
    ObjectRef mLevelNumberText;
    ObjectRef mBestMoveText;
    ObjectRef mBestTimeText;
    ObjectRef mWinPanelLevelText;
    ObjectRef mWinPanelBestMoveText;
    ObjectRef mWinPanelBestTimeText;
    ObjectRef mWinPanelBonusText;
    ObjectRef mWinPanelMyHintsText;
    ObjectRef mWinPanelMoveNewRecordImage;
    ObjectRef mWinPanelTimeNewRecordImage;
    ObjectRef mResetPanel;
    HintMode mHintMode = HintMode::Enum_Smart;  // not read: the hint button runs the smart solver

    void ReStart() override;
    engine::Task CreateCurrentGame() override;
    void OnBackButtonClicked() override;
    void OnResetLevelButtonClicked() override;
    void ShowWinUI(bool visible) override;
    void OnLevelFinished() override;
    engine::Task UpdateTimeText() override;
    void UpdateHintInfo() override;
    engine::Task DisruptSlowly() override;

    // Bound to the scene's controls.
    void NextLevel();
    // The hint button: a hint, or with none left a toast that points to the video button.
    void OnHintButtonClicked();
    void OnVideoButtonClicked();
    void OnResetLevelDialogOKClicked();
    // Builds the level again from its saved-level file, which runs the shuffle task again.
    void Disrupt();

    void ShowResetPanel(bool visible);
    void UpdateVideoInfo();
    engine::Task UpdateVideoButton();
    engine::Task UpdateHintInfoSlowly(int hints_old, int hints_new);
    void UpdateBestRecord();
    void SaveLevel(const core::LevelData& data);
    // The stars of the last win, 1 to 3, against the shortest solution known for the level.
    int StarsEarned() const { return mStarsEarned; }
    int ShortestKnown() const { return shortest_.moves(); }
    bool IsShortestPlanned() const { return shortest_.planned(); }
    // The plan searched in slices between frames, as where there are no worker threads.
    void SetShortestInSlices(bool slices) { shortestInSlices_ = slices; }

    // The saved-level file of the current level: DATA/NxN/NUMBER.
    static std::string SavedLevelPath();
    // Binds the operations of the scene's controls for scripts ("MainController.NextLevel", ...).
    static void BindOperations(engine::World& world);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // Keys come with input, which brings a frame; hint counts change in a frame of their own.
    bool NeedsNextFrame() const override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    std::optional<SolveSource> SolveSourceOfLevel() const override;

private:
    engine::Task StartLevel();
    void Init();
    // The board with its history and time as they are this moment, written when a running
    // level is left.
    void SaveRunningLevel();
    void OpenHome();
    void ShowStars();

    std::int32_t mLevelCount = 0;
    bool firstWin_ = false;  // the level was not finished before this win
    int mStarsEarned = 0;
    ShortestKnownSearch shortest_;
    bool shortestInSlices_ = false;
    engine::TaskHandle hintCountTask_;
};

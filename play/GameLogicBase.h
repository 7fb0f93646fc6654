#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/BlockMoveDirection.h"
#include "core/LevelData.h"
#include "core/LevelType.h"
#include "core/Move.h"
#include "core/Replay.h"
#include "core/Step.h"
#include "core/WinInfo.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "play/BoardHistory.h"
#include "play/GameStatus.h"
#include "play/HintMode.h"
#include "play/HintRunner.h"
#include "play/LineLocks.h"
#include "shell/SolveLog.h"
#include "shell/SolveRecord.h"
#include "core/Board.h"

// The board engine of a play scene: the N×N board as a value (the home index at every
// list index row × N + column, row 0 at the bottom) with the block objects following it,
// each named by its home index; the line moves, the standard positions, the win test and
// the game status. The play-mode
// controllers derive from it; it sits on the scene's "Main Camera" object, where every
// block's BlockController finds it.
class GameLogicBase : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using BlockMoveDirection = core::BlockMoveDirection;

    // Set in the scene.
    ObjectRef mCanvas;
    ObjectRef mBackgroundImage;  // unused: the scene's background, which the board never touches
    ObjectRef mPreviewImage;
    ObjectRef mGameAreaImage;
    ObjectRef m123_1;
    ObjectRef m123_2;
    ObjectRef mABC_1;
    ObjectRef mABC_2;
    ObjectRef mTextPrefab;
    ObjectRef mPictureWait;  // "Loading picture…" over the board, shown while its picture is on its way
    ObjectRef mUndoButton;
    ObjectRef mRedoButton;
    ObjectRef mHintButton;
    ObjectRef mWatchVideoButton;
    ObjectRef mABC123Button;
    ObjectRef mABC123ButtonOnText;
    ObjectRef mABC123ButtonOffText;
    ObjectRef mMoveText;
    ObjectRef mTimeText;
    ObjectRef mWinPanelMoveText;
    ObjectRef mWinPanelTimeText;
    ObjectRef mWinPanel;

    // Unused: the play scenes draw on a screen-space canvas and have no camera to measure.
    engine::Vector2 mCamSize;
    engine::Vector2 mCamSizeRaw;
    engine::Vector2 mScreenSize;     // pixels: the largest 9:16 box inside the screen
    engine::Vector2 mScreenSizeRaw;  // pixels
    engine::Vector2 mBlockSize;      // canvas units
    std::int32_t mColumnCount = 0;
    std::int32_t mRowCount = 0;
    std::vector<ObjectRef> mBlockList;        // by list index, in the order of mBoard
    // Where every block is: set whole when the blocks are built, changed only by Move.
    core::Board mBoard;
    std::vector<ObjectRef> mBackUpBlockList;  // by home index
    std::vector<ObjectRef> m123ABCList;
    GameStatus mGameStatus = GameStatus::Enum_None;
    std::shared_ptr<engine::Texture> mImageTextureWithABC123;
    std::shared_ptr<engine::Texture> mImageTextureWithoutABC123;
    bool mOprLocked = false;
    std::int32_t mCachedBlockOffset = 0;
    std::int32_t mCurBackupBlockIndex = 0;
    float mTimeBegin = 0.0f;
    core::WinInfo mWinInfo;
    core::LevelData mLevelData;
    float mTimeSavedFromFile = 0.0f;
    ObjectRef mTestButton;
    std::int32_t mSeed = 1;
    std::int32_t mSeedType = 0;  // unused: the self-test runs on the board size it starts on
    std::int32_t mTestCount = 0;
    bool mIsTesting = false;

    // The name of the object that carries the controller.
    static inline const std::string kMainCameraName = "Main Camera";

    // Binds the operations that play scenes' controls call ("GameLogicBase.Hint", ...);
    // every play scene's builder calls it.
    static void BindOperations(engine::World& world);
    // The home index at every list index.
    const std::vector<int>& HomeIndices() const { return mBoard.mCells; }
    // The home index of the block at list index `p`, -1 outside the board.
    int HomeAt(int p) const {
        return p >= 0 && p < static_cast<int>(mBoard.mCells.size()) ? mBoard.mCells[static_cast<std::size_t>(p)] : -1;
    }

    // The virtual operations, in slot order (the on-creation handler, Awake, comes first).
    virtual void ReStart();
    virtual engine::Task CreateCurrentGame();
    virtual void OnBackButtonClicked();
    virtual void OnResetLevelButtonClicked();
    virtual void ShowWinUI(bool visible);
    virtual void OnLevelFinished();
    virtual engine::Task UpdateTimeText();
    virtual void UpdateHintInfo();

protected:
    virtual void CheckBlockStatus();

public:
    virtual void UndoMove();
    virtual engine::Task CreateBlockList();
    // Shows the board's wait while campaign picture `number` is still on its way, until it is there.
    engine::Task AwaitLevelPicture(int number);
    virtual void UpdateMoveText();
    virtual engine::Task DisruptSlowly();

    // The board.
    // Shifts the line through `index` by `offset` places; true when offset != 0, even
    // when the move was refused for another reason.
    bool Move(int index, BlockMoveDirection dir, int offset, MoveOprerationType opr, bool mute);
    // No range check (`check_range` is unused): cells outside the board give the off-board
    // slots of the wrap-around display.
    engine::Vector2 GetBlockStandardPosition(int column_index, int row_index, bool check_range) const;
    engine::Vector2 GetBlockStandardPositionByListIndex(int i) const;
    // The list index of the first block with that name, -1 when none.
    int GetBlockIndexByBlockObjectName(const std::string& name) const;
    void SetGameStatus(GameStatus status);
    // Whether the player or a hint may go on acting on the board: the game object is
    // ready and no playback holds the operation lock.
    bool IsOperationOpen() const;
    // Whether a new action of the player or a hint may start now: the operation is open
    // and the game is in play; the first one starts the clock of a game still Ready.
    bool TryBeginOperation();
    void UpdateSingleRowOrColumnPosition(int index, BlockMoveDirection dir, bool urgent);
    // The shuffled board shown at once: every block at its place and fading in.
    void UpdateBlockListPositionsNow();

    // Drag support: the wrap-around copies and the clock's first touch.
    engine::Task CreateBackUpBlockList();
    void HideBackupBlockList();
    void SetGameAreaTouched(bool touched);

    // The history.
    void AddMove(core::Move move);
    void RemoveLastMove();
    // Plays the last undone move again as the player's own, free of charge; refused like
    // a line shift, and once a new move has been made since the undo.
    void RedoMove();
    bool CanRedo() const { return history_.CanRedo(); }

    // A released line: the offset committed as a move with its sound, then the line
    // slides to its places over the drop frames, with the copy of home index `shownCopy`
    // the drag shows at the far edge, and the win test runs.
    void ReleaseLine(int index, BlockMoveDirection dir, int offset, int shownCopy);
    // The locked blocks, by home index, which their controllers show.
    play::LineLocks& Locks() { return locks_; }
    // A line shift without a drag (the keyboard, redo), refused like a drag: before the
    // game is ready, during a playback, outside play and on a locked line. True when played.
    bool PlayLineMove(int index, BlockMoveDirection dir, int offset);

    // Hints and playback.
    // The hint button: the smart strategy.
    void Hint();
    // The same refusals and clock start, then the solver task of `mode`; a mode without
    // a solver is logged and gets the smart one.
    void HintWith(HintMode mode);
    engine::Task HintSmart();
    engine::Task HintPreciselyMode();
    engine::Task HintQuicklyColToCol();
    // Plays the next piece of the kept fewest-moves plan at once, or plans on a worker
    // thread while the hint button shows dots; a second press cancels the search.
    engine::Task HintFewest();
    // A fewest-moves plan made for every board shown, from now on, so that the hints of
    // that strategy play at once once the player has thought for longer than it takes.
    void SetHintPlanAhead(bool on);
    // The hints' own state: whether a press waits for a search, the kept plan, the
    // search in slices (as where there are no worker threads) for tests and measurements.
    play::HintRunner& Hints() { return hints_; }
    void OnSolutionFound(core::Solution solution, MoveOprerationType opr);
    engine::Task DoSolution(core::Solution solution, MoveOprerationType opr);
    // Hints are free in the tutorial and the practice mode.
    bool IsPracticeMode() const { return practiceMode_; }

    // Clock, counters and adverts.
    // Replays: the board set at once to `board` (its size), the same blocks moved; and
    // one move slid as the hint playback slides it, then applied without being recorded.
    void ShowBoardNow(const core::Board& board);
    engine::Task PlayReplayMove(core::Move move, int frames);
    // The game's replay: as far as it is played, and whole once the game is won.
    const core::Replay& GameReplay() const { return replay_; }
    // Recorded moves after the shuffle.
    int PlayerMoveCount() const { return history_.PlayerMoveCount(); }
    static std::string GetTimeStringFromValue(float v, bool isHMS);
    static std::string GetLevelTypeString(core::LevelType t);
    void ShowInterstitialAd();
    // When a win panel opens: once the interval since the last interstitial has passed
    // and one is ready, restarts the interval and shows it 1.5 s later. A screen that
    // must not show one now (the practice self-test) still restarts the interval.
    void ScheduleInterstitialAd(bool showIt = true);
    static constexpr double kInterstitialDelaySeconds = 1.5;

    // Blocks from the picture and the 123ABC overlay.
    engine::Task Create123ABC();
    void OnABC123ButtonClicked();
    void UpdateABC123Button();
    engine::Task ToggleABCSlowly();

protected:
    // Where a finished level comes from, for the solves file; none for a mode whose
    // solves are not kept.
    struct SolveSource {
        shell::SolveMode mode;
        std::string picture;
    };
    virtual std::optional<SolveSource> SolveSourceOfLevel() const { return std::nullopt; }
    // The hints and undos of this game so far, and those of earlier openings of a resumed one.
    shell::LevelCounts CountsSoFar() const { return {hintsUsed_, undosUsed_}; }
    void ContinueCounts(shell::LevelCounts counts) {
        hintsUsed_ = counts.hints;
        undosUsed_ = counts.undos;
    }

    // practiceMode: the tutorial and the practice controllers, whose hints cost nothing.
    explicit GameLogicBase(bool practiceMode = false);

    void Awake() override;

    // The scramble of every mode: `record` becomes the level's record (its own moves, if
    // any, count as shuffle too), the moves are applied and recorded silently as its
    // shuffle, and the board is shown at once, fading in.
    void ApplyDisrupt(core::LevelData record, std::span<const core::Move> moves);
    // The N² random scramble moves of a generator seeded with `seed`: one of its own, so
    // that a level's shuffle leaves the engine's generator drawing fresh practice seeds.
    std::vector<core::Move> DrawRandomDisrupt(std::int32_t seed);
    // The clock loop of the play modes' UpdateTimeText, counting on from `timeBase` seconds.
    engine::Task RunClock(float timeBase);
    // The screen sizes, from the screen as it is now.
    void UpdateScreenSizes();
    // The set-up every mode begins a game with: multi-touch off, no lock, no status, no
    // cached offset or block size, the canvas found, the sizes measured, then the blocks,
    // backups and labels of the last game destroyed. False, with nothing destroyed, while
    // the screen has no size.
    bool ResetForNewGame();
    // A restart's teardown: the preview hidden without its sprite or fade, the blocks and
    // their backups destroyed.
    void ClearBoard();
    // A game's board from its picture: the blocks, their wrap-around copies, the edge
    // labels and the shuffle, each waited for.
    engine::Task BuildAndShuffleBoard();
    // The built board is ready to play: the counters and the clock run, and the win test
    // runs once (a shuffle can leave the picture whole).
    void StartReadyGame();
    // The replay of this game starts from the shuffle, with the moves of earlier openings
    // of a resumed level at the time the clock resumed from; StartReadyGame begins it.
    void BeginReplay();
    // Destroys every object of the list and empties it.
    void DestroyObjects(std::vector<ObjectRef>& list);
    // The tile builder over this picture: the lined and marked copies, the preview and the
    // blocks, a row per frame.
    engine::Task BuildBlocksFrom(std::shared_ptr<engine::Sprite> level);

private:
    // Appends the game just won to the solves file, once per game, with its replay.
    void RecordSolve();
    // The board was shown, moved or cleared: the hints' plan ahead follows it.
    void OnBoardChanged();
    // The playback of moves, shared by hints and undo, under the operation lock.
    engine::Task PlayMoves(std::vector<core::Move> moves, MoveOprerationType opr);
    engine::Task AnimateSolutionMove(core::Move move, int frames);
    bool IsBlockStatusOK() const;
    engine::Task DropSingleRowOrColumn(int index, BlockMoveDirection dir);
    // Ends every running drop at once, each block at its place.
    void SettleLines();
    // The line through `index` drawn `offset` blocks back from its places, the block that
    // wrapped shown leaving at the far edge.
    void DrawLineBehind(int index, BlockMoveDirection dir, int offset);

    play::BoardHistory history_{mBoard, mLevelData};
    play::LineLocks locks_;
    play::HintRunner hints_{{mBoard, mColumnCount, mLevelData.mUserMoveList, mHintButton,
                             [this] { return IsOperationOpen(); },
                             [this](core::Solution solution) {
                                 OnSolutionFound(std::move(solution), MoveOprerationType::Enum_AddMove);
                             }}};
    std::uint32_t dropEpoch_ = 0;  // a drop of an older epoch stops
    int dropCopy_ = 0;             // the home index of the copy the next drop carries along

    bool practiceMode_;
    // Of this opening of the level: hint playbacks and undos that moved a line.
    int hintsUsed_ = 0;
    int undosUsed_ = 0;
    // Every shift of the board from the shuffle on, while the game is in play.
    core::Replay replay_;
    bool recordingReplay_ = false;
};

/*
 * Drives one game on the board, from clearing the last one through building, shuffling and play to
 * the win check. Two records run side by side: mBoard holds the home index at every list index,
 * and mBlockList holds the block objects in the same order, so whatever changes one has to bring
 * the other along. A controller first resets, then awaits the build, then starts the ready game. A
 * released line is committed to the board first and only then animated to its places. The empty
 * virtual methods are hooks that a play mode overrides.
 */
#include "play/GameLogicBase.h"

#include <algorithm>
#include <array>

#include "core/StandardPosition.h"
#include "core/TimeString.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/BindOperation.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiSystem.h"
#include "play/LineView.h"
#include "play/ShowSlowly.h"
#include "services/AudioManager.h"
#include "services/GameLink.h"
#include "shell/Game.h"
#include "shell/SceneFlow.h"
#include "shell/Verotile_UserData.h"

namespace {

constexpr float kPortraitAspect = 0.5625f;  // 9:16

}  // namespace

GameLogicBase::GameLogicBase(bool practiceMode) : practiceMode_(practiceMode) {
    // Scheduled by name: the self-test's next hint and its restart after a win, and the
    // interstitial after a win panel.
    RegisterInvokable("ReStart", [this] { ReStart(); });
    RegisterInvokable("Hint", [this] { Hint(); });
    RegisterInvokable("ShowInterstitialAd", [this] { ShowInterstitialAd(); });
}

// Pointers to virtual members still dispatch on the object, so a control bound to ReStart,
// UndoMove or a button handler here reaches the derived controller's override.
void GameLogicBase::BindOperations(engine::World& world) {
    using engine::BindOperation;
    BindOperation<GameLogicBase>(world, "GameLogicBase", "Hint", &GameLogicBase::Hint);
    BindOperation<GameLogicBase>(world, "GameLogicBase", "UndoMove", &GameLogicBase::UndoMove);
    BindOperation<GameLogicBase>(world, "GameLogicBase", "RedoMove", &GameLogicBase::RedoMove);
    BindOperation<GameLogicBase>(world, "GameLogicBase", "ReStart", &GameLogicBase::ReStart);
    BindOperation<GameLogicBase>(world, "GameLogicBase", "OnBackButtonClicked", &GameLogicBase::OnBackButtonClicked);
    BindOperation<GameLogicBase>(world, "GameLogicBase", "OnResetLevelButtonClicked",
                                 &GameLogicBase::OnResetLevelButtonClicked);
    BindOperation<GameLogicBase>(world, "GameLogicBase", "OnABC123ButtonClicked",
                                 &GameLogicBase::OnABC123ButtonClicked);
}

void GameLogicBase::ReStart() {}

engine::Task GameLogicBase::CreateCurrentGame() {
    // The wait is what makes this body a coroutine; without any co_await or co_return it would be
    // a plain function that returns no Task.
    co_await engine::NextFrame();
}

void GameLogicBase::OnBackButtonClicked() {}

void GameLogicBase::OnResetLevelButtonClicked() {}

void GameLogicBase::ShowWinUI(bool /*visible*/) {}

void GameLogicBase::OnLevelFinished() {}

engine::Task GameLogicBase::UpdateTimeText() {
    co_await engine::NextFrame();
}

void GameLogicBase::UpdateHintInfo() {}

engine::Task GameLogicBase::DisruptSlowly() {
    co_await engine::NextFrame();
}

void GameLogicBase::Awake() {
    if (OpenLoadingSceneUnlessReady(world())) return;
    // The board fills in over the first frames; the screen shows once its blocks are there.
    world().SetSceneComposing(true);
    mIsTesting = false;
    mSeed = 1;
    if (engine::GameObject* button = mTestButton.get()) {
        button->SetActive(engine::Platform::Current().IsDevelopmentBuild());
    }
    // Adverts are loaded only once the beginner stage has been passed, and only if a Game instance
    // exists.
    if (Verotile_UserData::mBeginnerPassed) {
        if (Game* game = Game::Instance()) game->LoadAdsController();
    }
    UpdateScreenSizes();
}

// Fits the 9:16 box by cutting the longer side. A 1080×2400 screen has ratio 0.45, below 0.5625,
// so the height becomes 1080 / 0.5625 = 1920; on 1920×1080 the width becomes 1080 × 0.5625 =
// 607.5. A zero height skips the division and gives a zero width.
void GameLogicBase::UpdateScreenSizes() {
    const engine::Vector2 screen{static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height())};
    mScreenSizeRaw = screen;
    mScreenSize = screen;
    if (screen.y > 0.0f && screen.x / screen.y < kPortraitAspect) {
        mScreenSize.y = screen.x / kPortraitAspect;
    } else {
        mScreenSize.x = screen.y * kPortraitAspect;
    }
}

bool GameLogicBase::ResetForNewGame() {
    engine::Input::SetMultiTouchEnabled(false);
    mOprLocked = false;
    mGameStatus = GameStatus::Enum_None;
    mCachedBlockOffset = 0;
    hintsUsed_ = 0;
    undosUsed_ = 0;
    recordingReplay_ = false;
    history_.ForgetRedo();
    mBlockSize = {0.0f, 0.0f};
    if (!mCanvas) mCanvas = world().Find("Canvas");
    UpdateScreenSizes();
    // Checked before the board and the object lists are touched, so a caller can try again later;
    // the counters, status and redo moves above are already reset by then.
    if (mScreenSizeRaw.x <= 0.0f || mScreenSizeRaw.y <= 0.0f) return false;
    mBoard = {};
    locks_.Clear();
    // Called after the board is emptied, so that what follows the board sees the empty one and not
    // the last game's.
    OnBoardChanged();
    DestroyObjects(mBlockList);
    DestroyObjects(mBackUpBlockList);
    DestroyObjects(m123ABCList);
    return true;
}

engine::Task GameLogicBase::BuildAndShuffleBoard() {
    co_await CreateBlockList();
    co_await CreateBackUpBlockList();
    co_await Create123ABC();
    // Ends the composing state that Awake set, after the blocks exist and before the shuffle, so
    // the shuffle runs with the scene already composed.
    world().SetSceneComposing(false);
    co_await DisruptSlowly();
}

void GameLogicBase::StartReadyGame() {
    // Set before the final win check and before any input: TryBeginOperation turns only Ready into
    // Running, and the clock's start time is taken at that change.
    mGameStatus = GameStatus::Enum_Ready;
    engine::Log::Info("CreateCurrentGame Finished ...");
    UpdateMoveText();
    BeginReplay();
    StartTask(UpdateTimeText());
    OnBoardChanged();
    CheckBlockStatus();
}

// Unlike ResetForNewGame, this leaves the edge labels, the counters and the game status as they
// are.
void GameLogicBase::ClearBoard() {
    if (engine::GameObject* preview = mPreviewImage.get()) {
        if (auto* image = preview->GetComponent<engine::Image>()) {
            image->color.a = 0.0f;
            image->sprite.reset();
        }
        if (auto* fade = preview->GetComponent<ShowSlowly>()) world().Destroy(fade);
    }
    for (auto* list : {&mBlockList, &mBackUpBlockList}) {
        for (const ObjectRef& block : *list) {
            if (auto* image = block ? block->GetComponent<engine::Image>() : nullptr) image->sprite.reset();
        }
        DestroyObjects(*list);
    }
    mBoard = {};
    locks_.Clear();
    OnBoardChanged();
}

// Refs whose object is already gone are skipped, and the list is emptied so that no index into it
// can reach a destroyed object.
void GameLogicBase::DestroyObjects(std::vector<ObjectRef>& list) {
    for (const ObjectRef& object : list) {
        if (engine::GameObject* each = object.get()) world().Destroy(each);
    }
    list.clear();
}

bool GameLogicBase::Move(int index, BlockMoveDirection dir, int offset, MoveOprerationType opr, bool mute) {
    const int n = mColumnCount;
    // While blocks are still being built the list is shorter than the board, and the move is then
    // refused instead of indexing past its end.
    const bool built = mBoard.mSize == n && mBoard.mCells.size() == mBlockList.size();
    // The line's blocks by home index, for them to follow the board once it has moved.
    const play::LineView line(n, mBlockSize.x, index, dir);
    std::array<ObjectRef, core::Board::kMaxSize * core::Board::kMaxSize> byHome;
    // Gathered before Apply, because HomeAt reads mBoard and afterwards would no longer match the
    // old order of mBlockList.
    for (int k = 0; built && k < n; ++k) {
        const int p = line.Cell(k);
        if (const int home = HomeAt(p); home >= 0) byHome[static_cast<std::size_t>(home)] = mBlockList[static_cast<std::size_t>(p)];
    }
    if (built && history_.Apply(core::Move{index, dir, offset}, opr)) {
        if (recordingReplay_) replay_.moves.push_back({core::ClockTenths(mLevelData.mTimeSaved), {index, dir, offset}});
        if (opr == MoveOprerationType::Enum_AddMove && !mute) {
            if (AudioManager* audio = GameLink::Current().audioManager()) audio->PlaySound(GameSoundType::move);
        }
        // A shift only permutes the cells of its own line, so these n entries are enough. If home
        // 5 moved from list index 0 to 1, HomeAt(1) is now 5 and byHome[5] goes to mBlockList[1].
        for (int k = 0; k < n; ++k) {
            const int p = line.Cell(k);
            mBlockList[static_cast<std::size_t>(p)] = byHome[static_cast<std::size_t>(HomeAt(p))];
        }
        OnBoardChanged();
    }
    UpdateMoveText();
    return offset != 0;
}

// The copy has to be set before the drop is started, since the drop carries it along. The board is
// already in its final order by then, so the drop only moves pictures.
void GameLogicBase::ReleaseLine(int index, BlockMoveDirection dir, int offset, int shownCopy) {
    Move(index, dir, offset, MoveOprerationType::Enum_AddMove, false);
    dropCopy_ = shownCopy;
    UpdateSingleRowOrColumnPosition(index, dir, false);
}

engine::Vector2 GameLogicBase::GetBlockStandardPosition(int column_index, int row_index, bool /*check_range*/) const {
    return core::StandardPosition(mColumnCount, mBlockSize.x, column_index, row_index);
}

// Splits a row-major index: with 4 columns, index 6 is column 2, row 1. The zero check keeps the
// remainder and division from dividing by zero.
engine::Vector2 GameLogicBase::GetBlockStandardPositionByListIndex(int i) const {
    const int n = mColumnCount;
    return n == 0 ? engine::Vector2{} : GetBlockStandardPosition(i % n, i / n, false);
}

int GameLogicBase::GetBlockIndexByBlockObjectName(const std::string& name) const {
    for (std::size_t i = 0; i < mBlockList.size(); ++i) {
        const engine::GameObject* block = mBlockList[i].get();
        if (block != nullptr && block->name() == name) return static_cast<int>(i);
    }
    return -1;
}

bool GameLogicBase::IsBlockStatusOK() const {
    // A board whose blocks could not be made is never won.
    return !mBlockList.empty() && mBoard.IsWhole();
}

// The start time is taken only on the step from Ready to Running, so entering Running from another
// status keeps the earlier one.
void GameLogicBase::SetGameStatus(GameStatus status) {
    if (status == GameStatus::Enum_Running && mGameStatus == GameStatus::Enum_Ready) {
        mTimeBegin = static_cast<float>(world().time().time());
    }
    mGameStatus = status;
}

bool GameLogicBase::IsOperationOpen() const {
    return Game::mIsReady && !mOprLocked;
}

// Besides a closed operation, a game with no status yet or one already over is refused, because
// neither is Ready or Running.
bool GameLogicBase::TryBeginOperation() {
    if (!IsOperationOpen()) return false;
    if (mGameStatus == GameStatus::Enum_Ready) SetGameStatus(GameStatus::Enum_Running);
    return mGameStatus == GameStatus::Enum_Running;
}

// Not urgent, the line slides home in a task of its own and this returns at once; urgent, its
// blocks jump to their places and the wrap-around copies are hidden within the call, even when no
// direction is given.
void GameLogicBase::UpdateSingleRowOrColumnPosition(int index, BlockMoveDirection dir, bool urgent) {
    if (!urgent) {
        StartTask(DropSingleRowOrColumn(index, dir));
        return;
    }
    const int n = mColumnCount;
    auto place = [&](int p) {
        // The block list can be empty or shorter than the board, so each cell is checked before it
        // is used.
        if (p < 0 || p >= static_cast<int>(mBlockList.size())) return;
        if (engine::GameObject* block = mBlockList[static_cast<std::size_t>(p)].get()) {
            block->rect().anchoredPosition = GetBlockStandardPositionByListIndex(p);
        }
    };
    if (n > 0 && dir != BlockMoveDirection::Enum_None) {
        const play::LineView line(n, mBlockSize.x, index, dir);
        for (int k = 0; k < n; ++k) place(line.Cell(k));
    }
    HideBackupBlockList();
}

void GameLogicBase::UpdateBlockListPositionsNow() {
    if (mColumnCount == 0 || mRowCount == 0) return;
    for (std::size_t p = 0; p < mBlockList.size(); ++p) {
        engine::GameObject* block = mBlockList[p].get();
        if (block == nullptr) continue;
        if (auto* fade = block->GetComponent<ShowSlowly>()) fade->mIsReady = true;
        block->rect().anchoredPosition = GetBlockStandardPositionByListIndex(static_cast<int>(p));
    }
}

// The status test keeps a check made after the game is over from recording the solve again;
// OnLevelFinished and ShowWinUI still run on every check that finds the board whole.
void GameLogicBase::CheckBlockStatus() {
    if (!IsBlockStatusOK()) return;
    // Before the controller clears the game's history and time.
    if (mGameStatus != GameStatus::Enum_Over) RecordSolve();
    OnLevelFinished();
    ShowWinUI(true);
}

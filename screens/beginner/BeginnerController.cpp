/*
 * Runs the three scripted tutorial levels on a 3 by 3 board. Each level passes through StartLevel,
 * which resets the game and starts CreateCurrentGame, which builds the board and starts play.
 * DisruptSlowly applies the level's fixed shuffle, locks the blocks that must not move and shows
 * the hand with its tip. When the win panel is shown it schedules the next level, and
 * OnNextLevelButtonClicked advances mCurLevelNumber and calls ReStart, which begins another round
 * or, past the last level, records the tutorial as passed and leaves the scene. The level number
 * drives the script, the hand's tip and the delay, so it must be set before StartLevel runs.
 */
#include "screens/beginner/BeginnerController.h"

#include <algorithm>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "play/BlockController.h"
#include "services/AudioManager.h"
#include "services/GameLink.h"
#include "screens/widgets/WinMoment.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/Preferences.h"
#include "shell/LanguageManager.h"
#include "shell/Verotile_UserData.h"

namespace {

using Dir = core::BlockMoveDirection;

constexpr int kSize = 3;
constexpr int kTopRow = kSize - 1;
constexpr int kRightColumn = kSize - 1;
constexpr int kScriptedOffset = kSize - 1;
constexpr int kTopRowIndex = kTopRow * kSize;                     // any cell of the top row
constexpr int kRightColumnIndex = kTopRow * kSize + kRightColumn;  // any cell of the right column
// The key under which the callback is registered, scheduled and cancelled; all of these must use
// the same string.
const std::string kNextLevel = "OnNextLevelButtonClicked";
constexpr double kNextLevelDelay = 5.0;
constexpr double kLastLevelDelay = 2.0;
constexpr const char* kTipFirstRow = "tutorial_drag_row_first";
constexpr const char* kTipRow = "tutorial_drag_row";
constexpr const char* kTipColumn = "tutorial_drag_column";

// One scripted level: its shuffle, the cells whose blocks stay movable, and the hand.
struct TutorialLevel {
    std::vector<core::Move> moves;
    std::vector<int> unlocked;  // list indices after the shuffle
    int handIndex;
    bool handIsRow;
};

// List indices run row by row as row * 3 + column, and the top row is row 2, so these are cells 6,
// 7 and 8.
const std::vector<int> kTopRowCells = {kTopRow * kSize, kTopRow * kSize + 1, kTopRow * kSize + 2};
// Cells 2, 5 and 8. Cell 8 is the corner shared with the top row, which is what ties the two steps
// of level 3 together.
const std::vector<int> kRightColumnCells = {kRightColumn, kSize + kRightColumn, 2 * kSize + kRightColumn};

// Levels are numbered from 1, so number 3 reads levels[2]; other numbers give null. The third
// script shifts the row first and the column second, so the player has to undo the column first,
// which is why only the column starts unlocked.
const TutorialLevel* LevelOf(int number) {
    static const TutorialLevel levels[] = {
        {{{kTopRowIndex, Dir::Enum_Horizontal, kScriptedOffset}}, kTopRowCells, kTopRow, true},
        {{{kRightColumnIndex, Dir::Enum_Verticle, kScriptedOffset}}, kRightColumnCells, kRightColumn, false},
        {{{kTopRowIndex, Dir::Enum_Horizontal, kScriptedOffset}, {kRightColumnIndex, Dir::Enum_Verticle, kScriptedOffset}},
         kRightColumnCells,
         kRightColumn,
         false},
    };
    return number >= 1 && number <= 3 ? &levels[number - 1] : nullptr;
}

// Null stands for both a missing object and an object without a Text, so callers simply skip the
// label.
engine::Text* TextOf(const GameLogicBase::ObjectRef& object) {
    engine::GameObject* found = object.get();
    return found != nullptr ? found->GetComponent<engine::Text>() : nullptr;
}

// The button's image shows one of two whole-button sprites of the main atlas.
void ShowSwitch(engine::World& world, GameLogicBase::ObjectRef& button, const char* name, bool on,
                const std::string& onSprite, const std::string& offSprite) {
    // The reference is the caller's member, so an object found by name is remembered and the
    // search isn't repeated on the next update.
    if (!button) button = world.Find(name);
    engine::GameObject* object = button.get();
    if (object == nullptr) return;
    Game* game = Game::Instance();
    auto* image = object->GetComponent<engine::Image>();
    if (image == nullptr || game == nullptr || !game->mMainSpriteAtlas) return;
    // If the atlas lacks the sprite, the button keeps the picture it has.
    if (auto sprite = game->mMainSpriteAtlas->GetSprite(on ? onSprite : offSprite)) image->sprite = std::move(sprite);
}

}  // namespace

// Registers the callback by name, which lets ShowWinUI schedule it and OnNextLevelButtonClicked
// cancel it.
BeginnerController::BeginnerController() : GameLogicBase(/*practiceMode=*/true) {
    RegisterInvokable(kNextLevel, [this] { OnNextLevelButtonClicked(); });
}

void BeginnerController::Awake() {
    GameLogicBase::Awake();
    if (!Game::mIsReady) return;  // the loading scene is on its way
    // Set here so that the number is in place before Start launches the first level.
    mCurLevelNumber = 1;
    mMaxLevelNumber = 3;
    if (engine::GameObject* hand = mHandPanel.get()) hand->SetActive(false);
}

void BeginnerController::Start() {
    if (!Game::mIsReady) return;
    StartTask(CreateBlockLockList());
    StartTask(StartLevel());
}

// The reset happens at once and the button pictures follow a frame later. Board building is
// started as a task of its own and not awaited, so this task ends while that one goes on.
engine::Task BeginnerController::StartLevel() {
    Init();
    co_await engine::NextFrame();
    UpdateABC123Button();
    UpdateMusicStatus();
    UpdateSoundStatus();
    StartTask(CreateCurrentGame());
}

void BeginnerController::Update() {
    if (engine::Input::GetKeyUp(engine::Key::Escape)) quit_.Press(world());
}

void BeginnerController::Init() {
    // When the base refuses the reset, nothing below is touched.
    if (!ResetForNewGame()) return;
    mLevelData.ClearCachedData();
    mTimeBegin = 0.0f;
    // Hiding the panel returns early in ShowWinUI, so this schedules no next level.
    ShowWinUI(false);
    engine::UnloadUnusedAssets();
}

engine::Task BeginnerController::CreateCurrentGame() {
    engine::Log::Info("CreateCurrentGame Begin ...");
    co_await engine::WaitUntil([] { return Game::mIsReady; });

    mColumnCount = mRowCount = kSize;
    // A block is a third of the game area's width: an area 900 across gives blocks of 300 by 300.
    // The width is read from sizeDelta, so the area needs a fixed size and not stretched anchors.
    // Without the image the blocks get size 0.
    const float width = mGameAreaImage ? mGameAreaImage->rect().sizeDelta.x : 0.0f;
    mBlockSize = {width / kSize, width / kSize};
    mLevelData.mUserMoveList.clear();

    if (engine::Text* type = TextOf(mLevelTypeText))
        type->text = LanguageManager::GetStringByKey(LanguageManager::LANGUAGE_STRING_BEGINNER);
    if (engine::Text* number = TextOf(mLevelNumberText))
        number->text = LanguageManager::GetStringByKey(LanguageManager::LANGUAGE_STRING_LEVEL) +
                       std::to_string(mCurLevelNumber);

    // Awaited, so play starts only once the board is ready.
    co_await BuildAndShuffleBoard();
    StartReadyGame();
}

engine::Task BeginnerController::DisruptSlowly() {
    co_await engine::NextFrame();
    const TutorialLevel* level = LevelOf(mCurLevelNumber);
    if (level == nullptr) {
        // With no script, the moves already in the list all count as shuffle, so UndoMove can't
        // take them back.
        mLevelData.mDisruptMoveCount = static_cast<std::int32_t>(mLevelData.mUserMoveList.size());
        UpdateBlockListPositionsNow();
        co_return;
    }
    // The shuffle must come before the locks: the unlocked cells are list positions as they stand
    // after it, and locking earlier would pick other blocks.
    ApplyDisrupt(core::LevelData{}, level->moves);
    LockAllBut(level->unlocked);
    StartHand(true, level->handIndex, level->handIsRow);
}

engine::Task BeginnerController::UpdateTimeText() {
    return RunClock(0.0f);
}

// Sets the lock on each block that has a controller, so the result doesn't depend on earlier
// locks. It goes by the block's present place in the list, not by which block it is.
void BeginnerController::LockAllBut(const std::vector<int>& unlocked) {
    for (std::size_t p = 0; p < mBlockList.size(); ++p) {
        engine::GameObject* block = mBlockList[p].get();
        auto* controller = block != nullptr ? block->GetComponent<BlockController>() : nullptr;
        if (controller == nullptr) continue;
        const bool open = std::find(unlocked.begin(), unlocked.end(), static_cast<int>(p)) != unlocked.end();
        controller->Lock(!open);
    }
}

// An index outside the list, a missing block and a block without a controller all count as not
// locked.
bool BeginnerController::IsLockedAt(int listIndex) const {
    if (listIndex < 0 || listIndex >= static_cast<int>(mBlockList.size())) return false;
    const engine::GameObject* block = mBlockList[static_cast<std::size_t>(listIndex)].get();
    const auto* controller = block != nullptr ? block->GetComponent<BlockController>() : nullptr;
    return controller != nullptr && controller->mIsLocked;
}

// Adds the two steps of level 3 to the base check: the right column first, then the top row. The
// base runs first because it may end the game, and then no hand or lock should change.
void BeginnerController::CheckBlockStatus() {
    GameLogicBase::CheckBlockStatus();
    if (mGameStatus == GameStatus::Enum_Over || mCurLevelNumber != 3) return;

    // The right column below the top row: once it is home, the row takes over.
    const int n = mColumnCount;
    std::vector<int> column;
    // Gives cells 2 and 5 on this board. The corner, cell 8, is left out because it also belongs
    // to the top row, which is still shifted when the column has been put right.
    for (int row = 0; row < n - 1; ++row) column.push_back(row * n + n - 1);
    bool anyLocked = false;
    bool home = true;
    // A locked block here means the row step has already begun. Locks belong to blocks, and two
    // locked blocks in a column of three cells leave at least one at cell 2 or 5 even after an
    // undo shifts them, so the test still notices it.
    for (int p : column) {
        anyLocked = anyLocked || IsLockedAt(p);
        home = home && HomeAt(p) == p;
    }
    if (anyLocked) {
        // Undoing the column move after the switch would leave both lines locked for
        // good; go back to the column step instead.
        if (!home) {
            LockAllBut(kRightColumnCells);
            StartHand(true, n - 1, false);
        }
        // With the column still home, the row step is under way and its hand is already showing;
        // going on would restart the fade at each check.
        return;
    }
    if (!home) return;
    for (int p : column) {
        if (auto* c = mBlockList[static_cast<std::size_t>(p)]->GetComponent<BlockController>()) c->Lock(true);
    }
    // Opens cells 6 and 7. Cell 8 was never locked in the column step, so the whole top row can
    // now move.
    for (int col = 0; col < n - 1; ++col) {
        engine::GameObject* block = mBlockList[static_cast<std::size_t>((n - 1) * n + col)].get();
        if (auto* c = block != nullptr ? block->GetComponent<BlockController>() : nullptr) c->Lock(false);
    }
    StartHand(true, n - 1, true);
}

// Changes the hand and the tip together. The index is a row when is_row is true and a column
// otherwise. The tip changes at once, while the hand's task first waits a frame.
void BeginnerController::StartHand(bool visible, int row_or_column_index, bool is_row) {
    // A new hand replaces a fade still running, so the two never add up.
    StopTask(handTask_);
    handTask_ = StartTask(ShowHandPanel(visible, row_or_column_index, is_row));
    if (engine::Text* tip = TextOf(mTipText)) {
        const char* key = !is_row ? kTipColumn : mCurLevelNumber == 1 ? kTipFirstRow : kTipRow;
        tip->text = visible ? LanguageManager::GetStringByKey(key) : std::string();
    }
}

engine::Task BeginnerController::ShowHandPanel(bool visible, int row_or_column_index, bool is_row) {
    co_await engine::NextFrame();
    engine::GameObject* panel = mHandPanel.get();
    if (panel == nullptr) co_return;
    panel->SetActive(visible);
    // The fade lasts several frames, during which an image may be destroyed, so weak handles are
    // kept and checked before each use.
    std::vector<engine::Ref<engine::Image>> images;
    for (engine::Image* image : panel->GetComponentsInChildren<engine::Image>()) {
        image->color.a = 0.0f;
        images.emplace_back(image);
    }
    // Hiding stops here, after the alphas have been zeroed, so no position or fade is worked out.
    if (!visible) co_return;

    engine::RectTransform& rect = panel->rect();
    // One picture serves both directions: for a row only its y matters and it lies flat; for a
    // column only its x matters and it is turned a quarter.
    if (is_row) {
        rect.anchoredPosition = {0.0f, GetBlockStandardPosition(0, row_or_column_index, false).y};
        rect.rotationZ = 0.0f;
    } else {
        rect.anchoredPosition = {GetBlockStandardPosition(row_or_column_index, 0, false).x, 0.0f};
        rect.rotationZ = -90.0f;
    }

    // The first image is the backdrop, which only goes to half alpha.
    const int frames = shell::AnimationFrames(GameConstValue::BlockShowFrames);
    // With 10 frames the step is 0.1, so the backdrop gains 0.05 a frame and the other images 0.1.
    const float step = frames > 0 ? 1.0f / static_cast<float>(frames) : 1.0f;
    const auto each = [&](auto&& apply) {
        for (std::size_t i = 0; i < images.size(); ++i) {
            if (engine::Image* image = images[i].get()) apply(*image, i == 0 ? 0.5f : 1.0f);
        }
    };
    for (int f = 0; frames > 0 && f <= frames; ++f) {
        each([&](engine::Image& image, float full) { image.color.a += step * full; });
        co_await engine::NextFrame();
    }
    // With no animation frames the loop is skipped, and this pass alone brings the images to full
    // strength. Otherwise it makes up what rounding left short.
    each([](engine::Image& image, float full) {
        if (image.color.a < full) image.color.a = full;
    });
}

engine::Task BeginnerController::CreateBlockLockList() {
    co_await engine::NextFrame();
    // Started from Start and not from ReStart, so the list outlives a level change; an existing
    // one is kept.
    if (!mBlockLockList) mBlockLockList.emplace();
}

void BeginnerController::OnLevelFinished() {
    SetGameStatus(GameStatus::Enum_Over);
    // The results go into mWinInfo before the level data is cleared, because ShowWinUI reads them
    // from there.
    mWinInfo.mLevel = mCurLevelNumber;
    mWinInfo.mMoves = PlayerMoveCount();
    mWinInfo.mTimeCost = static_cast<float>(world().time().time()) - mTimeBegin;
    mLevelData.ClearCachedData();
}

void BeginnerController::ShowWinUI(bool visible) {
    engine::GameObject* panel = mWinPanel.get();
    if (panel == nullptr) return;
    WinMoment::Show(*this, visible);
    if (!visible) return;
    // The guide goes with the grid: nothing is left to drag.
    StartHand(false, 0, true);

    using LM = LanguageManager;
    if (engine::Text* level = TextOf(mWinPanelLevelText)) {
        level->text = LM::GetStringByKey(LM::LANGUAGE_STRING_BEGINNER) + "    " +
                      LM::GetStringByKey(LM::LANGUAGE_STRING_LEVEL) + std::to_string(mCurLevelNumber);
    }
    if (engine::Text* moves = TextOf(mWinPanelMoveText))
        moves->text = LM::GetStringByKey(LM::LANGUAGE_STRING_MOVES) + std::to_string(mWinInfo.mMoves);
    if (engine::Text* time = TextOf(mWinPanelTimeText))
        time->text = LM::GetStringByKey(LM::LANGUAGE_STRING_TIME_USED) +
                     GetTimeStringFromValue(mWinInfo.mTimeCost, false);
    // The wait is 5.0 after levels 1 and 2 and 2.0 after level 3, where the next step leaves the
    // tutorial.
    Invoke(kNextLevel, mCurLevelNumber < mMaxLevelNumber ? kNextLevelDelay : kLastLevelDelay);
}

void BeginnerController::OnNextLevelButtonClicked() {
    // A press may come before the scheduled call. Cancelling that call keeps the level from
    // advancing twice, which would skip one.
    if (IsInvoking(kNextLevel)) CancelInvoke(kNextLevel);
    ++mCurLevelNumber;
    ReStart();
}

// Starts whichever level mCurLevelNumber names, so the caller changes the number first. After
// level 3 it is 4, above the maximum of 3, and the tutorial ends.
void BeginnerController::ReStart() {
    if (mCurLevelNumber > mMaxLevelNumber) {
        Verotile_UserData::SetBeginnerPassed(true);
        // Home lists the levels: the loading screen stands in until their thumbnails are there.
        world().LoadScene(Game::HasLevelCatalogue() ? GameConstValue::SceneNameHome : GameConstValue::SceneNameLoading);
        return;
    }
    // Tasks stop before the board is cleared, so no build or hand fade from the old level carries
    // on over the new one.
    StopAllTasks();
    ClearBoard();
    if (engine::GameObject* hand = mHandPanel.get()) hand->SetActive(false);
    StartTask(StartLevel());
}

// The shuffle moves sit at the front of the same list as the player's. In level 3, with 2 shuffle
// moves, a list of 3 can be undone once and a list of 2 not at all.
void BeginnerController::UndoMove() {
    if (static_cast<int>(mLevelData.mUserMoveList.size()) > mLevelData.mDisruptMoveCount) GameLogicBase::UndoMove();
}

void BeginnerController::OnMusicButtonClicked() {
    // The stored status changes first, since the picture is then chosen from it.
    Verotile_UserData::SetMusicStatus(!Verotile_UserData::mMusicStatus, true);
    UpdateMusicStatus();
}

void BeginnerController::OnSoundButtonClicked() {
    Verotile_UserData::SetSoundStatus(!Verotile_UserData::mSoundStatus, true);
    UpdateSoundStatus();
}

void BeginnerController::UpdateMusicStatus() {
    ShowSwitch(world(), mMusicButton, "MusicButton", Verotile_UserData::mMusicStatus, GameConstValue::SpriteNameMusicOn,
               GameConstValue::SpriteNameMusicOff);
}

void BeginnerController::UpdateSoundStatus() {
    ShowSwitch(world(), mSoundButton, "SoundButton", Verotile_UserData::mSoundStatus, GameConstValue::SpriteNameSoundOn,
               GameConstValue::SpriteNameSoundOff);
}

/*
 * Runs a campaign level from loading to the win card and on to the next level. StartLevel prepares
 * the screen and starts CreateCurrentGame, which builds the board, has DisruptSlowly resume or
 * shuffle it, and then starts the clock and the video button's poll. The level's type and number
 * live in Game and also name the saved file, so a board has to be saved before they change.
 * mGameStatus decides what is allowed: a board is written on leaving only while it is running, and
 * a restart is refused while there is no status yet. OnLevelFinished must run before
 * ShowWinUI(true), which reads the results it stores.
 */
#include "screens/main/MainController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/base/ParseNumber.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/assets/AssetBundle.h"
#include "engine/platform/Platform.h"
#include "engine/scene/BindOperation.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "services/AdsController.h"
#include "services/AndroidTool.h"
#include "services/AudioManager.h"
#include "services/GameLink.h"
#include "screens/widgets/WinMoment.h"
#include "screens/widgets/StarRow.h"
#include "screens/main/ShortestKnown.h"
#include "shell/FormatText.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/LastPlayed.h"
#include "shell/LevelStars.h"
#include "shell/LanguageManager.h"
#include "shell/SolveLog.h"
#include "shell/StoredFile.h"
#include "shell/StoredRecords.h"
#include "shell/Verotile_UserData.h"

namespace {

engine::Text* TextOf(const GameLogicBase::ObjectRef& object) {
    engine::GameObject* found = object.get();
    return found != nullptr ? found->GetComponent<engine::Text>() : nullptr;
}

// An unset reference, or an object without a Text, is passed over, so a scene may leave out a
// label without stopping the others from being filled.
void SetText(const GameLogicBase::ObjectRef& object, const std::string& text) {
    if (engine::Text* label = TextOf(object)) label->text = text;
}

std::string Key(const std::string& key) { return LanguageManager::GetStringByKey(key); }

AdsController* Ads() {
    Game* game = Game::Instance();
    return game != nullptr ? game->mAdsController.get() : nullptr;
}

// A time read from a file that is no play time (negative, not a number) counts as none.
float StoredTime(float value, const char* field) {
    // Infinity fails this test as well. 0 passes unchanged, while -1.5 is logged and read as 0.
    if (std::isfinite(value) && value >= 0.0f) return value;
    engine::Log::Error(std::string("saved level: ") + field + " " + std::to_string(value) + " read as 0");
    return 0.0f;
}

// 0 or less stands for no record yet and shows the word for none instead of a number.
std::string BestMovesText(int best) {
    return Key(LanguageManager::LANGUAGE_STRING_MOVES_BEST) +
           (best > 0 ? std::to_string(best) : Key(LanguageManager::LANGUAGE_STRING_NONE));
}

// A first time of 0.1 s or less is never a record, so it reads as none.
std::string BestTimeText(float best) {
    return Key(LanguageManager::LANGUAGE_STRING_TIME_BEST) +
           (best > 0.1f ? GameLogicBase::GetTimeStringFromValue(best, false) : Key(LanguageManager::LANGUAGE_STRING_NONE));
}

// Whether level `number` of the size counts as finished; every level of a size without a
// progress list does.
bool IsFinished(core::LevelType type, int number) {
    const std::optional<std::vector<int>>* list = Game::LevelStatusList(type);
    if (list == nullptr) return true;
    // The size has a progress list but it holds no value, so none of its levels counts as
    // finished.
    if (!*list) return false;
    return std::find((*list)->begin(), (*list)->end(), number) != (*list)->end();
}

}  // namespace

MainController::MainController() : GameLogicBase(/*practiceMode=*/false) {}

void MainController::BindOperations(engine::World& world) {
    GameLogicBase::BindOperations(world);
    using engine::BindOperation;
    const std::string name = "MainController";
    BindOperation<MainController>(world, name, "NextLevel", &MainController::NextLevel);
    BindOperation<MainController>(world, name, "OnHintButtonClicked", &MainController::OnHintButtonClicked);
    BindOperation<MainController>(world, name, "OnVideoButtonClicked", &MainController::OnVideoButtonClicked);
    BindOperation<MainController>(world, name, "OnResetLevelButtonClicked",
                                  &MainController::OnResetLevelButtonClicked);
    BindOperation<MainController>(world, name, "OnResetLevelDialogOKClicked",
                                  &MainController::OnResetLevelDialogOKClicked);
    BindOperation<MainController>(world, name, "ShowResetPanel", &MainController::ShowResetPanel);
    BindOperation<MainController>(world, name, "OnBackButtonClicked", &MainController::OnBackButtonClicked);
    BindOperation<MainController>(world, name, "Disrupt", &MainController::Disrupt);
}

// Built from Game's current type and number at the moment of the call. A save made after the
// number has moved on would land in the next level's file.
std::string MainController::SavedLevelPath() {
    const std::string folder = engine::JoinPath(engine::DataFolder::Path(), GetLevelTypeString(Game::mCurrentLevelType));
    return engine::JoinPath(folder, std::to_string(Game::mCurrentLevelNumber));
}

void MainController::Awake() {
    GameLogicBase::Awake();
    ShowWinUI(false);
    ShowResetPanel(false);
}

void MainController::Start() {
    StartTask(StartLevel());
}

engine::Task MainController::StartLevel() {
    Game::Instance();
    co_await engine::WaitUntil([] { return Game::mIsReady; });
    Init();
    // With no level chosen, play starts at 3x3, level 1, so that the board size and the file path
    // are valid.
    if (Game::mCurrentLevelType == core::LevelType::Enum_None) {
        Game::mCurrentLevelType = core::LevelType::Enum_3x3;
        Game::mCurrentLevelNumber = 1;
    }
    mLevelCount = Game::mLevelCount;
    UpdateABC123Button();
    UpdateHintInfo();
    UpdateVideoInfo();
    // Started as a task of its own rather than awaited. ReStart ends it along with the others
    // through StopAllTasks.
    StartTask(CreateCurrentGame());
}

void MainController::Init() {
    // When the base refuses the reset, the history, the times and the panels are left as they are.
    if (!ResetForNewGame()) return;
    mLevelData.mUserMoveList.clear();
    mLevelData.mTimeSaved = 0.0f;
    mTimeBegin = 0.0f;
    ShowWinUI(false);
    ShowResetPanel(false);
    engine::UnloadUnusedAssets();
}

engine::Task MainController::CreateCurrentGame() {
    engine::Log::Info("CreateCurrentGame Begin ...");
    co_await engine::WaitUntil([] { return Game::mIsReady; });

    // The level type's numeric value is the side of the board, so 3x3 gives n = 3 and nine blocks.
    const int n = static_cast<int>(Game::mCurrentLevelType);
    mColumnCount = mRowCount = n;
    const float width = mGameAreaImage ? mGameAreaImage->rect().sizeDelta.x : 0.0f;
    // Blocks share the width of the play area evenly: 900 across with n = 3 gives 300 each. A type
    // of 0 gets a zero size instead of a division by zero.
    mBlockSize = n > 0 ? engine::Vector2{width / static_cast<float>(n), width / static_cast<float>(n)}
                       : engine::Vector2{};
    mLevelData.mUserMoveList.clear();
    SetText(mLevelTypeText, std::to_string(n) + "x" + std::to_string(n));
    SetText(mLevelNumberText, Key(LanguageManager::LANGUAGE_STRING_LEVEL) + std::to_string(Game::mCurrentLevelNumber));

    co_await CreateBlockList();
    if (n <= 0 || static_cast<int>(mBlockList.size()) != n * n) {
        // Without a whole board there is nothing to shuffle, and an empty board would count
        // as won: the level stays closed, and its saved file untouched.
        engine::Log::Error("CreateCurrentGame: level " + std::to_string(Game::mCurrentLevelNumber) + " of " +
                           GetLevelTypeString(Game::mCurrentLevelType) + " has no board; it is not played");
        // Over rather than None: ReStart and the back button return early at None and would be
        // dead here, while SaveRunningLevel asks for Running and so writes nothing.
        mGameStatus = GameStatus::Enum_Over;
        co_return;
    }
    co_await CreateBackUpBlockList();
    co_await Create123ABC();
    // Has to finish before the lines below: it fills mLevelData, which the search for the shortest
    // solution is given, and mTimeSavedFromFile, from which the clock starts.
    co_await DisruptSlowly();
    shortest_.Start(*this, n, mLevelData, shortestInSlices_);
    shell::StoreLastPlayed({n, Game::mCurrentLevelNumber});

    // Set before the video poll is started, because that loop ends at once in any state but Ready
    // or Running.
    mGameStatus = GameStatus::Enum_Ready;
    BeginReplay();
    engine::Log::Info("CreateCurrentGame Finished ...");
    UpdateMoveText();
    UpdateBestRecord();
    StartTask(UpdateTimeText());
    StartTask(UpdateVideoButton());
    CheckBlockStatus();
}

// Puts the board into its starting position. A stored history that is complete enough is replayed
// move by move; otherwise the level number seeds a fresh shuffle, which keeps the best figures of
// a readable file and is saved at once.
engine::Task MainController::DisruptSlowly() {
    co_await engine::NextFrame();
    mLevelData = core::LevelData{};
    const int n = mColumnCount;
    const std::string path = SavedLevelPath();

    core::LevelData record;
    // Cleared before the load, so a level without a readable file starts its clock at 0 and not at
    // the previous level's time.
    mTimeSavedFromFile = 0.0f;
    auto stored = shell::LoadStoredFile(path, shell::DecodeLevelData);
    if (stored.status == shell::StoredFileStatus::Loaded) {
        record = std::move(*stored.value);
        record.mTimeSaved = StoredTime(record.mTimeSaved, "time");
        record.mBestTime = StoredTime(record.mBestTime, "best time");
        mTimeSavedFromFile = record.mTimeSaved;
        // A history is resumed when its shuffle count is exactly n * n and it holds at least that
        // many moves. On 3x3, 14 moves with a count of 9 are resumed; 8 moves, or an emptied list,
        // lead to a fresh shuffle.
        if (static_cast<int>(record.mUserMoveList.size()) >= n * n && record.mDisruptMoveCount == n * n) {
            // Resume: the stored history, count, time and records exactly as they were.
            mLevelData = std::move(record);
            ContinueCounts(shell::LoadLevelCounts(n, Game::mCurrentLevelNumber));
            // The moves are applied in stored order to the newly created blocks. The loop walks
            // the history itself, so a move made here must not add to that list.
            for (const core::Move& move : mLevelData.mUserMoveList) {
                Move(move.mIndex, move.mDir, move.mOffset, MoveOprerationType::Enum_None, true);
            }
            UpdateBlockListPositionsNow();
            // Leaves before the shuffle and its save, so the resumed board is not shuffled over
            // and the file stays as it was read.
            co_return;
        }
        // The history is dropped but the rest of the record goes on into ApplyDisrupt, so the best
        // moves and time outlive the new shuffle.
        record.mUserMoveList.clear();
    } else if (stored.status != shell::StoredFileStatus::Missing) {
        // A missing file is the ordinary first opening and is not logged. Here the file exists but
        // failed to load, and since the record is still blank the level starts without best
        // figures.
        engine::Log::Error("saved level " + path + " cannot be read; level " +
                           std::to_string(Game::mCurrentLevelNumber) + " starts from its first shuffle");
    }
    // A fresh shuffle seeded with the level number, so a level always starts from the same board.
    ApplyDisrupt(std::move(record), DrawRandomDisrupt(Game::mCurrentLevelNumber));
    SaveLevel(mLevelData);
}

// Writes two things that belong together, the level data and the counts for the same size and
// number. DisruptSlowly reads both back when it resumes, so a save that skipped one would pair a
// board with the counts of another moment.
void MainController::SaveLevel(const core::LevelData& data) {
    shell::SaveStoredFile(SavedLevelPath(), shell::EncodeLevelData(data));
    // A fresh shuffle is saved at once, so a later opening never continues old counts.
    shell::StoreLevelCounts(static_cast<int>(Game::mCurrentLevelType), Game::mCurrentLevelNumber, CountsSoFar());
}

// Brings the play time up to date and saves, if the level is running. A board that is still Ready
// has had no play to add. With 40 s from the file, a start at 100 and the world clock at 112.5,
// the time written is 40 + 12.5 = 52.5 s.
void MainController::SaveRunningLevel() {
    if (mGameStatus != GameStatus::Enum_Running) return;
    // The clock refreshes ten times a second; the file gets the time of this moment.
    mLevelData.mTimeSaved = mTimeSavedFromFile + (static_cast<float>(world().time().time()) - mTimeBegin);
    SaveLevel(mLevelData);
}

// The clock goes on from the stored time, so DisruptSlowly must have set it first.
engine::Task MainController::UpdateTimeText() {
    return RunClock(mTimeSavedFromFile);
}

void MainController::UpdateBestRecord() {
    SetText(mBestMoveText, BestMovesText(mLevelData.mBestMoves));
    SetText(mBestTimeText, BestTimeText(mLevelData.mBestTime));
}

void MainController::OnHintButtonClicked() {
    // The toast is kept to a level in play. In other states the press goes on to Hint even with no
    // hints left.
    const bool inPlay = mGameStatus == GameStatus::Enum_Ready || mGameStatus == GameStatus::Enum_Running;
    if (inPlay && Verotile_UserData::mUserCoins <= 0) {
        // The way to more hints, rather than a press that silently does nothing.
        AndroidTool::ToastUserMessage(Key("no_hints_left"), false);
        return;
    }
    Hint();
}

void MainController::UpdateHintInfo() {
    // An undo costs a hint while any remain.
    if (engine::GameObject* cost = mUndoButton ? mUndoButton->FindChild("CostBadge") : nullptr)
        cost->SetActive(Verotile_UserData::mUserCoins > 0);
    engine::GameObject* button = mHintButton.get();
    engine::Text* label = button != nullptr ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (label == nullptr) return;
    const int hints_new = Verotile_UserData::mUserCoins;
    // The label's own text serves as the old count. Text that is not a number, as before the first
    // update, fails to parse and is simply replaced.
    const engine::Result<int> hints_old = engine::ParseInt<int>(label->text);
    // A count already under way gives way to the newer one.
    StopTask(hintCountTask_);
    // A change of one is shown at once, 5 to 6 for example, while 5 to 15 is counted through in
    // steps.
    if (hints_old && *hints_old >= 0 && std::abs(*hints_old - hints_new) > 1) {
        hintCountTask_ = StartTask(UpdateHintInfoSlowly(*hints_old, hints_new));
    } else {
        label->text = std::to_string(hints_new);
    }
}

engine::Task MainController::UpdateHintInfoSlowly(int hints_old, int hints_new) {
    // The label is looked up again for each step, since the button may have gone while the task
    // was waiting.
    const auto show = [this](int value) {
        engine::GameObject* button = mHintButton.get();
        engine::Text* label = button != nullptr ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
        if (label != nullptr) label->text = std::to_string(value);
    };
    const int a = std::abs(hints_new - hints_old);
    // Equal counts leave here, because a is a divisor below.
    if (a == 0) {
        show(hints_new);
        co_return;
    }
    const int frames = std::min(a, GameConstValue::UpdateHintsFrames);
    // Whole-number division can leave a remainder. If UpdateHintsFrames were 10, going from 5 to
    // 30 would give a = 25 and steps of 2, shown as 7, 9 and so on up to 25; the line after the
    // loop then shows 30. Going down from 12 to 9 gives three steps of 1 with sign -1.
    const int delta = a / frames;
    const int sign = (hints_new - hints_old) / a;
    int cur = hints_old;
    for (int i = 1; i <= frames; ++i) {
        cur = hints_old + delta * sign * i;
        show(cur);
        // There are at most UpdateHintsFrames steps of this length, so the waits add up to no more
        // than a second.
        co_await engine::WaitSeconds(1.0 / GameConstValue::UpdateHintsFrames);
    }
    if (cur != hints_new) show(hints_new);
}

void MainController::UpdateVideoInfo() {
    engine::GameObject* button = mWatchVideoButton.get();
    engine::Text* label = button != nullptr ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (label == nullptr) return;
    label->text = FormatText(Key(LanguageManager::LANGUAGE_STRING_GET_HINTS),
                             {std::to_string(GameConstValue::RewardHintsPerVideo)});
}

// Asks once a second whether a rewarded ad is ready and enables the button to match. It ends by
// itself when the level is no longer in play.
engine::Task MainController::UpdateVideoButton() {
    engine::GameObject* object = mWatchVideoButton.get();
    if (object == nullptr || object->GetComponent<engine::Button>() == nullptr) co_return;
    while (mGameStatus == GameStatus::Enum_Ready || mGameStatus == GameStatus::Enum_Running) {
        // Fetched anew on each round, because the button may have been destroyed during the wait.
        engine::GameObject* still = mWatchVideoButton.get();
        auto* button = still != nullptr ? still->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr) co_return;
        AdsController* ads = Ads();
        button->interactable = ads != nullptr && ads->IsRewardedAdReady();
        co_await engine::WaitSeconds(1.0);
    }
}

void MainController::OnVideoButtonClicked() {
    AdsController* ads = Ads();
    // Readiness is asked again because the button's state can be up to a second old.
    if (ads != nullptr && ads->IsRewardedAdReady()) ads->ShowRewardedAd();
}

// Settles a win in an order that matters: first whether it is the first, then records and bonus,
// then stars, and last the cleared and saved level data. ShowWinUI later reads what is stored
// here.
void MainController::OnLevelFinished() {
    mGameStatus = GameStatus::Enum_Over;
    // Must come before AddFinishedLevel, after which the level would count as finished. For a size
    // without a progress list it is false on each win.
    firstWin_ = !IsFinished(Game::mCurrentLevelType, Game::mCurrentLevelNumber);
    Game::AddFinishedLevel(Game::mCurrentLevelType, Game::mCurrentLevelNumber);

    mWinInfo = core::WinInfo{};
    mWinInfo.mLevel = Game::mCurrentLevelNumber;
    mWinInfo.mMoves = PlayerMoveCount();
    mWinInfo.mTimeCost = mLevelData.mTimeSaved;
    mWinInfo.mBonus = GameConstValue::BonusHintsFinishLevel;
    // Read before Bonus is called and again after it, so the card can show the hint count on both
    // sides of the reward.
    mWinInfo.mMyHintsLastSaved = Verotile_UserData::mUserCoins;

    mWinInfo.mMoveNewRecord = mLevelData.TrySetBestMoves(mWinInfo.mMoves);
    if (mWinInfo.mMoveNewRecord) mWinInfo.mBonus += GameConstValue::BonusHintsMoveNewRecord;
    mWinInfo.mTimeNewRecord = mLevelData.TrySetBestTime(mWinInfo.mTimeCost);
    if (mWinInfo.mTimeNewRecord) mWinInfo.mBonus += GameConstValue::BonusHintsTimeNewRecord;

    // The cap applies to the sum. If a win and the two records gave 2 each and the cap were 5, the
    // 6 would become 5. Bonus's return value then replaces the amount, so the card reports what it
    // returned.
    mWinInfo.mBonus = std::min(mWinInfo.mBonus, GameConstValue::BonusHintsMax);
    mWinInfo.mBonus = Verotile_UserData::Bonus(mWinInfo.mBonus);
    mWinInfo.mMyHintsNow = Verotile_UserData::mUserCoins;

    const int size = static_cast<int>(Game::mCurrentLevelType);
    // The stars weigh the moves against the shortest solution the search holds at this moment, and
    // whether a hint was used.
    mStarsEarned = shell::StarsForWin(mWinInfo.mMoves, shortest_.moves(), CountsSoFar().hints > 0);
    shell::KeepLevelStars(size, Game::mCurrentLevelNumber, mStarsEarned);

    // The records stay; the next opening starts a fresh shuffle.
    mLevelData.ClearCachedData();
    SaveLevel(mLevelData);
}

std::optional<GameLogicBase::SolveSource> MainController::SolveSourceOfLevel() const {
    return SolveSource{shell::SolveMode::Campaign, shell::BuiltInPictureId(Game::mCurrentLevelNumber)};
}

void MainController::ShowWinUI(bool visible) {
    engine::GameObject* panel = mWinPanel.get();
    if (panel == nullptr) return;
    WinMoment::Show(*this, visible);
    // Hiding stops here; the texts below need the results of a win, which do not exist when Awake
    // and Init hide the panel.
    if (!visible) return;

    // The board's record chips behind the card show the records as they now stand.
    UpdateBestRecord();
    SetText(mWinPanelLevelText, Key(LanguageManager::LANGUAGE_STRING_LEVEL) + std::to_string(mWinInfo.mLevel) +
                                    (firstWin_ ? "  ·  " + Key("first_win") : std::string()));
    SetText(mWinPanelMoveText, Key(LanguageManager::LANGUAGE_STRING_MOVES) + std::to_string(mWinInfo.mMoves));
    SetText(mWinPanelBestMoveText, BestMovesText(mLevelData.mBestMoves));
    SetText(mWinPanelTimeText,
            Key(LanguageManager::LANGUAGE_STRING_TIME_USED) + GetTimeStringFromValue(mWinInfo.mTimeCost, false));
    SetText(mWinPanelBestTimeText, BestTimeText(mLevelData.mBestTime));
    // Set on each win, not just on a record, so a mark left over from an earlier win goes off
    // again.
    if (engine::GameObject* mark = mWinPanelMoveNewRecordImage.get()) mark->SetActive(mWinInfo.mMoveNewRecord);
    if (engine::GameObject* mark = mWinPanelTimeNewRecordImage.get()) mark->SetActive(mWinInfo.mTimeNewRecord);
    ShowStars();
    SetText(mWinPanelBonusText, FormatText(Key("bonus_sentence"), {std::to_string(mWinInfo.mBonus),
                                                                   std::to_string(mWinInfo.mMyHintsNow)}));
    SetText(mWinPanelMyHintsText,
            FormatText(Key(LanguageManager::LANGUAGE_STRING_HINTS),
                       {std::to_string(mWinInfo.mMyHintsLastSaved), std::to_string(mWinInfo.mBonus),
                        std::to_string(mWinInfo.mMyHintsNow)}));

    ScheduleInterstitialAd();
}

void MainController::ShowStars() {
    engine::GameObject* panel = mWinPanel ? mWinPanel->FindChild("Panel") : nullptr;
    engine::GameObject* row = panel != nullptr ? panel->FindChild("Stars") : nullptr;
    auto* fill = row != nullptr ? row->GetComponent<StarRowFill>() : nullptr;
    if (fill != nullptr) {
        const engine::Ref<MainController> self(this);
        // The condition holds a reference and answers true once the controller is gone, so nothing
        // is left waiting for a card that no longer exists.
        fill->Play(mStarsEarned, [self] { return !self || WinMoment::Settled(*self); });
    }
    SetText(panel != nullptr ? panel->FindChild("ShortestText") : nullptr,
            FormatText(Key("shortest_known"), {std::to_string(shortest_.moves())}));
}

void MainController::NextLevel() {
    if (!IsOperationOpen()) return;
    const int candidate = Game::mCurrentLevelNumber + 1;
    int next = candidate;
    // Looks for the first unfinished level after this one. On level 4 of 10 with 5 and 6 finished,
    // it takes 7; with 5 to 10 all finished, it stays at 5. Earlier unfinished levels are not
    // considered.
    for (int number = candidate; number <= mLevelCount; ++number) {
        if (!IsFinished(Game::mCurrentLevelType, number)) {
            next = number;
            break;
        }
    }
    // Past the last level there is nothing to open, so the player returns to the home screen.
    if (next > Game::mLevelCount) {
        OnBackButtonClicked();
        return;
    }
    Game::mCurrentLevelNumber = next;
    ReStart();
}

// Rebuilds the board from the saved file without saving first, so a caller that wants the present
// state kept must write it beforehand. StartLevel is started after StopAllTasks, which would
// otherwise stop it too.
void MainController::ReStart() {
    if (mGameStatus == GameStatus::Enum_None) return;
    // The old level's clock, video poll and any playback end with it.
    StopAllTasks();
    ClearBoard();
    StartTask(StartLevel());
}

void MainController::Disrupt() {
    ReStart();
}

void MainController::ShowResetPanel(bool visible) {
    if (engine::GameObject* panel = mResetPanel.get()) panel->SetActive(visible);
}

void MainController::OnResetLevelButtonClicked() {
    ShowResetPanel(true);
}

void MainController::OnResetLevelDialogOKClicked() {
    mLevelData.ClearCachedData();
    // The cleared data has to reach the file before the restart, because DisruptSlowly reads from
    // there and would resume the old history.
    SaveLevel(mLevelData);
    ReStart();
}

void MainController::OpenHome() {
    world().LoadScene(GameConstValue::SceneNameHome);
}

void MainController::OnBackButtonClicked() {
    if (mGameStatus == GameStatus::Enum_None) return;
    SaveRunningLevel();
    OpenHome();
}

void MainController::Update() {
    // Unlike the back button, Escape also leaves while the status is None; SaveRunningLevel does
    // its own check and writes just a running board.
    if (engine::Input::GetKeyUp(engine::Key::Escape)) {
        SaveRunningLevel();
        OpenHome();
        return;
    }
    Game* game = Game::Instance();
    if (game != nullptr && game->mNeedingUpdateHintInfo) {
        // Lowered as the request is taken up, so one request refreshes the count once and
        // NeedsNextFrame stops asking for frames.
        game->mNeedingUpdateHintInfo = false;
        UpdateHintInfo();
    }
}

bool MainController::NeedsNextFrame() const {
    const Game* game = Game::Instance();
    return game != nullptr && game->mNeedingUpdateHintInfo;
}

// Saves on the way out, since the system may end a paused app without further notice, and
// refreshes the hint count on return.
void MainController::OnApplicationPause(bool paused) {
    if (paused) {
        SaveRunningLevel();
    } else {
        UpdateHintInfo();
    }
}

void MainController::OnDestroy() {
    mImageTextureWithABC123.reset();
    mImageTextureWithoutABC123.reset();
}

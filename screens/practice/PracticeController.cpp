// The practice game: set-up, start and restart, the map size, the shuffle, the clock,
// the win and the solver self-test.
#include "screens/practice/PracticeController.h"

#include <algorithm>
#include <string>

#include "core/RandomShuffle.h"
#include "core/TimeString.h"
#include "engine/assets/AssetBundle.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/BindOperation.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "screens/practice/SelfTest.h"
#include "services/AndroidTool.h"
#include "services/AudioManager.h"
#include "services/GameLink.h"
#include "services/MoreApps.h"
#include "screens/widgets/StarRow.h"
#include "screens/widgets/WinMoment.h"
#include "shell/DailyResults.h"
#include "shell/DailyShare.h"
#include "shell/FormatText.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/LanguageManager.h"
#include "shell/LevelStars.h"
#include "shell/LocalDate.h"
#include "shell/SolveLog.h"
#include "shell/SolveStats.h"
#include "shell/Verotile_UserData.h"

namespace {

// ReStart compares this with the seed before StartGame counts up. After seed 1000 the test 1000 <
// 1000 is false and seed 1001 is played; after that 1000 < 1001 ends the run.
constexpr std::int32_t kSelfTestSeeds = 1000;
// A stored seed this low starts the self-test over from the first seed.
constexpr std::int32_t kRestartSeedAtOrBelow = 4;

// Null covers both an object that is gone and one without a text, so callers need a single check
// and a scene may leave a label out.
engine::Text* TextOf(const GameLogicBase::ObjectRef& object) {
    engine::GameObject* found = object.get();
    return found != nullptr ? found->GetComponent<engine::Text>() : nullptr;
}

std::string SizeText(int n) {
    return std::to_string(n) + "x" + std::to_string(n);
}

}  // namespace

// CheckBlockStatus starts this by the name "Hint" through Invoke, so the two strings must agree.
// The mode is read when the call fires, and a mode changed in between counts.
PracticeController::PracticeController() : GameLogicBase(/*practiceMode=*/true) {
    // The self-test's hints play the strategy the player chose.
    RegisterInvokable("Hint", [this] { HintWith(mHintMode); });
}

// Adds this screen's operations to those of the base class. Each is bound under a text name that
// is separate from the method pointer, so renaming a method does not rename its operation.
void PracticeController::BindOperations(engine::World& world) {
    GameLogicBase::BindOperations(world);
    using engine::BindOperation;
    const std::string name = "PracticeController";
    BindOperation<PracticeController>(world, name, "AddMapSize", &PracticeController::AddMapSize);
    BindOperation<PracticeController>(world, name, "MinusMapSize", &PracticeController::MinusMapSize);
    BindOperation<PracticeController>(world, name, "TestHintBug", &PracticeController::TestHintBug);
    BindOperation<PracticeController>(world, name, "OnHintButtonClicked", &PracticeController::OnHintButtonClicked);
    BindOperation<PracticeController>(world, name, "OnHintModeButtonClicked",
                                      &PracticeController::OnHintModeButtonClicked);
    BindOperation<PracticeController>(world, name, "OnShareButtonClicked", &PracticeController::OnShareButtonClicked);
    BindOperation<PracticeController>(world, name, "OnAssetButtonClicked", &PracticeController::OnAssetButtonClicked);
    BindOperation<PracticeController>(world, name, "OnGalleryButtonClicked",
                                      &PracticeController::OnGalleryButtonClicked);
    BindOperation<PracticeController>(world, name, "OnCameraButtonClicked", &PracticeController::OnCameraButtonClicked);
    BindOperation<PracticeController>(world, name, "OnSelectAllButtonClicked",
                                      &PracticeController::OnSelectAllButtonClicked);
    BindOperation<PracticeController>(world, name, "OnRemoveSelectedLevelsButtonClicked",
                                      &PracticeController::OnRemoveSelectedLevelsButtonClicked);
    BindOperation<PracticeController>(world, name, "OnRemoveSelectedImagesConfirmed",
                                      &PracticeController::OnRemoveSelectedImagesConfirmed);
    BindOperation<PracticeController>(world, name, "OnChoosePanelAssetLevelButtonClicked",
                                      &PracticeController::OnChoosePanelAssetLevelButtonClicked);
    BindOperation<PracticeController>(world, name, "OnChoosePanelGalleryLevelButtonClicked",
                                      &PracticeController::OnChoosePanelGalleryLevelButtonClicked);
    BindOperation<PracticeController>(world, name, "OnLevelIconLongPressed",
                                      &PracticeController::OnLevelIconLongPressed);
}

void PracticeController::Awake() {
    GameLogicBase::Awake();
    if (!Game::mIsReady) return;  // the loading scene is on its way

    // Scene objects the builder left unset are found by name; the search stops at the
    // first one missing.
    [this] {
        // References that are already set are kept. Each step needs the one before it, as the
        // contents are looked for inside their own scroll view, hence the early returns.
        if (!mCanvas) mCanvas = world().Find("Canvas");
        engine::GameObject* canvas = mCanvas.get();
        if (canvas == nullptr) return;
        for (auto [view, content, name] : {std::tuple{&mScrollView_0, &mContent_0, "ScrollView_0"},
                                           std::tuple{&mScrollView_1, &mContent_1, "ScrollView_1"}}) {
            if (!*view) *view = engine::FindChildRecursively(canvas, name);
            if (!*view) return;
            if (!*content) *content = engine::FindChildRecursively(view->get(), "Content");
            if (!*content) return;
        }
    }();

    // The stored size may lie outside the range, and AddMapSize and MinusMapSize step on from this
    // value.
    mMapSize = std::clamp(Verotile_UserData::mPracticeMapSize, kMinMapSize, kMaxMapSize);
    ShowChoosePanel(false);

    // The listeners hold a Ref and test it, so a toggle that outlives the controller calls
    // nothing.
    const engine::Ref<PracticeController> self(this);
    if (auto* gallery = mGalleryToggle ? mGalleryToggle->GetComponent<engine::Toggle>() : nullptr) {
        gallery->onValueChanged.AddListener([self](bool on) {
            if (self) self->OnGalleryToggleValueChanged(on);
        });
        gallery->SetIsOn(false);
    }
    if (auto* edit = mEditToggle ? mEditToggle->GetComponent<engine::Toggle>() : nullptr) {
        edit->onValueChanged.AddListener([self](bool on) {
            if (self) self->OnEditToggleValueChanged(on);
        });
        edit->SetIsOn(false);
    }
    // Called directly as well, so that the gallery state is set even in a scene without the
    // toggle.
    OnGalleryToggleValueChanged(false);
    if (engine::Text* mode = TextOf(mHintModeText)) mode->text = HintModeName(mHintMode);
}

void PracticeController::Start() {
    if (!Game::mIsReady) return;
    // Comes before StartGame because a start code changes the picture, size and seed that the game
    // is built from. On false the home scene is loading and no game may begin.
    if (!TakeStartPuzzleCode()) return;
    StartTask(StartGame());
}

// Clears the old game, counts the self-test on by one seed, and hands over to CreateCurrentGame a
// frame later. The seed goes up before the board is made, so a run that begins with mSeed at 0
// tests seed 1 first.
engine::Task PracticeController::StartGame() {
    Init();
    if (mIsTesting) {
        ++mSeed;
        UpdateSeed();
        AndroidTool::ToastDeveloperMessage("seed: " + std::to_string(mSeed), false);
    }
    co_await engine::NextFrame();
    UpdateABC123Button();
    StartTask(CreateCurrentGame());
}

// Brings the screen back to the state before a board exists: win view and panels hidden, seed
// cleared, picture ready. If ResetForNewGame declines, none of this happens.
void PracticeController::Init() {
    Game::GetLargeImageDir();
    Game::GetSmallImageDir();
    if (!ResetForNewGame()) return;

    mLevelData.ClearCachedData();
    SetGameAreaTouched(false);
    ShowWinUI(false);
    ShowChoosePanel(false);
    ShowCodePanel(false);
    // Must come before the label is written, which would otherwise go on showing the old board's
    // code.
    mPuzzleSeed.reset();
    WritePuzzleCodeText();

    // A picture left from the last game or put there by UsePuzzle is kept, so a restart plays the
    // same one.
    if (mTextureFromAndroid) {
        mTextureFromAndroid->SetName("TextureFromAndroid");
    } else {
        mTextureFromAndroid = LoadStoredPicture();
    }
    engine::UnloadUnusedAssets();
}

// Loads the picture chosen in the user data. Null means that it is still arriving, and
// CreateBlockList then waits for it. Any other failure, of a built-in or an imported picture,
// falls back to level picture 1.
std::shared_ptr<engine::Texture> PracticeController::LoadStoredPicture() {
    const auto fromBundle = [](int k) -> std::shared_ptr<engine::Texture> {
        Game* game = Game::Instance();
        if (game == nullptr || !game->mLargeImageAssetBundle) return nullptr;
        auto sprite = game->mLargeImageAssetBundle->LoadSprite(std::to_string(k));
        return sprite ? sprite->texture() : nullptr;
    };
    const int k = Verotile_UserData::mPracticeLevelNumber;
    if (Verotile_UserData::mPracticeLevelImageIsFromAsset) {
        if (auto picture = fromBundle(k)) return picture;
        // Still on its way: the board waits for it rather than giving up the choice.
        if (const Game* game = Game::Instance(); game != nullptr && game->IsLevelPictureArriving(k)) return nullptr;
        engine::Log::Error("practice picture " + std::to_string(k) + " is not in the bundle, level picture 1 instead");
    } else if (auto picture = LoadLevelImageFromFile(k)) {
        return picture;
    }
    // The fallback is stored as the choice, so that CurrentPuzzleCode and the solve records name
    // the picture that is really shown.
    Verotile_UserData::SetPracticeImageSourceAndLevelNumber(true, 1);
    return fromBundle(1);
}

engine::Task PracticeController::CreateCurrentGame() {
    engine::Log::Info("CreateCurrentGame Begin ...");
    co_await engine::WaitUntil([] { return Game::mIsReady; });

    // The board is square. From here on mColumnCount stands for the board in play, while mMapSize
    // may already hold the next size.
    mColumnCount = mRowCount = mMapSize;
    const float width = mGameAreaImage ? mGameAreaImage->rect().sizeDelta.x : 0.0f;
    // The width alone sets both sides of a block: an area 960 wide with 4 columns gives blocks of
    // 240 by 240. Without a game area image the size is 0.
    mBlockSize = {width / static_cast<float>(mMapSize), width / static_cast<float>(mMapSize)};
    mLevelData.mUserMoveList.clear();
    WriteLevelTypeText();

    // Awaited, so that the game is not started before the blocks are built and shuffled.
    co_await BuildAndShuffleBoard();
    StartReadyGame();
}

// Cuts the picture into blocks. A built-in picture that Init could not get yet is waited for and
// loaded again. If there is still none the task ends without building blocks.
engine::Task PracticeController::CreateBlockList() {
    engine::Log::Info("CreateBlockList ...");
    if (!mTextureFromAndroid && Verotile_UserData::mPracticeLevelImageIsFromAsset) {
        co_await AwaitLevelPicture(Verotile_UserData::mPracticeLevelNumber);
        mTextureFromAndroid = LoadStoredPicture();
    }
    if (!mTextureFromAndroid) {
        engine::Log::Error("no practice picture to cut...");
        co_return;
    }
    const engine::Texture& picture = *mTextureFromAndroid;
    // The sprite covers the whole picture, whatever its shape, with the pivot in the middle.
    co_await BuildBlocksFrom(engine::Sprite::Create(
        mTextureFromAndroid,
        engine::Rect(0.0f, 0.0f, static_cast<float>(picture.width()), static_cast<float>(picture.height())),
        {0.5f, 0.5f}, picture.name()));
}

// Chooses the seed of the new board, shuffles with it and then shows its code. The self-test's
// seed comes first, then one left by UsePuzzle, and only then a random one.
engine::Task PracticeController::DisruptSlowly() {
    co_await engine::NextFrame();
    // Every board comes from a seed, so that its code can name it.
    mDailyNumber.reset();
    if (mIsTesting) {
        mPuzzleSeed = mSeed;
    } else if (mNextPuzzleSeed) {
        mPuzzleSeed = *mNextPuzzleSeed;
        // Stays empty for a typed code and is set only when the start code brought a daily number.
        // It decides whether the win counts as a daily result.
        mDailyNumber = mNextDailyNumber;
    } else {
        mPuzzleSeed = core::DrawPuzzleSeed(world().random());
    }
    // The seed serves for one board. Without this the new shuffle button would bring back the same
    // puzzle instead of drawing another.
    mNextPuzzleSeed.reset();
    mNextDailyNumber.reset();
    // Size and seed are all the shuffle takes, which is why a code holding both can bring back the
    // same board.
    ApplyDisrupt(core::LevelData{}, core::ShuffleFromSeed(mColumnCount, *mPuzzleSeed));
    WritePuzzleCodeText();
    mDailyResult.reset();
    // Only a daily puzzle needs the shortest solution, for the stars in KeepDailyResult, so it is
    // not looked for on other boards.
    if (mDailyNumber) mDailyShortest.Start(*this, mColumnCount, mLevelData, /*inSlices=*/false);
}

engine::Task PracticeController::UpdateTimeText() {
    return RunClock(0.0f);
}

// Ends the running game and starts another with the picture, size and seeds as they now stand.
// Callers change those first.
void PracticeController::ReStart() {
    // Comes before ClearBoard, so that no task of the old game goes on with blocks that have been
    // removed.
    StopAllTasks();
    if (mTestCount < mSeed) mIsTesting = false;
    ClearBoard();
    StartTask(StartGame());
}

void PracticeController::OnNewShuffleButtonClicked() {
    // Otherwise the next board would take the self-test's next seed and not a random one.
    mIsTesting = false;
    ReStart();
}

void PracticeController::SetMapSize(int size) {
    // The self-test keeps its seeds by board size, so a run cannot carry on into another size.
    mIsTesting = false;
    mMapSize = size;
    Verotile_UserData::SetPracticeMapSize(size);
    // Shows the new size at once. CreateCurrentGame writes it again, but only after a frame has
    // passed.
    WriteLevelTypeText();
    ReStart();
}

void PracticeController::AddMapSize() {
    // Steps round in a circle: one up from the largest size is the smallest, and MinusMapSize does
    // the reverse.
    SetMapSize(mMapSize >= kMaxMapSize ? kMinMapSize : mMapSize + 1);
}

void PracticeController::MinusMapSize() {
    SetMapSize(mMapSize <= kMinMapSize ? kMaxMapSize : mMapSize - 1);
}

void PracticeController::WriteLevelTypeText() {
    if (engine::Text* type = TextOf(mLevelTypeText)) type->text = SizeText(mMapSize);
}

void PracticeController::OnBackButtonClicked() {
    world().LoadScene(GameConstValue::SceneNameHome);
}

void PracticeController::Update() {
    // An open panel has taken the back key already.
    if (engine::Input::GetKeyUp(engine::Key::Escape)) {
        OnBackButtonClicked();
        return;
    }
    // Stands above the check for the game object, so that a waiting code is taken up even in
    // frames that end there.
    TakeHashedImported();
    // Return in the code entry plays the code, as its Play button does.
    if (mCodePanel && mCodePanel->activeSelf() && engine::Input::GetKeyDown(engine::Key::Return)) {
        OnPlayCodeButtonClicked();
        // The code may just have restarted the game, so the rest of this frame's work is left for
        // the next.
        return;
    }
    Game* game = Game::Instance();
    if (game == nullptr) return;
    UpdateImport();
    ShowGalleryListNote();
    if (game->mNeedingUpdateHintInfo) {
        // Cleared before the update, so that a request raised during UpdateHintInfo is kept for
        // the next frame.
        game->mNeedingUpdateHintInfo = false;
        UpdateHintInfo();
    }
}

// Copies the moves and time into mWinInfo, from which ShowWinUI and KeepDailyResult read them. The
// level data is cleared last because the time comes from it.
void PracticeController::OnLevelFinished() {
    mGameStatus = GameStatus::Enum_Over;
    mWinInfo.mLevel = Verotile_UserData::mPracticeLevelNumber;
    mWinInfo.mMoves = PlayerMoveCount();
    mWinInfo.mTimeCost = mLevelData.mTimeSaved;
    if (mDailyNumber && !mIsTesting) KeepDailyResult();
    mLevelData.ClearCachedData();
}

// Uses mWinInfo, so it may only run once OnLevelFinished has filled it. The result is kept under
// the puzzle's own daily number, while its last field holds the number of the day on which it was
// solved. The two differ when an earlier day's puzzle is played.
void PracticeController::KeepDailyResult() {
    const shell::LevelCounts counts = CountsSoFar();
    const shell::DailyResult result{mWinInfo.mMoves, core::ClockTenths(mWinInfo.mTimeCost), counts.hints,
                                    shell::StarsForWin(mWinInfo.mMoves, mDailyShortest.moves(), counts.hints > 0),
                                    core::DailyNumber(shell::LocalDateToday())};
    mDailyResult = result;
    shell::KeepDailyResult(*mDailyNumber, mColumnCount, result);
}

void PracticeController::OnShareButtonClicked() {
    const std::optional<std::string> code = CurrentPuzzleCode();
    // Sharing needs a finished daily puzzle and its code. If one is missing the tap does nothing.
    if (!mDailyNumber || !mDailyResult || !code) return;
    const std::string text = shell::DailyShareText(*mDailyNumber, mColumnCount, *mDailyResult, *code);
    if (!MoreApps::ShareResult(text)) {
        AndroidTool::ToastUserMessage(LanguageManager::GetStringByKey("daily_share_failed"), false);
        return;
    }
    // In the player's words, in place of the platform's own note.
    engine::Platform::Current().ShowToast(LanguageManager::GetStringByKey("daily_shared") + "\n" + text,
                                          engine::ToastLength::Long, engine::kShareToastSource);
}

// Tells under which mode and picture a solve is recorded. A built-in picture goes by its number
// and an imported one by its hash, so without a loaded texture an imported picture has no source.
std::optional<GameLogicBase::SolveSource> PracticeController::SolveSourceOfLevel() const {
    const shell::SolveMode mode = mDailyNumber ? shell::SolveMode::Daily : shell::SolveMode::Practice;
    if (Verotile_UserData::mPracticeLevelImageIsFromAsset) {
        return SolveSource{mode, shell::BuiltInPictureId(Verotile_UserData::mPracticeLevelNumber)};
    }
    if (!mTextureFromAndroid) return std::nullopt;
    return SolveSource{mode, shell::ImportedPictureId(PlayedPictureHash())};
}

void PracticeController::CheckBlockStatus() {
    // Read before the base class does its work, so that the self-test judges the board as it stood
    // when the check began.
    const bool whole = mBoard.IsWhole();
    GameLogicBase::CheckBlockStatus();
    if (!mIsTesting) return;
    switch (NextSelfTestStep(whole, PlayerMoveCount(), mColumnCount)) {
        case SelfTestStep::NextSeed:
            // A solved board stays for a second before the next seed. Hints follow each other
            // every 0.2 seconds, and each move that leads back to this check asks for the next
            // step.
            Invoke("ReStart", 1.0);
            return;
        case SelfTestStep::Hint:
            Invoke("Hint", 0.2);
            return;
        case SelfTestStep::FailSeed:
            // The seed is recorded before ReStart, because StartGame then counts mSeed on.
            RecordFailedSeed(mColumnCount, mSeed);
            ReStart();
            return;
    }
}

// Fills and shows the win panel, or hides it, as Init does for each new game. All texts are
// written only when showing, and each is optional in the scene.
void PracticeController::ShowWinUI(bool visible) {
    // Also runs on the hide in Init, before StartGame counts up. So the seed stored is the last
    // one played: with 37 stored, the next run goes on with 38.
    if (mIsTesting) SaveCurSeed();
    engine::GameObject* panel = mWinPanel.get();
    if (panel == nullptr) return;
    WinMoment::Show(*this, visible);
    if (!visible) return;

    using LM = LanguageManager;
    if (engine::Text* size = TextOf(mLevelTypeTextWinPanel)) {
        // A daily solve names its day, and says when hints helped: they are free here too.
        size->text = mDailyNumber ? FormatText(LM::GetStringByKey(CountsSoFar().hints > 0 ? "daily_won_hinted" : "daily_won"),
                                               {std::to_string(*mDailyNumber), SizeText(mMapSize)})
                                  : FormatText(LM::GetStringByKey("board_size_value"), {SizeText(mMapSize)});
    }
    if (engine::Text* moves = TextOf(mWinPanelMoveText))
        moves->text = LM::GetStringByKey(LM::LANGUAGE_STRING_MOVES) + std::to_string(mWinInfo.mMoves);
    if (engine::Text* time = TextOf(mWinPanelTimeText))
        time->text = LM::GetStringByKey(LM::LANGUAGE_STRING_TIME_USED) + GetTimeStringFromValue(mWinInfo.mTimeCost, false);
    // Goes by the kept result and not by the daily number, so the stars and the share button
    // appear only when there is a result to show. Other wins get the plain star and the choose
    // button in the same places of this list.
    const bool daily = mDailyResult.has_value();
    for (const auto& [object, shown] : {std::pair{&mWinPanelStars, daily}, std::pair{&mShareButton, daily},
                                        std::pair{&mWinPanelStar, !daily}, std::pair{&mChooseButton, !daily}}) {
        if (engine::GameObject* found = object->get()) found->SetActive(shown);
    }
    engine::GameObject* stars = mWinPanelStars.get();
    if (auto* fill = daily && stars != nullptr ? stars->GetComponent<StarRowFill>() : nullptr) {
        const engine::Ref<PracticeController> self(this);
        // The check also answers true once the controller is gone, so that it never stays false
        // after the screen has closed.
        fill->Play(mDailyResult->stars, [self] { return !self || WinMoment::Settled(*self); });
    }
    ShowPictureBest();
    ScheduleInterstitialAd(!mIsTesting);
}

// Shows the player's best for this picture at this size. Missing records, a missing source or a
// missing figure all lead to the same "none" text.
void PracticeController::ShowPictureBest() {
    using LM = LanguageManager;
    engine::GameObject* panel = mWinPanel ? mWinPanel->FindChild("Panel") : nullptr;
    const auto text = [panel](const char* name) -> engine::Text* {
        engine::GameObject* line = panel != nullptr ? panel->FindChild(name) : nullptr;
        return line != nullptr ? line->GetComponent<engine::Text>() : nullptr;
    };
    if (engine::Text* title = text("BestTitle"))
        title->text = FormatText(LM::GetStringByKey("practice_best_title"), {SizeText(mMapSize)});
    engine::Text* best = text("BestText");
    if (best == nullptr) return;
    std::optional<shell::SizeStats> stats;
    const std::optional<SolveSource> source = SolveSourceOfLevel();
    // Only picture and size are passed on. The mode in the source plays no part in this search.
    if (const auto solves = shell::ReadSolves(); solves && source)
        stats = shell::StatsOfPicture(solves->records, source->picture, mMapSize);
    // Moves and time are shown together or not at all, since the text has a place for each.
    best->text = stats && stats->bestMoves && stats->bestTenths
                     ? FormatText(LM::GetStringByKey("practice_best"),
                                  {std::to_string(*stats->bestMoves), core::ClockText(*stats->bestTenths)})
                     : LM::GetStringByKey("practice_best_none");
}

// Switches the self-test on or off. Switching off leaves the board as it is and only stops further
// steps. Switching on picks up the seed stored for this size: 5 goes on with seed 6, while 4 or
// less, or none, starts again at seed 1.
void PracticeController::TestHintBug() {
    if (mIsTesting) {
        mIsTesting = false;
        return;
    }
    mTestCount = kSelfTestSeeds;
    mIsTesting = true;
    const std::optional<std::int32_t> stored = ReadCurSeed(mMapSize);
    mSeed = stored.value_or(0);
    if (!stored || mSeed <= kRestartSeedAtOrBelow) {
        mSeed = 0;
        WriteCurSeed(mMapSize, mSeed);
    }
    ReStart();
}

void PracticeController::UpdateSeed() {
    engine::GameObject* button = mTestButton.get();
    if (button == nullptr) return;
    if (auto* label = button->GetComponentInChildren<engine::Text>(true)) label->text = std::to_string(mSeed);
}

void PracticeController::SaveCurSeed() {
    WriteCurSeed(mMapSize, mSeed);
}

void PracticeController::OnHintButtonClicked() {
    HintWith(mHintMode);
}

void PracticeController::OnHintModeButtonClicked() {
    auto at = std::find(kHintModes.begin(), kHintModes.end(), mHintMode);
    // Steps to the next mode and from the last back to the first. A mode that is not in the list
    // also leads to the first, so the button always ends on a listed one.
    mHintMode = at == kHintModes.end() || at + 1 == kHintModes.end() ? kHintModes.front() : *(at + 1);
    if (engine::Text* mode = TextOf(mHintModeText)) mode->text = HintModeName(mHintMode);
    // Planning ahead is switched with the mode, on for the fewest-moves hints and off for all
    // others.
    SetHintPlanAhead(mHintMode == HintMode::Enum_Fewest);
}

std::string PracticeController::HintModeName(HintMode mode) {
    switch (mode) {
        case HintMode::Enum_Precisely:
            return LanguageManager::GetStringByKey("hint_precise");
        case HintMode::Enum_QuiklyColByCol:
            return LanguageManager::GetStringByKey("hint_columns");
        case HintMode::Enum_Fewest:
            return LanguageManager::GetStringByKey("hint_fewest");
        // Every mode without a case of its own is shown as the smart one, so a new mode needs a
        // case here to get its own name.
        default:
            return LanguageManager::GetStringByKey("hint_smart");
    }
}

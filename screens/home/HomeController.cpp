/*
 * Runs the home scene: a card for each size from 3 to 6, the list of one size's levels, a row that
 * picks a board size from 3 to 9, the continue button and the sound switches. Awake prepares the
 * fixed parts and holds the scene back as composing; StartSlowly then fills one card a frame and
 * releases it. A choice travels to the play scene through Game::mCurrentLevelType and
 * Game::mCurrentLevelNumber, which have to be set before LoadScene. If Awake finds that the
 * loading scene must come first, mLeaving keeps Start and Update from doing anything.
 */
#include "screens/home/HomeController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/assets/AssetBundle.h"
#include "engine/base/ParseNumber.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/BindOperation.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ScrollView.h"
#include "screens/home/PreviewButtonController.h"
#include "services/AndroidTool.h"
#include "screens/widgets/StarRow.h"
#include "shell/Game.h"
#include "shell/LastPlayed.h"
#include "shell/LevelStars.h"
#include "shell/StoredFile.h"
#include "play/GameLogicBase.h"
#include "engine/io/DataFolder.h"
#include "shell/GameConstValue.h"
#include "shell/LanguageManager.h"
#include "shell/SceneFlow.h"
#include "shell/Verotile_UserData.h"

namespace {

// LoadLevels uses the result of CardOf for this range without checking it, so each size from first
// to last needs its own case there.
constexpr int kFirstCardSize = 3;
constexpr int kLastCardSize = 6;
constexpr int kSmallestMapSize = 3;
constexpr int kLargestMapSize = 9;
// The first size that no home card offers.
constexpr int kFirstBiggerBoard = 7;
// A tap area acts on each multiple of this count: taps 20, 40, 60 and so on.
constexpr int kDeveloperTapPeriod = 20;

// The numbers of the finished levels of a size. The empty list is static because a reference is
// returned: it stands in for a size that has no list or whose list is not set, and outlives the
// call.
const std::vector<int>& FinishedList(int level_type) {
    static const std::vector<int> none;
    const auto* list = Game::LevelStatusList(static_cast<core::LevelType>(level_type));
    return list != nullptr && list->has_value() ? **list : none;
}

bool Contains(const std::vector<int>& list, int number) {
    return std::find(list.begin(), list.end(), number) != list.end();
}

// The atlas is named by a member pointer and looked up in the Game instance at each call. Without
// a Game, or while that atlas is not there, the result is null, and the callers put that null on
// their image.
std::shared_ptr<engine::Sprite> SpriteOf(const std::shared_ptr<engine::SpriteAtlas> Game::*atlas,
                                         const std::string& name) {
    Game* game = Game::Instance();
    if (game == nullptr || !(game->*atlas)) return nullptr;
    return (game->*atlas)->GetSprite(name);
}

// The length is checked first because size() - 3 is unsigned: for a shorter text it would wrap
// round to a huge position and substr would throw. "12345" gives "345", and "12" stays as it is.
std::string LastThree(const std::string& text) { return text.size() <= 3 ? text : text.substr(text.size() - 3); }

// The "level" text joined to a number by one space, however the table ends the word.
std::string LevelLabel(int number) {
    // Spaces at the end are dropped before one is added, so "Level" and "Level " both give "Level
    // 12" for 12.
    std::string word = LanguageManager::GetStringByKey(LanguageManager::LANGUAGE_STRING_LEVEL);
    while (!word.empty() && word.back() == ' ') word.pop_back();
    return word + " " + std::to_string(number);
}

void ShowAdvertUnits() {
    AndroidTool::ToastUserMessage(
        LastThree(GameConstValue::InterstitialID_Ads) + " " + LastThree(GameConstValue::VideoID_Ads), true);
}

void UseTestAdverts() { Verotile_UserData::SetIsTestAd(true, true); }

void ShowDeveloperToasts() {
    AndroidTool::mShowDevelopmentToastMessage = true;
    AndroidTool::ToastDeveloperMessage("Dev Mode: True", false);
}


// A campaign level's saved file: its game left running and its records.
shell::StoredFile<core::LevelData> SavedLevel(int size, int level) {
    // One folder for each size, named by its level type string, with one file for each level,
    // named by the bare number.
    const std::string folder =
        engine::JoinPath(engine::DataFolder::Path(), GameLogicBase::GetLevelTypeString(static_cast<core::LevelType>(size)));
    return shell::LoadStoredFile(engine::JoinPath(folder, std::to_string(level)), shell::DecodeLevelData);
}

// The level's best moves and time on its list button; hidden until it has them.
void ShowRecords(engine::GameObject* records, const std::optional<core::LevelData>& saved) {
    if (records == nullptr) return;
    // A best move count of 0 stands for no record yet. The records are switched off as well as on
    // here, so the state left in the button's template does not matter.
    const bool shown = saved && saved->mBestMoves > 0;
    records->SetActive(shown);
    if (!shown) return;
    const auto set = [records](const char* name, const std::string& text) {
        engine::GameObject* line = records->FindChild(name);
        if (auto* label = line != nullptr ? line->GetComponent<engine::Text>() : nullptr) label->text = text;
    };
    set("MovesText", std::to_string(saved->mBestMoves));
    // A first time of 0.1 s or less is never a record.
    set("TimeText", saved->mBestTime > 0.1f ? GameLogicBase::GetTimeStringFromValue(saved->mBestTime, false) : "-");
}

// Where the list scrolls to bring a target button into view: from y0 by distance, x kept.
struct ScrollPlan {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float distance = 0.0f;  // 0: already in view
};

// Nothing when the content has no scroll view around it or fits in it.
std::optional<ScrollPlan> PlanScroll(engine::GameObject& content, const engine::GameObject& target) {
    // The search starts at the content itself and climbs until an object carries a ScrollView;
    // that object's height is taken as the visible height.
    engine::GameObject* holder = &content;
    while (holder != nullptr && holder->GetComponent<engine::ScrollView>() == nullptr) holder = holder->parent();
    if (holder == nullptr) return std::nullopt;
    const float viewHeight = engine::LocalRectOf(*holder).height;
    const float contentHeight = engine::LocalRectOf(content).height;
    if (contentHeight <= viewHeight) return std::nullopt;
    const auto* grid = content.GetComponent<engine::GridLayout>();
    const float top = grid != nullptr ? grid->padding.top : 0.0f;
    const engine::Vector2 position = content.rect().anchoredPosition;
    // Both y1 and ty are measured with the grid's top padding included, so for an unscrolled list
    // the first row gives a difference of 0. With a padding of 20, y1 is -20 and a row at ty =
    // -1020 is 1000 away.
    const float y1 = position.y - top;
    const float ty = target.rect().anchoredPosition.y;
    ScrollPlan plan{position.x, y1 + top, 0.0f};
    // Less than half a button off counts as in view, and the plan keeps its distance of 0.
    if (std::fabs(y1 - ty) < engine::LocalRectOf(target).height * 0.5f) return plan;
    // A target within the last screenful scrolls the list to its end.
    plan.distance = viewHeight > contentHeight - std::fabs(ty) ? contentHeight - viewHeight : std::fabs(y1 - ty);
    return plan;
}

}  // namespace

// Gathers the fields of one size so that the update methods can be written once for all cards;
// sizes without a card give nothing. Callers write through number and read it back through a fresh
// CardOf call, so number has to refer to the controller's field and must not become a copy.
std::optional<HomeController::Card> HomeController::CardOf(int level_type) {
    switch (level_type) {
        case 3:
            return Card{mLevelText3x3,    mProgressText3x3,  mPreviewImage3x3,         mFinishedImage3x3,
                        mBarImage3x3,     mCurLevelNumber3x3, FinishedList(level_type), GameConstValue::LevelTypeName3x3};
        case 4:
            return Card{mLevelText4x4,    mProgressText4x4,  mPreviewImage4x4,         mFinishedImage4x4,
                        mBarImage4x4,     mCurLevelNumber4x4, FinishedList(level_type), GameConstValue::LevelTypeName4x4};
        case 5:
            return Card{mLevelText5x5,    mProgressText5x5,  mPreviewImage5x5,         mFinishedImage5x5,
                        mBarImage5x5,     mCurLevelNumber5x5, FinishedList(level_type), GameConstValue::LevelTypeName5x5};
        case 6:
            return Card{mLevelText6x6,    mProgressText6x6,  mPreviewImage6x6,         mFinishedImage6x6,
                        mBarImage6x6,     mCurLevelNumber6x6, FinishedList(level_type), GameConstValue::LevelTypeName6x6};
        default:
            return std::nullopt;
    }
}

void HomeController::Awake() {
    // Leaving has to be settled before the scene is marked as composing, because StartSlowly,
    // which ends the composing, is not started once mLeaving is set.
    if (OpenLoadingSceneUnlessLevelsListed(world())) {
        mLeaving = true;
        return;
    }
    // The cards fill in over the first frames; home shows once they are all there.
    world().SetSceneComposing(true);
    // The bigger-boards row offers the sizes beyond the cards first, before the scene shows
    // it; a size chosen there stays. Every other way into a level sets its own choice.
    if (static_cast<int>(Game::mCurrentLevelType) < kFirstBiggerBoard) SetMapSize(kFirstBiggerBoard);
    // Title and switches are set here and again in StartSlowly, while the cards wait for
    // LoadLevels.
    UpdateGameTitleImage();
    UpdateMusicStatus();
    UpdateSoundStatus();
    ShowChoosePanel(false);
    ConnectTapArea("AdButton", mClickCountShowingAdInfo, ShowAdvertUnits);
    ConnectTapArea("TestAdButton", mClickCountUseTestAd, UseTestAdverts);
    ConnectTapArea("DebugButton", mClickCountDebugMessage, ShowDeveloperToasts);
}

// Makes the button in or under the named object count its taps in counter and run action on every
// 20th. A missing object or button is logged and leaves the rest of the scene working.
void HomeController::ConnectTapArea(const std::string& name, int& counter, void (*action)()) {
    engine::GameObject* area = world().Find(name, true);
    engine::Button* button = area != nullptr ? area->GetComponentInChildren<engine::Button>(true) : nullptr;
    if (button == nullptr) {
        engine::Log::Error("HomeController: no button for the tap area \"" + name + "\"");
        return;
    }
    // The counter is a field of this controller, which the scene destroys with the button.
    button->onClick.AddListener([self = engine::Ref<HomeController>(this), &counter, name, action] {
        // The lambda holds counter by reference to the field, not to this call's parameter, so it
        // stays usable after ConnectTapArea returns. It may be touched only once self is known to
        // be alive.
        if (!self) return;
        ++counter;
        engine::Log::Info(name + " tapped " + std::to_string(counter) + " times");
        if (counter >= kDeveloperTapPeriod && counter % kDeveloperTapPeriod == 0) action();
    });
}

void HomeController::Start() {
    if (!mLeaving) StartTask(StartSlowly());
}

// The order matters: LoadLevels sets mLevelCount, against which UpdateContinueButton checks the
// last played level, and the scene is released only after both. With no levels LoadLevels ends
// early, and the scene is still released.
engine::Task HomeController::StartSlowly() {
    UpdateGameTitleImage();
    UpdateMusicStatus();
    UpdateSoundStatus();
    co_await LoadLevels();
    UpdateContinueButton();
    world().SetSceneComposing(false);
    engine::UnloadUnusedAssets();
    if (engine::Platform::Current().IsDevelopmentBuild()) {
        AndroidTool::ToastDeveloperMessage(LanguageManager::mSystemLanguage, false);
    }
}

engine::Task HomeController::LoadLevels() {
    mLevelCount = Game::mLevelCount;
    if (mLevelCount <= 0) co_return;
    // Each card gets level 1 before the first wait, so one not reached yet already has a number.
    // It is also what remains when every level is finished, as the search below then finds
    // nothing.
    for (int size = kFirstCardSize; size <= kLastCardSize; ++size) CardOf(size)->number = 1;
    for (int size = kFirstCardSize; size <= kLastCardSize; ++size) {
        Card card = *CardOf(size);
        // The card opens on the first unfinished level: with 1, 2 and 4 finished, that is 3.
        for (int n = 1; n <= mLevelCount; ++n) {
            if (!Contains(card.finished, n)) {
                card.number = n;
                break;
            }
        }
        UpdateLevelText(size);
        UpdateProgressText(size);
        UpdateProgressBarImage(size);
        UpdatePreviewImage(size);
        UpdateFinishedImage(size);
        // One card a frame spreads the work of loading the pictures instead of stalling a single
        // frame.
        co_await engine::NextFrame();
    }
}

void HomeController::Update() {
    // An open list or panel has taken the back key already.
    if (mLeaving || !engine::Input::GetKeyUp(engine::Key::Escape)) return;
    mQuit.Press(world());
}

void HomeController::UpdateLevelText(int level_type) {
    if (auto card = CardOf(level_type)) card->levelText->text = LevelLabel(card->number);
}

void HomeController::UpdateProgressText(int level_type) {
    if (auto card = CardOf(level_type)) {
        card->progressText->text = std::to_string(card->finished.size()) + " / " + std::to_string(mLevelCount);
        engine::GameObject* face = card->progressText->gameObject()->parent();
        // The star total is found by name under the progress text's parent, and a card without it
        // just goes without the line. With 100 levels the second number is 100 times
        // shell::kMostStars.
        engine::GameObject* stars = face != nullptr ? engine::FindChildRecursively(face, "StarsText") : nullptr;
        if (auto* text = stars != nullptr ? stars->GetComponent<engine::Text>() : nullptr) {
            text->text = std::to_string(shell::TotalLevelStars(level_type)) + "/" +
                         std::to_string(shell::kMostStars * mLevelCount);
        }
    }
}

void HomeController::UpdateProgressBarImage(int level_type) {
    auto card = CardOf(level_type);
    if (!card) return;
    engine::GameObject* bar = card->barImage->gameObject();
    const engine::Rect track = engine::LocalRectOf(*bar->parent());
    const float w = track.width - 2.0f;
    const float h = track.height - 2.0f;
    // More finished levels than levels (the content shrank) still fills the track, no more.
    const float share = mLevelCount > 0 ? std::min(1.0f, static_cast<float>(card->finished.size()) /
                                                             static_cast<float>(mLevelCount))
                                        : 0.0f;
    // The bar grows from a square, as wide as it is high, to the full track less a border of 1 on
    // each side. A track of 202 by 22 gives w = 200 and h = 20, so half the levels make it 20 +
    // 180 * 0.5 = 110 wide, and none still shows 20.
    bar->rect().sizeDelta = {h + (w - h) * share, h};
}

void HomeController::UpdatePreviewImage(int level_type) {
    if (auto card = CardOf(level_type)) {
        card->previewImage->sprite = SpriteOf(&Game::mSmallSpriteAtlas, std::to_string(card->number));
    }
    // The picture just replaced may have no other user, so unused assets are let go after each
    // change.
    engine::UnloadUnusedAssets();
}

void HomeController::UpdateFinishedImage(int level_type) {
    if (auto card = CardOf(level_type)) card->finishedImage->SetActive(Contains(card->finished, card->number));
}

void HomeController::OnPrevLevelButtonClicked(int level_type) { StepLevel(level_type, false); }

void HomeController::OnNextLevelButtonClicked(int level_type) { StepLevel(level_type, true); }

// Moves a card one level on or back and wraps at the ends: with 100 levels, next from 100 gives 1
// and previous from 1 gives 100. The new number is stored before the three updates, because each
// of them reads it again through CardOf. Progress text and bar depend on the finished levels alone
// and are left as they are.
void HomeController::StepLevel(int level_type, bool next) {
    auto card = CardOf(level_type);
    if (!card) return;
    Game::mCurrentLevelType = static_cast<core::LevelType>(level_type);
    const int n = card->number;
    if (next) {
        card->number = n < mLevelCount ? n + 1 : 1;
    } else {
        card->number = n >= 2 ? n - 1 : mLevelCount;
    }
    Game::mCurrentLevelNumber = card->number;
    UpdateLevelText(level_type);
    UpdatePreviewImage(level_type);
    UpdateFinishedImage(level_type);
}

void HomeController::OnPlayButtonClicked(int level_type) {
    // For a size without a card nothing is set, and the scene opens with the size and number that
    // Game already holds.
    if (auto card = CardOf(level_type)) {
        Game::mCurrentLevelType = static_cast<core::LevelType>(level_type);
        Game::mCurrentLevelNumber = card->number;
    }
    world().LoadScene(GameConstValue::SceneNameMain);
}

// Sets nothing itself: the scene takes the size and number already in Game, such as those
// SetMapSize wrote.
void HomeController::OnTestPlayButtonClicked() { world().LoadScene(GameConstValue::SceneNameMain); }

namespace {

// The level played last while it holds a game left running: the player had moved after its shuffle.
std::optional<shell::LastPlayed> LevelToContinue(int levelCount) {
    const std::optional<shell::LastPlayed> last = shell::LoadLastPlayed();
    // The stored level may lie beyond the current count when the content has shrunk; it is then
    // not offered.
    if (!last || last->level > levelCount) return std::nullopt;
    const auto saved = SavedLevel(last->size, last->level);
    if (!saved.value) return std::nullopt;
    // The shuffle makes size * size moves, and they stand in the same move list as the player's
    // own. On a 4x4 board the shuffle must count 16 moves: a list of 16 means the player has not
    // moved yet, and from 17 on there is a game to continue.
    const auto shuffle = static_cast<std::size_t>(last->size * last->size);
    const bool running = saved.value->mDisruptMoveCount == static_cast<int>(shuffle) &&
                         saved.value->mUserMoveList.size() > shuffle;
    return running ? last : std::nullopt;
}

}  // namespace

// Needs mLevelCount, so it has to run after LoadLevels has set it; with a count of 0 any level
// from 1 up would be turned down.
void HomeController::UpdateContinueButton() {
    engine::GameObject* button = mContinueButton.get();
    if (button == nullptr) return;
    const std::optional<shell::LastPlayed> last = LevelToContinue(mLevelCount);
    button->SetActive(last.has_value());
    if (!last) return;
    engine::GameObject* label = button->FindChild("LevelText");
    if (auto* text = label != nullptr ? label->GetComponent<engine::Text>() : nullptr) {
        text->text = GameLogicBase::GetLevelTypeString(static_cast<core::LevelType>(last->size)) + "  ·  " +
                     LevelLabel(last->level);
    }
}

void HomeController::OnContinueButtonClicked() {
    // The stored game is looked up again at the click instead of being remembered from when the
    // button was shown; if there is none by then, the click does nothing.
    const std::optional<shell::LastPlayed> last = LevelToContinue(mLevelCount);
    if (!last) return;
    Game::mCurrentLevelType = static_cast<core::LevelType>(last->size);
    Game::mCurrentLevelNumber = last->level;
    world().LoadScene(GameConstValue::SceneNameMain);
}

void HomeController::OnPracticeButtonClicked() { world().LoadScene(GameConstValue::SceneNamePractice); }

// Steps up through 3 to 9 and wraps: 8 gives 9, and 9 gives 3. A current type outside the range
// also lands on 3, so the row recovers from any value.
void HomeController::AddMapSize() {
    const int size = static_cast<int>(Game::mCurrentLevelType);
    SetMapSize(size >= kSmallestMapSize && size < kLargestMapSize ? size + 1 : kSmallestMapSize);
}

// The mirror of AddMapSize: 4 gives 3, while 3 or a type outside the range gives 9.
void HomeController::MinusMapSize() {
    const int size = static_cast<int>(Game::mCurrentLevelType);
    SetMapSize(size > kSmallestMapSize && size <= kLargestMapSize ? size - 1 : kLargestMapSize);
}

// The level number goes back to 1 with each change, so a number chosen for another size is not
// carried over. The choice is stored even when there is no label to show it.
void HomeController::SetMapSize(int size) {
    Game::mCurrentLevelType = static_cast<core::LevelType>(size);
    Game::mCurrentLevelNumber = 1;
    engine::GameObject* object = mMapSizeText.get();
    if (auto* label = object != nullptr ? object->GetComponent<engine::Text>() : nullptr) {
        label->text = std::to_string(size) + "x" + std::to_string(size);
    }
}

void HomeController::OnMoreLevelsButtonClicked(int level_type) {
    // The task of an earlier list is stopped before the content is cleared; otherwise it would go
    // on adding its buttons among the new ones.
    StopTask(mListTask);
    // A list opened again over itself starts from an empty content, not on top of the old buttons.
    if (engine::GameObject* list = mChoosePanel.get(); list != nullptr && list->activeSelf()) ClearContent();
    ShowChoosePanel(true);
    if (auto card = CardOf(level_type)) {
        // The size must be in Game before the task starts, since LoadAllLevelsSlowly takes no
        // argument and reads it there. A size without a card keeps the old title and lists the
        // size already chosen.
        Game::mCurrentLevelType = static_cast<core::LevelType>(level_type);
        Game::mCurrentLevelNumber = card->number;
        if (engine::Image* title = mChoosePanelTitleImage.get()) {
            title->sprite = SpriteOf(&Game::mHomeSpriteAtlas, card->titleSprite);
        }
    }
    mListTask = StartTask(LoadAllLevelsSlowly());
}

// Fills the list with one button for each level, a few a frame, then scrolls to the first
// unfinished one. It can be stopped at any wait by ShowChoosePanel or by a new
// OnMoreLevelsButtonClicked, and both clear what it had built so far.
engine::Task HomeController::LoadAllLevelsSlowly() {
    const std::vector<int>& finished = FinishedList(static_cast<int>(Game::mCurrentLevelType));
    const shell::LevelStarsMap stars = shell::LoadLevelStars(static_cast<int>(Game::mCurrentLevelType));
    co_await engine::NextFrame();
    engine::GameObject* original = mPreviewButtonPref.Template();
    engine::GameObject* content = mContent.get();
    if (original == nullptr || content == nullptr) co_return;
    // With the pivot on the top edge, a button's anchored y is the top of its row, which is what
    // PlanScroll compares with the grid's padding. Set on the template, it reaches every copy.
    original->rect().pivot = {0.5f, 1.0f};
    engine::Ref<engine::GameObject> target;
    for (int i = 0; i < mLevelCount; ++i) {
        const int k = i + 1;
        engine::GameObject* copy = mPreviewButtonPref.Instantiate(content);
        // The name carries the level number: the click handler parses it back from the object, and
        // a name that is not a number makes the click do nothing.
        copy->SetName(std::to_string(k));
        if (auto* button = copy->GetComponent<engine::Button>()) {
            button->onClick.AddListener([self = engine::Ref<HomeController>(this), item = engine::Ref(copy)] {
                if (!self || !item) return;
                const auto number = engine::ParseInt<int>(item->name());
                if (number) self->OnChoosePanelLevelButtonClicked(*number);
            });
        }
        const bool done = Contains(finished, k);
        if (auto* preview = copy->GetComponent<PreviewButtonController>()) {
            if (preview->mPreviewImage) preview->mPreviewImage->sprite = SpriteOf(&Game::mSmallSpriteAtlas, std::to_string(k));
            if (preview->mSmallButton) preview->mSmallButton->SetActive(done);
            if (preview->mLevelNumberText) preview->mLevelNumberText->text = std::to_string(k);
            const auto kept = stars.find(k);
            FillStarRow(preview->mStars.get(), kept != stars.end() ? kept->second : 0);
            // The ring marks the first unfinished level. This test must come before target is set
            // below, or that very button would fail it and no ring would show.
            if (preview->mRing) preview->mRing->SetActive(!target && !done);
            ShowRecords(preview->mRecords.get(), SavedLevel(static_cast<int>(Game::mCurrentLevelType), k).value);
        }
        copy->rect().localScale = {1.0f, 1.0f};
        if (!target && !done) target = copy;
        // A pause after every third button, at i = 2, 5, 8 and so on, keeps the screen responsive
        // while a long list is built.
        if (i % 3 == 2) co_await engine::NextFrame();
    }
    // PlanScroll reads the content's height and the target's position, which depend on the layout,
    // so it waits a frame after the last button. Without a target, when all levels are finished,
    // the list stays at its top.
    co_await engine::NextFrame();
    if (engine::GameObject* found = target.get()) {
        engine::Log::Info("target level object " + found->name());
        const std::optional<ScrollPlan> plan = PlanScroll(*content, *found);
        if (!plan) co_return;
        if (plan->distance != 0.0f) {
            engine::Log::Info("need scroll to target level object...");
            // Equal steps: a distance of 1000 over 20 frames would move 50 a frame. Each position
            // is worked out from y0 rather than added to the last one, so the final step lands on
            // y0 + distance.
            const float step = plan->distance / static_cast<float>(GameConstValue::LevelContentScrollFrames);
            for (int j = 1; j <= GameConstValue::LevelContentScrollFrames; ++j) {
                // The content is fetched anew on each pass because it may have gone during the
                // wait.
                if (engine::GameObject* moving = mContent.get()) {
                    moving->rect().anchoredPosition = {plan->x0, plan->y0 + step * static_cast<float>(j)};
                }
                co_await engine::NextFrame();
            }
        }
    }
    engine::UnloadUnusedAssets();
}

void HomeController::OnChoosePanelLevelButtonClicked(int level_number) {
    engine::Log::Info("level button " + std::to_string(level_number));
    Game::mCurrentLevelNumber = level_number;
    world().LoadScene(GameConstValue::SceneNameMain);
}

// Switches between the level list and the basic panel, of which one is shown at a time. Showing
// does not clear or fill the list; that is left to OnMoreLevelsButtonClicked. Hiding stops the
// task and empties the content. Awake calls it with false to bring the scene to its starting
// state, whichever panel was left active.
void HomeController::ShowChoosePanel(bool visible) {
    engine::GameObject* list = mChoosePanel.get();
    if (list == nullptr) return;
    engine::GameObject* basic = mBasicPanel.get();
    if (visible) {
        if (basic != nullptr && basic->activeSelf()) basic->SetActive(false);
        if (!list->activeSelf()) list->SetActive(true);
        return;
    }
    if (list->activeSelf()) {
        // A list still being built would go on filling the hidden content.
        StopTask(mListTask);
        ClearContent();
        list->SetActive(false);
    }
    if (basic != nullptr && !basic->activeSelf()) basic->SetActive(true);
}

void HomeController::ClearContent() {
    engine::GameObject* content = mContent.get();
    if (content == nullptr) return;
    // Counting down from the last child keeps the remaining indices valid whether Destroy removes
    // a child at once or later.
    for (std::size_t i = content->childCount(); i > 0; --i) world().Destroy(content->GetChild(i - 1));
    // Back to the top, so the next list does not open scrolled and PlanScroll measures from 0.
    content->rect().anchoredPosition.y = 0.0f;
}

void HomeController::UpdateGameTitleImage() {
    engine::GameObject* en = mGameTitleImageEn.get();
    engine::GameObject* cn = mGameTitleImageCn.get();
    if (en == nullptr || cn == nullptr) return;
    // The Chinese title is chosen when the marker occurs anywhere in the language's name, so
    // variants of the name match too; any other language gets the English title.
    const bool chinese =
        LanguageManager::ChosenLanguage().find(LanguageManager::LANGUAGE_STRING_CHINESE) != std::string::npos;
    cn->SetActive(chinese);
    en->SetActive(!chinese);
}

void HomeController::UpdateSwitch(engine::Ref<engine::GameObject>& field, const std::string& name, bool on,
                                  const std::string& onSprite, const std::string& offSprite) {
    // The object is looked up by name only while the field is empty and is then kept, so the later
    // calls skip the search.
    if (!field) field = world().Find(name, true);
    engine::GameObject* object = field.get();
    if (object == nullptr) return;
    if (auto* image = object->GetComponent<engine::Image>()) {
        image->sprite = SpriteOf(&Game::mHomeSpriteAtlas, on ? onSprite : offSprite);
    }
}

void HomeController::UpdateMusicStatus() {
    UpdateSwitch(mMusicButton, "MusicButton", Verotile_UserData::mMusicStatus, GameConstValue::SpriteNameMusicOn,
                 GameConstValue::SpriteNameMusicOff);
}

void HomeController::UpdateSoundStatus() {
    UpdateSwitch(mSoundButton, "SoundButton", Verotile_UserData::mSoundStatus, GameConstValue::SpriteNameSoundOn,
                 GameConstValue::SpriteNameSoundOff);
}

void HomeController::OnMusicButtonClicked() {
    // The flag is flipped first, because UpdateMusicStatus picks the sprite from it.
    Verotile_UserData::SetMusicStatus(!Verotile_UserData::mMusicStatus, true);
    UpdateMusicStatus();
}

void HomeController::OnSoundButtonClicked() {
    Verotile_UserData::SetSoundStatus(!Verotile_UserData::mSoundStatus, true);
    UpdateSoundStatus();
}

// Registers the handlers under the name "HomeController" so that they can be called by text. The
// strings are separate from the C++ names: after a method is renamed, callers by name still depend
// on the old string here.
void HomeController::BindOperations(engine::World& world) {
    using H = HomeController;
    const std::string name = "HomeController";
    engine::BindOperation<H>(world, name, "OnPrevLevelButtonClicked", &H::OnPrevLevelButtonClicked);
    engine::BindOperation<H>(world, name, "OnNextLevelButtonClicked", &H::OnNextLevelButtonClicked);
    engine::BindOperation<H>(world, name, "OnPlayButtonClicked", &H::OnPlayButtonClicked);
    engine::BindOperation<H>(world, name, "OnMoreLevelsButtonClicked", &H::OnMoreLevelsButtonClicked);
    engine::BindOperation<H>(world, name, "OnPracticeButtonClicked", &H::OnPracticeButtonClicked);
    engine::BindOperation<H>(world, name, "OnMusicButtonClicked", &H::OnMusicButtonClicked);
    engine::BindOperation<H>(world, name, "OnSoundButtonClicked", &H::OnSoundButtonClicked);
    engine::BindOperation<H>(world, name, "AddMapSize", &H::AddMapSize);
    engine::BindOperation<H>(world, name, "MinusMapSize", &H::MinusMapSize);
    engine::BindOperation<H>(world, name, "OnTestPlayButtonClicked", &H::OnTestPlayButtonClicked);
    engine::BindOperation<H>(world, name, "OnChoosePanelLevelButtonClicked", &H::OnChoosePanelLevelButtonClicked);
}

// The practice picture library: the choose panel and its two lists, choosing a picture,
// importing a picked one, and edit mode with its removal.
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/assets/AssetBundle.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/practice/GalleryFiles.h"
#include "screens/practice/LevelIconController.h"
#include "screens/practice/PracticeController.h"
#include "screens/widgets/ButtonLongPress.h"
#include "services/AndroidTool.h"
#include "shell/FormatText.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/LanguageManager.h"
#include "shell/Verotile_UserData.h"

namespace fs = std::filesystem;

namespace {

// An unset reference and an object without a Toggle both give nullptr, so callers have a single
// pointer to test.
engine::Toggle* ToggleOf(const GameLogicBase::ObjectRef& object) {
    return object ? object->GetComponent<engine::Toggle>() : nullptr;
}

// The button's face greys by itself; its icon fades with it.
void SetInteractable(const GameLogicBase::ObjectRef& object, bool interactable) {
    if (!object) return;
    auto* selectable = object->GetComponent<engine::Selectable>();
    if (selectable == nullptr) return;
    selectable->interactable = interactable;
    // The icon is found by the child name "Icon"; a button without such a child still changes its
    // interactable state.
    engine::GameObject* child = object->FindChild("Icon");
    if (auto* icon = child != nullptr ? child->GetComponent<engine::Image>() : nullptr)
        icon->color.a = interactable ? 1.0f : 0.4f;
}

// Stored pictures are files named by their bare number, counted from 1, with the large and the
// small one under the same number in two folders. That number is also what the stored choice and
// the icons refer to.
std::string LargeFile(int k) {
    return engine::JoinPath(Game::GetLargeImageDir(), std::to_string(k));
}

std::string SmallFile(int k) {
    return engine::JoinPath(Game::GetSmallImageDir(), std::to_string(k));
}

// The error_code overload keeps a file system failure from throwing; such a file then counts as
// not there.
bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// fs::remove reports no error for a missing file, so a picture with one of its two files already
// gone logs nothing for it. A real failure is logged and the caller carries on.
void RemoveIfThere(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error) engine::Log::Error("cannot remove " + path + ": " + error.message());
}

}  // namespace

// Child order matters to callers: in the player's list the icon at position i stands for picture i
// + 1. Icons waiting to be destroyed are left out because they can still hang under the parent
// after ClearContent, and counting them would make an emptied list look full.
std::vector<engine::GameObject*> PracticeController::LevelIcons(const ObjectRef& content) {
    std::vector<engine::GameObject*> icons;
    if (engine::GameObject* parent = content.get()) {
        for (const auto& child : parent->children()) {
            if (!child->IsPendingDestroy() && !child->IsDestroyed()) icons.push_back(child.get());
        }
    }
    return icons;
}

// Without an edit toggle in the scene this is false, which turns off selecting and removing.
bool PracticeController::IsEditMode() const {
    const engine::Toggle* edit = ToggleOf(mEditToggle);
    return edit != nullptr && edit->isOn();
}

void PracticeController::ShowChoosePanel(bool visible) {
    if (engine::GameObject* panel = mChoosePanel.get()) {
        panel->SetActive(visible);
        // Hiding the library also closes the removal question, so it is not still open when the
        // library is shown again.
        if (!visible) ShowRemovePanel(false);
    }
}

void PracticeController::ShowRemovePanel(bool visible) {
    if (engine::GameObject* panel = mRemovePanel.get()) panel->SetActive(visible);
}

// View 0 holds the game's pictures and view 1 the player's. With another index or a missing view
// both stay as they are, so the panel never ends up with neither list because of a bad call.
void PracticeController::ShowScrollView(int index) {
    if (!mScrollView_0 || !mScrollView_1 || (index != 0 && index != 1)) return;
    mScrollView_0->SetActive(index == 0);
    mScrollView_1->SetActive(index == 1);
}

// Switching lists leaves edit mode in both directions. The edit toggle can be used only on the
// player's list, since the game's pictures cannot be removed.
void PracticeController::OnGalleryToggleValueChanged(bool isOn) {
    engine::Log::Info(std::string("OnGalleryToggleValueChanged ") + (isOn ? "True" : "False"));
    if (engine::Toggle* edit = ToggleOf(mEditToggle)) {
        edit->interactable = isOn;
        edit->SetIsOn(false);
    }
    // Called directly so that the selection and the buttons are reset even when there is no edit
    // toggle. Its steps set fixed states, so running it again after the toggle's own change gives
    // the same result.
    OnEditToggleValueChanged(false);
    ShowScrollView(isOn ? 1 : 0);
}

// Leaving edit mode clears the ticks, so a later visit does not start with a forgotten selection
// ready for removal. The tick panels are hidden first, then the ticks themselves are cleared.
void PracticeController::OnEditToggleValueChanged(bool isOn) {
    engine::Log::Info(std::string("OnEditToggleValueChanged") + (isOn ? "True" : "False"));
    ShowAllLevelIconTogglePanel(isOn);
    if (!isOn) SelectAllLevels(false);
    SetInteractable(mSelectAllButton, isOn);
    SetInteractable(mRemoveButton, isOn);
}

void PracticeController::ShowAllLevelIconTogglePanel(bool visible) {
    for (engine::GameObject* icon : LevelIcons(mContent_1)) {
        if (auto* controller = icon->GetComponent<LevelIconController>()) controller->ShowSelectPanel(visible);
    }
}

// Goes through SetIsOn, unlike the fill of the list, which clears new ticks without notifying.
void PracticeController::SelectAllLevels(bool isOn) {
    for (engine::GameObject* icon : LevelIcons(mContent_1)) {
        auto* controller = icon->GetComponent<LevelIconController>();
        if (engine::Toggle* toggle = controller != nullptr ? controller->mToggleButton.get() : nullptr)
            toggle->SetIsOn(isOn);
    }
}

// The panel opens at once and the icons appear over the following frames, because the fill is a
// task that pauses between groups of icons.
void PracticeController::OnAssetButtonClicked() {
    ShowChoosePanel(true);
    StartTask(FillLists());
}

// Marks the player's list as being built for as long as it lives.
class GalleryListing {
public:
    // The earlier value is kept so that guards can nest. FillLists turns the flag from false to
    // true; FillGalleryList inside it finds true and puts back true; the flag becomes false when
    // FillLists ends.
    explicit GalleryListing(bool& flag) : flag_(flag), was_(std::exchange(flag, true)) {}
    // Runs on every way out of the coroutine, an early co_return or a stopped task included, so
    // the flag needs no reset at each exit.
    ~GalleryListing() { flag_ = was_; }
    // A copy would write the old value back a second time. The flag is held by reference and has
    // to outlive the guard.
    GalleryListing(const GalleryListing&) = delete;
    GalleryListing& operator=(const GalleryListing&) = delete;

private:
    bool& flag_;
    bool was_;
};

// The lists are filled one after the other, which keeps the work per frame to one group of icons.
engine::Task PracticeController::FillLists() {
    // The player's list waits for the game's: it is being built from now on.
    const GalleryListing listing(mGalleryListing);
    co_await FillAssetList();
    co_await FillGalleryList();
}

// Whether the note shows depends on the icons alone; the flag merely picks the words. An empty
// list says "loading" during a fill and "no_pictures" after it, and the first icon hides the note
// even while the fill goes on.
void PracticeController::ShowGalleryListNote() {
    engine::GameObject* note = mNoPicturesText.get();
    if (note == nullptr) return;
    const bool noIcons = LevelIcons(mContent_1).empty();
    note->SetActive(noIcons);
    auto* text = noIcons ? note->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (text == nullptr) return;
    const std::string say = LanguageManager::GetStringByKey(mGalleryListing ? "loading" : "no_pictures");
    if (text->text != say) text->text = say;
}

void PracticeController::ClearContent(const ObjectRef& content) {
    engine::GameObject* parent = content.get();
    if (parent == nullptr) {
        AndroidTool::ToastDeveloperMessage("content == null", true);
        return;
    }
    // The thumbnails' sprites go with the icons that hold them.
    const std::vector<engine::GameObject*> icons = LevelIcons(content);
    // Works on the list taken beforehand, not on the parent's children, so destroying icons cannot
    // disturb the loop.
    for (auto icon = icons.rbegin(); icon != icons.rend(); ++icon) world().Destroy(*icon);
    // Scrolls back to the top; otherwise a shorter new list could open at the old offset.
    parent->rect().anchoredPosition.y = 0.0f;
}

// Shared by both lists, which differ in the handler passed as onClick. Gives nullptr when there is
// no way to copy the template, no content or no copy, and the fills stop there.
engine::GameObject* PracticeController::MakeIcon(const ObjectRef& content, int number,
                                                 void (PracticeController::*onClick)(int)) {
    if (!mCopyPreviewButton || !content) return nullptr;
    engine::GameObject* icon = mCopyPreviewButton(content.get());
    if (icon == nullptr) return nullptr;
    icon->SetName(std::to_string(number));
    if (auto* button = icon->GetComponent<engine::Button>()) {
        // The listener holds a Ref and tests it, so a click after the controller is gone does
        // nothing. The number is captured by value and never changes for this icon; when pictures
        // are renumbered the icons have to be rebuilt.
        button->onClick.AddListener([self = engine::Ref<PracticeController>(this), onClick, number] {
            if (self) (self.get()->*onClick)(number);
        });
    }
    icon->rect().localScale = {1.0f, 1.0f};
    if (auto* controller = icon->GetComponent<LevelIconController>()) {
        if (engine::Text* label = controller->mLevelNumberText.get()) label->text = std::to_string(number);
        // New icons start without the tick panel; ShowAllLevelIconTogglePanel brings it up when
        // edit mode is turned on.
        controller->ShowSelectPanel(false);
    }
    return icon;
}

engine::Task PracticeController::FillAssetList() {
    const int count = Game::mLevelCount;
    // The game's pictures do not change, so a complete list is kept between openings. One left
    // incomplete by a stopped fill is cleared and built again from picture 1.
    if (static_cast<int>(LevelIcons(mContent_0).size()) >= count) co_return;
    ClearContent(mContent_0);
    Game* game = Game::Instance();
    for (int i = 0; i < count; ++i) {
        const int k = i + 1;
        engine::GameObject* icon =
            MakeIcon(mContent_0, k, &PracticeController::OnChoosePanelAssetLevelButtonClicked);
        if (icon == nullptr) co_return;
        if (auto* controller = icon->GetComponent<LevelIconController>()) {
            if (engine::Image* preview = controller->mPreviewImage.get(); preview && game && game->mSmallSpriteAtlas)
                preview->sprite = game->mSmallSpriteAtlas->GetSprite(std::to_string(k));
            // These icons have no use for a tick: selection and removal read the player's list
            // alone.
            if (engine::Toggle* toggle = controller->mToggleButton.get()) toggle->gameObject()->SetActive(false);
        }
        // Three icons a frame: the pause comes after i = 2, 5, 8, so a list of 10 is spread over
        // four frames.
        if (i % 3 == 2) co_await engine::NextFrame();
    }
}

engine::Task PracticeController::FillGalleryList() {
    Game* game = Game::Instance();
    if (game == nullptr) co_return;
    // Needed here as well as in FillLists, because RemoveSelectedImages calls this fill directly.
    const GalleryListing listing(mGalleryListing);
    // The thumbnails are cut from one packed texture, which is renewed when it is missing or when
    // icons and files differ in number, for instance 4 icons and 5 files. A changed set of the
    // same size is not noticed here, so code that changes the files clears the list first.
    if (!game->mPracticeImagesPackedTexture ||
        static_cast<int>(LevelIcons(mContent_1).size()) != GetGalleryImageCount()) {
        co_await game->UpdatePackedTexture();
    }
    // The length comes from the packed rectangles and not from the files, so that each icon made
    // has a rectangle to draw from. Without a rectangle list it is 0 and the fill ends just below.
    const int n = game->mPracticeImagesRectList ? static_cast<int>(game->mPracticeImagesRectList->size()) : 0;
    if (static_cast<int>(LevelIcons(mContent_1).size()) >= n) co_return;
    ClearContent(mContent_1);
    const engine::Ref<PracticeController> self(this);
    for (int i = 0; i < n; ++i) {
        const int k = i + 1;
        engine::GameObject* icon =
            MakeIcon(mContent_1, k, &PracticeController::OnChoosePanelGalleryLevelButtonClicked);
        if (icon == nullptr) co_return;
        if (auto* press = icon->GetComponent<ButtonLongPress>()) {
            press->onLongPress.AddListener([self] {
                if (self) self->OnLevelIconLongPressed();
            });
        }
        if (auto* controller = icon->GetComponent<LevelIconController>()) {
            if (engine::Image* preview = controller->mPreviewImage.get())
                preview->sprite = Game::GetSpriteFromPackedTexture(i);
            // Clears the template's tick without running the toggle's listeners, as nobody has
            // changed a selection.
            if (engine::Toggle* toggle = controller->mToggleButton.get()) toggle->SetIsOnWithoutNotify(false);
        }
        if (i % 3 == 2) co_await engine::NextFrame();
    }
}

// Counts the unbroken run from 1 in which both files exist. With pictures 1, 2 and 4 the result is
// 2, so pictures past a gap do not count until the numbers are closed up.
int PracticeController::GetGalleryImageCount() {
    int count = 0;
    for (int k = 1; k <= GameConstValue::GalleryImageCountMax; ++k) {
        if (!Exists(LargeFile(k)) || !Exists(SmallFile(k))) break;
        count = k;
    }
    return count;
}

void PracticeController::OnChoosePanelAssetLevelButtonClicked(int level_number) {
    engine::Log::Info("OnChoosePanelAssetLevelButtonClicked " + std::to_string(level_number));
    Verotile_UserData::SetPracticeImageSourceAndLevelNumber(true, level_number);
    Game* game = Game::Instance();
    std::shared_ptr<engine::Sprite> sprite;
    if (game != nullptr && game->mLargeImageAssetBundle)
        sprite = game->mLargeImageAssetBundle->LoadSprite(std::to_string(level_number));
    // The shared texture stays alive through this member after the local sprite is gone. Without a
    // bundle or sprite it becomes null and the restart still follows.
    mTextureFromAndroid = sprite ? sprite->texture() : nullptr;
    ReStart();
}

void PracticeController::OnChoosePanelGalleryLevelButtonClicked(int level_number) {
    engine::Log::Info("OnChoosePanelGalleryLevelButtonClicked " + std::to_string(level_number));
    Verotile_UserData::SetPracticeImageSourceAndLevelNumber(false, level_number);
    if (LoadLevelImageFromFile(level_number)) ReStart();
}

// The member is replaced even when the file does not load, so a null result also means that the
// previous picture is no longer held.
std::shared_ptr<engine::Texture> PracticeController::LoadLevelImageFromFile(int level_number) {
    mTextureFromAndroid = Game::LoadImageFromFile(LargeFile(level_number));
    return mTextureFromAndroid;
}

// This only opens the picker. The chosen path arrives later in the selector's message list, where
// UpdateImport takes it up.
void PracticeController::OnGalleryButtonClicked() {
    Game* game = Game::Instance();
    if (game != nullptr && game->mImageSelectorInstance != nullptr) game->mImageSelectorInstance->PickImageFromGallery();
}

void PracticeController::OnCameraButtonClicked() {
    Game* game = Game::Instance();
    if (game != nullptr && game->mImageSelectorInstance != nullptr) game->mImageSelectorInstance->PickImageFromCapture();
}

// Takes the lowest number without a large file: with 1, 2 and 3 stored it gives 4. The number is
// not reserved, which is why UpdateImport asks for one only when no import is under way.
std::optional<int> PracticeController::ImportNumber(const std::string& path) {
    for (int k = 1; k <= GameConstValue::GalleryImageCountMax; ++k) {
        if (!Exists(LargeFile(k))) return k;
    }
    engine::Log::Info("the gallery is full, " + path + " stays where it is");
    AndroidTool::ToastUserMessage(LanguageManager::GetStringByKey("gallery_full"), false);
    return std::nullopt;
}

// The common end of both ways to import. A refusal returns before anything is changed: the picked
// file, the stored choice, the picture played and the list all stay. The restart is left to the
// caller.
bool PracticeController::TakeImport(const std::string& path, int number, const gallery::Stored& stored,
                                    std::shared_ptr<engine::Texture> picture) {
    if (!stored) {
        engine::Log::Error("MoveAndroidFileToLocal: " + stored.error);
        const bool unreadable = stored.failure == gallery::Stored::Failure::NotAPicture;
        AndroidTool::ToastUserMessage(
            LanguageManager::GetStringByKey(unreadable ? "picture_unreadable" : "picture_not_stored"), false);
        return false;
    }
    if (!picture) engine::Log::Error("the stored picture " + LargeFile(number) + " does not read back");
    // The selector made that file for the game alone; any other is the player's and stays.
    if (engine::Platform::Current().IsPickedTemporary(path)) {
        if (const engine::Status removed = engine::RemoveFile(path); !removed) engine::Log::Error(removed.error());
    }
    Verotile_UserData::SetPracticeImageSourceAndLevelNumber(false, number);
    mTextureFromAndroid = std::move(picture);
    // An empty list no longer matches the number of files, so the next fill repacks the thumbnails
    // and includes the new picture.
    ClearContent(mContent_1);
    return true;
}

// The same import done in one call: it does not return until the picture is stored or refused.
// UpdateImport spreads this work over frames instead.
std::optional<std::string> PracticeController::MoveAndroidFileToLocal(const std::string& path) {
    const std::optional<int> k = ImportNumber(path);
    if (!k) return std::nullopt;
    // Even the largest board needs a pixel a block of the square that is kept.
    gallery::PictureImport import(path, LargeFile(*k), SmallFile(*k), kMaxMapSize);
    // A true result from Step means the import has ended, not that it succeeded; stored() tells
    // which.
    while (!import.Step()) {
    }
    if (!TakeImport(path, *k, import.stored(), import.TakePicture())) return std::nullopt;
    return LargeFile(*k);
}

// Each call starts an import if one is waiting and none is running, then moves the current one on
// by a step. Further picks stay in the message list until it ends. A pick that finds the gallery
// full is taken off the list and dropped after the toast.
void PracticeController::UpdateImport() {
    Game* game = Game::Instance();
    if (!mImport && game != nullptr && game->mAndroidJavaImageSelectorMessageList) {
        if (std::optional<std::string> picked = game->mAndroidJavaImageSelectorMessageList->TakeFirst()) {
            if (const std::optional<int> k = ImportNumber(*picked)) {
                mImport.emplace(PendingImport{*picked, *k,
                                              std::make_unique<gallery::ImportOffFrame>(
                                                  *picked, LargeFile(*k), SmallFile(*k), kMaxMapSize, mImportInSlices)});
            }
        }
    }
    if (!mImport) return;
    if (!mImport->import->Step()) {
        ShowImportProgress();
        return;
    }
    // Moved out and reset before the rest, so that ShowImportProgress brings the buttons back and
    // ReStart runs with no import pending. The local keeps the import object alive while its
    // result is read.
    PendingImport ended = std::move(*mImport);
    mImport.reset();
    ShowImportProgress();
    // A refused picture leaves the game being played as it is.
    if (TakeImport(ended.path, ended.number, ended.import->stored(), ended.import->TakePicture())) ReStart();
}

void PracticeController::ShowImportProgress() {
    const bool importing = mImport.has_value();
    // The buttons are hidden during an import, so the player cannot pick another picture from here
    // meanwhile.
    for (const ObjectRef& button : {mGalleryButton, mCameraButton}) {
        if (button) button->SetActive(!importing);
    }
    engine::GameObject* line = mImportProgressText.get();
    if (line == nullptr) return;
    line->SetActive(importing);
    auto* text = importing ? line->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (text == nullptr) return;
    // mImport is safe to read here because text is null unless an import is running. The cast cuts
    // off the fraction, so 0.379 shows as 37 and 100 appears only when the share is complete.
    const int percent = static_cast<int>(mImport->import->Progress() * 100.0f);
    const std::string say = FormatText(LanguageManager::GetStringByKey("importing_picture"), {std::to_string(percent)});
    if (text->text != say) text->text = say;
}

void PracticeController::OnLevelIconLongPressed() {
    engine::Log::Info("OnLevelIconLongPressed...");
    // Edit mode is entered through the toggle, so what it shows and what IsEditMode reads agree
    // with the list.
    if (engine::Toggle* edit = ToggleOf(mEditToggle)) edit->SetIsOn(true);
}

void PracticeController::OnSelectAllButtonClicked() {
    engine::Log::Info("OnSelectAllButtonClicked");
    const std::vector<engine::GameObject*> icons = LevelIcons(mContent_1);
    if (icons.empty() || !IsEditMode()) return;
    // One button both selects and clears: with 2 of 3 icons ticked a click ticks all 3, and the
    // next click clears them. Icons without a toggle have no say.
    bool all = true;
    for (engine::GameObject* icon : icons) {
        auto* controller = icon->GetComponent<LevelIconController>();
        const engine::Toggle* toggle = controller != nullptr ? controller->mToggleButton.get() : nullptr;
        if (toggle != nullptr && !toggle->isOn()) all = false;
    }
    SelectAllLevels(!all);
}

namespace {

// The pictures by the numbers their icons show: "Picture 2", "Pictures 1, 2 and 5"; past
// a few numbers only their count, which stays short whatever is selected.
std::string SelectedPicturesText(const std::vector<int>& numbers) {
    // The numbers must not be empty, since the last one is read at the end; the caller returns
    // early when nothing is selected.
    constexpr std::size_t kMostListed = 5;
    using LM = LanguageManager;
    if (numbers.size() == 1) return FormatText(LM::GetStringByKey("remove_one_picture"), {std::to_string(numbers[0])});
    if (numbers.size() > kMostListed)
        return FormatText(LM::GetStringByKey("remove_many_pictures"), {std::to_string(numbers.size())});
    std::string first;
    // Joins all but the last number, which the text places by itself: 1, 2 and 5 give "1" and "2"
    // joined by the language's separator, then "5" as the second argument.
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i)
        first += (i > 0 ? LM::GetStringByKey("list_separator") : std::string()) + std::to_string(numbers[i]);
    return FormatText(LM::GetStringByKey("remove_some_pictures"), {first, std::to_string(numbers.back())});
}

}  // namespace

// Only asks the question; no file is touched before OnRemoveSelectedImagesConfirmed. The selection
// is not kept for it either: RemoveSelectedImages reads the ticks again.
void PracticeController::OnRemoveSelectedLevelsButtonClicked() {
    engine::Log::Info("OnRemoveSelectedLevelsButtonClicked: ");
    const std::vector<engine::GameObject*> icons = LevelIcons(mContent_1);
    if (icons.empty() || !IsEditMode()) return;
    std::vector<int> selected;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        auto* controller = icons[i]->GetComponent<LevelIconController>();
        const engine::Toggle* toggle = controller != nullptr ? controller->mToggleButton.get() : nullptr;
        // The picture number is the icon's position plus 1, which holds because the fill adds the
        // icons in order starting with picture 1.
        if (toggle != nullptr && toggle->isOn()) selected.push_back(static_cast<int>(i) + 1);
    }
    if (selected.empty()) return;
    if (engine::GameObject* label = mRemoveSelectedImagesText.get()) {
        if (auto* text = label->GetComponent<engine::Text>()) text->text = SelectedPicturesText(selected);
    }
    ShowRemovePanel(true);
}

// Expects the numbers from before the gaps are closed. Only the stored choice is changed; the
// texture being played stays in memory, so the current game goes on.
void PracticeController::KeepStoredChoiceAfterRemoving(const std::vector<int>& removed) {
    // The files close their gaps next: a stored imported picture keeps pointing at the
    // same picture, and one that was removed gives way to level picture 1.
    if (Verotile_UserData::mPracticeLevelImageIsFromAsset) return;
    const int k = Verotile_UserData::mPracticeLevelNumber;
    if (std::find(removed.begin(), removed.end(), k) != removed.end()) {
        Verotile_UserData::SetPracticeImageSourceAndLevelNumber(true, 1);
        return;
    }
    // The choice moves down by one for each removed picture before it: with 5 stored and 2, 4 and
    // 7 removed, two are below it and it becomes 3.
    const auto below = std::count_if(removed.begin(), removed.end(), [k](int r) { return r < k; });
    if (below > 0) Verotile_UserData::SetPracticeImageSourceAndLevelNumber(false, k - static_cast<int>(below));
}

void PracticeController::OnRemoveSelectedImagesConfirmed() {
    // Closed before the task starts, because the removal runs over several frames and the question
    // should not stay open meanwhile.
    ShowRemovePanel(false);
    StartTask(RemoveSelectedImages());
}

engine::Task PracticeController::RemoveSelectedImages() {
    // The selection is read first: the icons stay until the list is rebuilt.
    std::vector<int> chosen;
    // These raw pointers are used only before the first pause; after it the task works with the
    // numbers alone, since icons may be gone by a later frame.
    const std::vector<engine::GameObject*> icons = LevelIcons(mContent_1);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        auto* controller = icons[i]->GetComponent<LevelIconController>();
        const engine::Toggle* toggle = controller != nullptr ? controller->mToggleButton.get() : nullptr;
        if (toggle != nullptr && toggle->isOn()) chosen.push_back(static_cast<int>(i) + 1);
    }
    // The remaining files keep their numbers during this loop, so removing picture 2 does not
    // shift picture 4 when its turn comes. One picture is removed per frame.
    for (int k : chosen) {
        RemoveIfThere(LargeFile(k));
        RemoveIfThere(SmallFile(k));
        co_await engine::NextFrame();
    }
    // With nothing ticked the list is left alone and edit mode stays on.
    if (chosen.empty()) co_return;
    KeepStoredChoiceAfterRemoving(chosen);
    ClearContent(mContent_1);
    // Packed here and not left to FillGalleryList: when the last picture is removed, 0 icons match
    // 0 files, that fill sees no reason to repack, and the old rectangles would bring back icons
    // of removed pictures.
    if (Game* game = Game::Instance()) co_await game->UpdatePackedTexture();
    co_await FillGalleryList();
    // Left until last, so that turning edit mode off applies to the rebuilt icons.
    if (engine::Toggle* edit = ToggleOf(mEditToggle)) edit->SetIsOn(false);
}

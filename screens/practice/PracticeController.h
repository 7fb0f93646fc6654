#pragma once

#include <cstdint>
#include <functional>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/PuzzleCode.h"
#include "engine/gfx/Texture.h"
#include "engine/tasks/BackgroundJob.h"
#include "engine/ui/TextField.h"
#include "play/GameLogicBase.h"
#include "play/HintMode.h"
#include "screens/main/ShortestKnown.h"
#include "screens/practice/GalleryFiles.h"
#include "shell/DailyRecord.h"

// Practice mode: any campaign picture or an imported one, at any map size from 3x3 to
// 9x9, a fresh random shuffle every time, free hints and nothing recorded. It also keeps
// the player's imported pictures (the choose panel, import, edit mode and removal) and,
// in development builds, the solver self-test.
class PracticeController : public GameLogicBase {
public:
    static constexpr int kMinMapSize = 3;
    static constexpr int kMaxMapSize = 9;

    PracticeController();

    // Set in the scene: the picture library.
    ObjectRef mChoosePanel;
    ObjectRef mScrollView_0;
    ObjectRef mScrollView_1;
    ObjectRef mContent_0;
    ObjectRef mContent_1;
    ObjectRef mPreviewButtonPref;
    ObjectRef mGalleryToggle;
    ObjectRef mEditToggle;
    ObjectRef mSelectAllButton;
    ObjectRef mRemoveButton;
    ObjectRef mRemovePanel;
    ObjectRef mRemoveSelectedImagesText;
    // Set in the scene: the game.
    ObjectRef mLevelTypeText;
    ObjectRef mLevelTypeTextWinPanel;
    // On the win panel of a daily solve: the stars in place of the one star, and the share
    // button in place of the choice of picture.
    ObjectRef mWinPanelStars;
    ObjectRef mWinPanelStar;
    ObjectRef mShareButton;
    ObjectRef mChooseButton;
    std::int32_t mMapSize = 3;
    // The picture being played, whatever its source; it lives as long as the scene.
    std::shared_ptr<engine::Texture> mTextureFromAndroid;

    // Components cannot be copied, so the scene hands over how a copy of the icon
    // template is built under a parent.
    std::function<engine::GameObject*(engine::GameObject* parent)> mCopyPreviewButton;

    // The hint strategy of the hint button, chosen by the control beside it; the label
    // shows its name. The choice lasts for the scene visit.
    ObjectRef mHintModeText;
    // Shown over the player's list while it has no icon: that the list is being built, or
    // that there is no picture.
    ObjectRef mNoPicturesText;
    HintMode mHintMode = HintMode::Enum_Smart;
    static inline const std::vector<HintMode> kHintModes = {HintMode::Enum_Smart, HintMode::Enum_Precisely,
                                                            HintMode::Enum_QuiklyColByCol, HintMode::Enum_Fewest};

    // Binds the operations the scene's controls call ("PracticeController.AddMapSize", ...).
    static void BindOperations(engine::World& world);

    // The game.
    void ReStart() override;
    engine::Task CreateCurrentGame() override;
    void OnBackButtonClicked() override;
    void ShowWinUI(bool visible) override;
    void OnLevelFinished() override;
    engine::Task UpdateTimeText() override;
    engine::Task CreateBlockList() override;
    engine::Task DisruptSlowly() override;

    void AddMapSize();
    void MinusMapSize();
    void TestHintBug();
    void UpdateSeed();
    void SaveCurSeed();
    void OnHintButtonClicked();
    void OnHintModeButtonClicked();
    // The last daily solve's text on the share sheet or the clipboard.
    void OnShareButtonClicked();
    // The daily board being played, its day's number; nothing for any other board.
    std::optional<int> DailyNumber() const { return mDailyNumber; }
    // The result of the last daily solve, as kept.
    const std::optional<shell::DailyResult>& DailyResultWon() const { return mDailyResult; }
    // The same picture at the same size from a fresh seed: a new puzzle code.
    void OnNewShuffleButtonClicked();
    // The strategy's name in the player's language.
    static std::string HintModeName(HintMode mode);

    // Puzzle codes: the board being played has a code the player can copy, and a code
    // typed in plays exactly that puzzle.
    ObjectRef mPuzzleCodeText;
    ObjectRef mCodePanel;
    engine::Ref<engine::TextField> mCodeField;
    // The seed the board was shuffled from; nothing while a board is being built.
    std::optional<std::int32_t> mPuzzleSeed;
    // The code of the board being played; nothing before a board is shuffled or when a
    // field does not fit a code.
    std::optional<std::string> CurrentPuzzleCode();
    void OnCopyCodeButtonClicked();
    void OnEnterCodeButtonClicked();
    void OnPlayCodeButtonClicked();
    void ShowCodePanel(bool visible);
    // Starts the puzzle of a code: at once, or for an imported picture once the player's
    // pictures are hashed (on a worker). A code that cannot be played gets a toast that
    // says why.
    void PlayPuzzleCode(std::string_view text);

    // The picture library.
    void OnAssetButtonClicked();
    void OnGalleryButtonClicked();
    void OnCameraButtonClicked();
    void OnSelectAllButtonClicked();
    void OnRemoveSelectedLevelsButtonClicked();
    void OnRemoveSelectedImagesConfirmed();
    void OnGalleryToggleValueChanged(bool isOn);
    void OnEditToggleValueChanged(bool isOn);
    void OnChoosePanelAssetLevelButtonClicked(int level_number);
    void OnChoosePanelGalleryLevelButtonClicked(int level_number);
    void OnLevelIconLongPressed();
    void ShowChoosePanel(bool visible);
    void ShowRemovePanel(bool visible);
    void ShowScrollView(int index);
    void ShowAllLevelIconTogglePanel(bool visible);
    void SelectAllLevels(bool isOn);
    static int GetGalleryImageCount();
    std::shared_ptr<engine::Texture> LoadLevelImageFromFile(int level_number);
    // The stored file's path, or nothing when the gallery is full or the file is no picture
    // (or one too small to cut).
    std::optional<std::string> MoveAndroidFileToLocal(const std::string& path);

    // Set in the scene: the import's progress line and the buttons that start one.
    ObjectRef mImportProgressText;
    ObjectRef mGalleryButton;
    ObjectRef mCameraButton;
    // Imports in slices between frames as where there are no threads.
    void SetImportInSlices(bool slices) { mImportInSlices = slices; }

    // The icons of a list in child order, without those being destroyed.
    static std::vector<engine::GameObject*> LevelIcons(const ObjectRef& content);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // The win test, then the self-test's next step while it runs.
    void CheckBlockStatus() override;
    std::optional<SolveSource> SolveSourceOfLevel() const override;

private:
    struct CodePicture {
        std::shared_ptr<engine::Texture> texture;
        bool fromAsset = true;
        int number = 1;
    };
    // The picture a code names, or the key of the text that says it is not there.
    std::variant<CodePicture, std::string> FindCodePicture(const core::PuzzleCode& code);
    void UsePuzzle(const core::PuzzleCode& code, CodePicture picture);
    // The puzzle the program was started with, set up for the first game; home when its
    // picture is not there.
    bool TakeStartPuzzleCode();
    void WritePuzzleCodeText();
    // The win panel's best moves and time of this picture at this size, from the solves file.
    void ShowPictureBest();

    void RefuseCode(const std::string& text, const std::string& key);
    // Plays the code's puzzle when its picture is there; a toast otherwise.
    void PlayFoundPuzzle(const std::string& text, const core::PuzzleCode& code);
    // Hashes the imported pictures not hashed yet on a worker; the Play button waits.
    void StartHashingImported();
    void TakeHashedImported();

    // Set by a code: the next shuffle's seed.
    std::optional<std::int32_t> mNextPuzzleSeed;
    // The daily board being played (its day's number), and the one the next shuffle starts.
    std::optional<int> mDailyNumber;
    std::optional<int> mNextDailyNumber;
    // A daily board's stars count against the shortest solution known for it.
    ShortestKnownSearch mDailyShortest;
    std::optional<shell::DailyResult> mDailyResult;
    // The daily result kept with its stars against the shortest known solution.
    void KeepDailyResult();
    // Hashes of pictures already read this visit: of the picture played (by texture id),
    // and of imported files (by path, with their size and time).
    // The hash of the imported picture played, read once per picture.
    std::uint32_t PlayedPictureHash() const;
    mutable std::optional<std::pair<std::uint64_t, std::uint32_t>> mPlayedPictureHash;
    std::map<std::string, std::pair<std::string, std::uint32_t>> mImportedHashes;
    struct HashedFile {
        std::string path;
        std::string stamp;
        std::uint32_t hash = 0;
    };
    // The worker that hashes imported pictures; leaving the scene stops it at the next file.
    struct ImportedHashing {
        std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
        std::optional<engine::BackgroundJob<std::vector<HashedFile>>> job;
        ~ImportedHashing() { cancelled->store(true); }
    };
    std::unique_ptr<ImportedHashing> mImportedHashing;
    // A typed code of an imported picture, played once the hashing is done.
    std::optional<std::pair<std::string, core::PuzzleCode>> mCodeAwaitingHashes;

    // A picked picture on its way into the gallery: its files are written and it is decoded
    // beside the frames, so that a large one does not hold them up; the game being played
    // stays until it is ready.
    struct PendingImport {
        std::string path;
        int number;
        std::unique_ptr<gallery::ImportOffFrame> import;
    };
    std::optional<PendingImport> mImport;
    bool mImportInSlices = false;
    // The number the picture is to be stored under; nothing (and the player told) when the gallery is full.
    std::optional<int> ImportNumber(const std::string& path);
    // Makes a stored picture the one played; false (and the player told) when it was refused.
    bool TakeImport(const std::string& path, int number, const gallery::Stored& stored,
                    std::shared_ptr<engine::Texture> picture);
    // A picked picture starts its import; a finished import restarts the game on it.
    void UpdateImport();
    // The import's share done on the choose panel, its buttons waiting meanwhile.
    void ShowImportProgress();

    engine::Task StartGame();
    void Init();
    void SetMapSize(int size);
    void WriteLevelTypeText();
    // The picture of the stored choice; level picture 1 (and that choice stored) when it is gone.
    std::shared_ptr<engine::Texture> LoadStoredPicture();

    engine::Task FillLists();
    engine::Task FillAssetList();
    engine::Task FillGalleryList();
    // While a fill of the player's list is on its way (it ends with its task, stopped or done).
    bool mGalleryListing = false;
    void ShowGalleryListNote();
    engine::Task RemoveSelectedImages();
    void ClearContent(const ObjectRef& content);
    void KeepStoredChoiceAfterRemoving(const std::vector<int>& removed);
    // A copy of the icon template named by its number, under the content; its click
    // calls the operation with the number.
    engine::GameObject* MakeIcon(const ObjectRef& content, int number, void (PracticeController::*onClick)(int));
    bool IsEditMode() const;
};

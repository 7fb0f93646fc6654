#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/widgets/QuitOnSecondBack.h"

// The home screen: one card per campaign size (3x3 to 6x6) with its current level,
// progress and preview, the level list of a size, the music and sound switches, the
// practice entry, the map-size chooser and three hidden developer tap areas. Sizes are
// passed as the integer value of a LevelType.
class HomeController : public engine::Component {
public:
    engine::Ref<engine::GameObject> mGameTitleImageEn;
    engine::Ref<engine::GameObject> mGameTitleImageCn;
    // Looked up by the names "MusicButton" and "SoundButton" when unset.
    engine::Ref<engine::GameObject> mMusicButton;
    engine::Ref<engine::GameObject> mSoundButton;
    engine::Ref<engine::GameObject> mMapSizeText;
    engine::Ref<engine::GameObject> mContinueButton;
    engine::Ref<engine::GameObject> mBasicPanel;
    engine::Ref<engine::GameObject> mChoosePanel;
    // The list's grid inside its scroll view; the level buttons are its children.
    engine::Ref<engine::GameObject> mContent;
    // The level button the list copies: a button, an image and a PreviewButtonController.
    engine::Prefab mPreviewButtonPref;
    engine::Ref<engine::Image> mChoosePanelTitleImage;
    engine::Ref<engine::Text> mLevelText3x3, mLevelText4x4, mLevelText5x5, mLevelText6x6;
    engine::Ref<engine::Text> mProgressText3x3, mProgressText4x4, mProgressText5x5, mProgressText6x6;
    engine::Ref<engine::Image> mPreviewImage3x3, mPreviewImage4x4, mPreviewImage5x5, mPreviewImage6x6;
    engine::Ref<engine::GameObject> mFinishedImage3x3, mFinishedImage4x4, mFinishedImage5x5, mFinishedImage6x6;
    // Each bar's parent rectangle is its track.
    engine::Ref<engine::Image> mBarImage3x3, mBarImage4x4, mBarImage5x5, mBarImage6x6;
    int mCurLevelNumber3x3 = 1;
    int mCurLevelNumber4x4 = 1;
    int mCurLevelNumber5x5 = 1;
    int mCurLevelNumber6x6 = 1;
    int mLevelCount = 0;
    int mClickCountShowingAdInfo = 0;
    int mClickCountUseTestAd = 0;
    int mClickCountDebugMessage = 0;

    // Bound to the scene's controls.
    void OnPrevLevelButtonClicked(int level_type);
    void OnNextLevelButtonClicked(int level_type);
    void OnPlayButtonClicked(int level_type);
    void OnMoreLevelsButtonClicked(int level_type);
    void OnPracticeButtonClicked();
    // Opens the campaign level played last, which resumes from its saved-level file.
    void OnContinueButtonClicked();
    void UpdateContinueButton();
    void OnMusicButtonClicked();
    void OnSoundButtonClicked();
    void AddMapSize();
    void MinusMapSize();
    void OnTestPlayButtonClicked();

    void ShowChoosePanel(bool visible);
    void UpdateLevelText(int level_type);
    void UpdateProgressText(int level_type);
    void UpdateProgressBarImage(int level_type);
    void UpdatePreviewImage(int level_type);
    void UpdateFinishedImage(int level_type);
    void UpdateGameTitleImage();
    void UpdateMusicStatus();
    void UpdateSoundStatus();
    void OnChoosePanelLevelButtonClicked(int level_number);

    engine::Task LoadLevels();
    engine::Task LoadAllLevelsSlowly();

    // The operations above by name, for scripts and tests.
    static void BindOperations(engine::World& world);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    bool NeedsNextFrame() const override { return false; }  // reacts to the back key only

private:
    // One size's card: its fields and its finished list.
    struct Card {
        engine::Ref<engine::Text>& levelText;
        engine::Ref<engine::Text>& progressText;
        engine::Ref<engine::Image>& previewImage;
        engine::Ref<engine::GameObject>& finishedImage;
        engine::Ref<engine::Image>& barImage;
        int& number;
        const std::vector<int>& finished;
        const std::string& titleSprite;
    };
    std::optional<Card> CardOf(int level_type);

    engine::Task StartSlowly();
    void ClearContent();
    // The previous or next level of a card, wrapping round.
    void StepLevel(int level_type, bool next);
    void SetMapSize(int size);
    void UpdateSwitch(engine::Ref<engine::GameObject>& field, const std::string& name, bool on,
                      const std::string& onSprite, const std::string& offSprite);
    void ConnectTapArea(const std::string& name, int& counter, void (*action)());

    bool mLeaving = false;  // the game was not ready: the loading scene is on its way
    engine::TaskHandle mListTask;
    QuitOnSecondBack mQuit;
};

// Screenshots of practice mode to look at, left in practice-shots/ under the working folder:
// a wide photo being imported and then played, the choose panel on both lists, edit mode with a
// selection, the remove dialog and the win panel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "PracticeSession.h"

namespace {

// A wide "photo": sky, sun, two rows of hills and a lake, 1600 x 1000.
std::shared_ptr<engine::Texture> Landscape() {
    constexpr int width = 1600;
    constexpr int height = 1000;
    auto photo = std::make_shared<engine::Texture>(width, height, engine::TextureFormat::RGB24);
    std::vector<engine::Color> row(width);
    for (int y = 0; y < height; ++y) {
        const float v = static_cast<float>(y) / height;  // 0 at the bottom
        for (int x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) / width;
            engine::Color c{0.95f - 0.55f * v, 0.6f - 0.25f * v, 0.45f + 0.4f * v, 1.0f};  // dusk sky
            const float sun = std::hypot((u - 0.62f) * 1.6f, v - 0.55f);
            if (sun < 0.07f) c = {1.0f, 0.9f, 0.55f, 1.0f};
            const float far = 0.42f + 0.08f * std::sin(u * 9.0f) + 0.03f * std::sin(u * 31.0f);
            if (v < far) c = {0.42f, 0.32f + 0.1f * u, 0.5f, 1.0f};
            const float near = 0.3f + 0.06f * std::sin(u * 5.0f + 1.0f) + 0.02f * std::sin(u * 47.0f);
            if (v < near) c = {0.12f + 0.1f * u, 0.3f + 0.15f * std::sin(u * 13.0f), 0.18f, 1.0f};
            if (v < 0.16f) c = {0.15f, 0.3f + 0.2f * v, 0.45f + 0.6f * v + 0.05f * std::sin(u * 80.0f), 1.0f};
            row[static_cast<std::size_t>(x)] = c;
        }
        photo->SetPixels(0, y, width, 1, row);
    }
    return photo;
}

class PracticeShots : public PracticeSession {
protected:
    void Shot(const std::string& name) {
        std::filesystem::create_directories("practice-shots");
        ASSERT_TRUE(runner_->SaveScreenshot("practice-shots/" + name + ".png"));
    }
};

TEST_F(PracticeShots, ImportedPhotoChoosePanelAndEditMode) {
    for (int k = 1; k <= 4; ++k) StoreGalleryPicture(k, 0.2f * static_cast<float>(k), 200);
    Verotile_UserData::SetPracticeMapSize(4);
    Open();
    const std::string picked = DataFile("photo.png");
    ASSERT_TRUE(engine::SavePng(*Landscape(), picked));
    // Picked from the open panel, which counts the share done until the photo is played.
    practice_->OnAssetButtonClicked();
    runner_->RunFrames(30);
    practice_->SetImportInSlices(true);
    const auto before = practice_->mTextureFromAndroid;
    platform_->DeliverPickedImage(picked);
    runner_->RunFrames(3);
    Shot("choose-importing");
    ASSERT_TRUE(runner_->RunUntil([&] { return practice_->mTextureFromAndroid != before; }, 2000));
    ASSERT_TRUE(RunUntilReady());
    runner_->RunFrames(90);  // the blocks and the preview faded in
    Shot("practice-photo");

    practice_->OnAssetButtonClicked();
    runner_->RunFrames(30);
    Shot("choose-game-pictures");
    OpenGalleryList(5);
    Shot("choose-my-pictures");
    Press(1, 40);
    Select(3, true);
    Select(4, true);
    runner_->RunFrames(2);
    Shot("edit-mode");
    practice_->OnRemoveSelectedLevelsButtonClicked();
    runner_->RunFrames(2);
    Shot("remove-dialog");
}

TEST_F(PracticeShots, WinPanel) {
    Open();
    for (int hints = 0; hints < 40 && practice_->mGameStatus != GameStatus::Enum_Over; ++hints) {
        practice_->OnHintButtonClicked();
        runner_->RunFrames(2);
        ASSERT_TRUE(runner_->RunUntil([&] { return !practice_->mOprLocked; }, 2000));
    }
    runner_->RunFrames(30);
    Shot("win-panel");
}

}  // namespace

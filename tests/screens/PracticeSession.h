#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameSceneFixture.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/GameScenes.h"
#include "screens/practice/LevelIconController.h"
#include "screens/practice/PracticeController.h"
#include "shell/GameConstValue.h"
#include "shell/Verotile_UserData.h"

// The real game from its loading screen into practice mode, headless on the real
// content, with helpers that make imported pictures on disk.
class PracticeSession : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Verotile_UserData::SetBeginnerPassed(true);
        ASSERT_TRUE(StartGame([&] { return Game::mIsReady && !InScene("loading"); }, 400));
    }

    // Practice mode opened now, run until its board is shuffled.
    void Open() {
        world_->LoadSceneNow(GameConstValue::SceneNamePractice);
        practice_ = world_->Find(GameLogicBase::kMainCameraName)->GetComponent<PracticeController>();
        ASSERT_NE(practice_, nullptr);
        ASSERT_TRUE(RunUntilReady());
    }
    bool RunUntilReady() {
        return runner_->RunUntil([&] { return practice_->mGameStatus == GameStatus::Enum_Ready; }, 400);
    }
    std::string TextOf(const char* path) const {
        engine::GameObject* object = runner_->Find(path);
        return object != nullptr ? object->GetComponent<engine::Text>()->text : "(missing " + std::string(path) + ")";
    }

    // A picture whose every pixel tells its place: red grows to the right, green upward,
    // blue is the picture's mark.
    static std::shared_ptr<engine::Texture> Picture(int width, int height, float mark) {
        auto picture = std::make_shared<engine::Texture>(width, height, engine::TextureFormat::RGB24);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                picture->SetPixels(x, y, 1, 1,
                                   std::vector<engine::Color>{{static_cast<float>(x) / static_cast<float>(width),
                                                               static_cast<float>(y) / static_cast<float>(height), mark,
                                                               1.0f}});
            }
        }
        return picture;
    }
    std::string Large(int k) const { return DataFile("gallery/large/" + std::to_string(k)); }
    std::string Small(int k) const { return DataFile("gallery/small/" + std::to_string(k)); }
    // Imported picture k as the library stores one: its file and a thumbnail, both marked.
    void StoreGalleryPicture(int k, float mark, int side = 64) const {
        std::filesystem::create_directories(DataFile("gallery/large"));
        std::filesystem::create_directories(DataFile("gallery/small"));
        ASSERT_TRUE(engine::SavePng(*Picture(side, side, mark), Large(k)));
        ASSERT_TRUE(engine::SavePng(*Picture(8, 8, mark), Small(k)));
    }
    // The mark of a stored picture file.
    static float MarkOf(const std::string& path) {
        auto decoded = engine::LoadImageFile(path);
        return decoded ? (*decoded)->GetPixel(0, 0).b : -1.0f;
    }

    // The choose panel open on the player's list, filled.
    void OpenGalleryList(std::size_t icons) {
        practice_->OnAssetButtonClicked();
        practice_->mGalleryToggle->GetComponent<engine::Toggle>()->SetIsOn(true);
        ASSERT_TRUE(runner_->RunUntil([&] { return GalleryIcons().size() == icons && !Filling(); }, 400))
            << GalleryIcons().size() << " icons";
        runner_->RunFrames(2);
    }
    bool Filling() const { return GalleryIcons().size() != static_cast<std::size_t>(PracticeController::GetGalleryImageCount()); }
    std::vector<engine::GameObject*> GalleryIcons() const { return PracticeController::LevelIcons(practice_->mContent_1); }
    LevelIconController& Icon(std::size_t position) const {
        return *GalleryIcons().at(position)->GetComponent<LevelIconController>();
    }
    void Select(std::size_t position, bool on) const { Icon(position).mToggleButton->SetIsOn(on); }
    std::vector<bool> Selection() const {
        std::vector<bool> on;
        for (std::size_t i = 0; i < GalleryIcons().size(); ++i) on.push_back(Icon(i).mToggleButton->isOn());
        return on;
    }
    engine::Toggle& EditToggle() const { return *practice_->mEditToggle->GetComponent<engine::Toggle>(); }
    // Presses the icon for `frames` frames and lets go.
    void Press(std::size_t position, int frames) {
        const engine::Vector2 at = runner_->CenterOnCanvas(*GalleryIcons().at(position));
        runner_->Drag(at, at, frames);
        runner_->RunFrames(1);
    }

    PracticeController* practice_ = nullptr;
};

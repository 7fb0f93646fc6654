// The blocks of a level cut from its picture: the lined and the marked texture, the
// preview, and one block per cell, a row per frame.
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/BlockController.h"
#include "play/BlockPicture.h"
#include "play/GameLogicBase.h"
#include "play/ShowSlowly.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/LanguageManager.h"
#include "shell/Verotile_UserData.h"

namespace {

// Every block is made alike: an image that takes the drag, hidden until its fade-in is told to start.
engine::GameObject* MakeBlock(engine::World& world, engine::GameObject* gameArea) {
    engine::GameObject* block = world.CreateObject("block", gameArea);
    block->AddComponent<engine::Image>();
    block->AddComponent<ShowSlowly>();
    block->AddComponent<BlockController>();
    return block;
}

// The level picture cut for a board of n × n: `lined` with the grid lines, `marked` with
// the edge marks too; the error line when it cannot be.
std::optional<std::string> CutPicture(const engine::Sprite& level, int n, const engine::SpriteAtlas* marks,
                                      std::shared_ptr<engine::Texture>& lined, std::shared_ptr<engine::Texture>& marked) {
    marked.reset();
    lined = play::CuttablePicture(*level.texture(), n);
    if (!lined) return level.ToString() + " cannot be cut into " + std::to_string(n) + " x " + std::to_string(n);
    engine::UnloadUnusedAssets();
    play::DrawGridLines(*lined, n);
    lined->Apply();
    marked = lined->Clone();
    return marks != nullptr ? play::DrawMarks(*marked, *marks, n) : std::optional<std::string>("spr is null...");
}

}  // namespace

engine::Task GameLogicBase::CreateBlockList() {
    engine::Log::Info("CreateBlockList ...");
    // Before the thumbnails come the levels are not counted yet (the tutorial's picture is there).
    if (Game::HasLevelCatalogue() && Game::mLevelCount < Game::mCurrentLevelNumber)
        engine::Log::Error("Level Number Out Of Range...");

    co_await AwaitLevelPicture(Game::mCurrentLevelNumber);
    Game* game = Game::Instance();
    const std::string levelName = std::to_string(Game::mCurrentLevelNumber);
    std::shared_ptr<engine::Sprite> level;
    if (game != nullptr && game->mLargeImageAssetBundle) {
        // Decoding a level picture takes longer than a frame: a worker does it while the
        // scene goes on drawing.
        const auto request = game->mLargeImageAssetBundle->LoadSpriteAsync(levelName);
        while (!request->isDone()) co_await engine::NextFrame();
        level = request->sprite();
    }
    if (!level) {
        engine::Log::Error("level picture " + levelName + " is missing...");
        co_return;
    }
    co_await BuildBlocksFrom(std::move(level));
}

engine::Task GameLogicBase::AwaitLevelPicture(int number) {
    const auto arriving = [number] {
        const Game* game = Game::Instance();
        return game != nullptr && game->IsLevelPictureArriving(number);
    };
    if (!arriving()) co_return;
    engine::Log::Info("level picture " + std::to_string(number) + " is on its way");
    engine::GameObject* wait = mPictureWait.get();
    if (wait != nullptr) {
        if (auto* label = wait->GetComponent<engine::Text>())
            label->text = LanguageManager::GetStringByKey(LanguageManager::LANGUAGE_STRING_LOADING_PICTURE);
        wait->SetActive(true);
    }
    while (arriving()) co_await engine::WaitSeconds(0.1);
    if (engine::GameObject* shown = mPictureWait.get()) shown->SetActive(false);
    engine::Log::Info("level picture " + std::to_string(number) + " arrived");
}

engine::Task GameLogicBase::BuildBlocksFrom(std::shared_ptr<engine::Sprite> level) {
    const int n = mColumnCount;
    Game* game = Game::Instance();
    if (!level->texture()->isReadable()) {
        engine::Log::Error(level->ToString() + " is not readable...");
        co_return;
    }
    if (game == nullptr) co_return;

    if (auto error = CutPicture(*level, n, game->mABCSpriteAtlas.get(), mImageTextureWithoutABC123,
                                mImageTextureWithABC123)) {
        engine::Log::Error(*error);
        co_return;
    }

    if (engine::GameObject* preview = mPreviewImage.get()) {
        if (auto* image = preview->GetComponent<engine::Image>()) image->sprite = level;
        if (auto* fade = preview->GetComponent<ShowSlowly>()) world().Destroy(fade);
        preview->AddComponent<ShowSlowly>()->mIsReady = true;
    }

    const int b = play::BlockPixelSize(*mImageTextureWithoutABC123, n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            engine::GameObject* block = MakeBlock(world(), mGameAreaImage.get());
            block->SetName(std::to_string(j + n * i));
            const auto& picture =
                Verotile_UserData::mShowABC123 ? mImageTextureWithABC123 : mImageTextureWithoutABC123;
            block->GetComponent<engine::Image>()->sprite = play::BlockSprite(picture, j, i, b);
            engine::RectTransform& rect = block->rect();
            rect.localScale = {GameConstValue::BlockScale, GameConstValue::BlockScale};
            rect.sizeDelta = mBlockSize;
            rect.anchoredPosition = GetBlockStandardPosition(j, i, false);
            mBlockList.emplace_back(block);
        }
        co_await engine::NextFrame();
    }
    mBoard = core::Board::Solved(n);
    engine::Log::Info("CreateBlockList Finished ...");
}

/*
 * Builds a playable n×n board from a generated picture, without the game's own content. Loading
 * the registered scene creates the canvas, the game area and the controller, whose Start launches
 * a task that makes the blocks row by row, then the backup blocks, then places them. The blocks
 * enter the list in home order, which is what lets the board value begin as the solved one. mBuilt
 * turns true last, so code that loads the scene has to run frames until then before it touches the
 * blocks.
 */
#include "tests/play/ColourBoardScene.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"
#include "play/BlockController.h"
#include "play/ShowSlowly.h"
#include "screens/UiBuilder.h"

namespace {

constexpr int kBlockPixels = 64;

engine::Color Hue(float h, float shade) {
    const auto channel = [&](float offset) {
        const float k = std::fmod(h * 6.0f + offset, 6.0f);
        return shade * (1.0f - 0.55f * std::clamp(std::min(k, 4.0f - k), 0.0f, 1.0f));
    };
    return {channel(5.0f), channel(3.0f), channel(1.0f), 1.0f};
}

// Each block its own hue, lighter towards its top-left corner and framed, so a block
// and its wrap-around copy are easy to tell from their neighbours.
std::shared_ptr<engine::Texture> Picture(int n) {
    const int side = n * kBlockPixels;
    auto texture = std::make_shared<engine::Texture>(side, side, engine::TextureFormat::RGB24);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The home index counts along rows from y = 0: with n = 4, pixel (130, 70) lies in
            // column 2 of row 1, so it belongs to block 6.
            const int home = (y / kBlockPixels) * n + x / kBlockPixels;
            const int u = x % kBlockPixels;
            const int v = y % kBlockPixels;
            const bool frame = u < 3 || v < 3 || u >= kBlockPixels - 3 || v >= kBlockPixels - 3;
            const float shade = frame ? 0.35f : 0.7f + 0.3f * static_cast<float>(kBlockPixels - u + v) / (2.0f * kBlockPixels);
            // Steps of 0.618 around the hue circle keep consecutive blocks apart: homes 0, 1, 2
            // and 3 get about 0, 0.62, 0.24 and 0.85.
            const float hue = std::fmod(static_cast<float>(home) * 0.618034f, 1.0f);
            texture->FillRect(x, y, 1, 1, Hue(hue, shade));
        }
    }
    texture->Apply();
    return texture;
}

}  // namespace

void ColourBoardController::Start() {
    StartTask(CreateCurrentGame());
}

// The status stays None until the blocks and their backups exist and are placed, because input is
// refused in that state.
engine::Task ColourBoardController::CreateCurrentGame() {
    mGameStatus = GameStatus::Enum_None;
    mColumnCount = mRowCount = mSize;
    const float width = mGameAreaImage ? mGameAreaImage->rect().sizeDelta.x : 0.0f;
    mBlockSize = {width / static_cast<float>(mSize), width / static_cast<float>(mSize)};
    mLevelData = {};
    co_await BuildColouredBlocks();
    co_await CreateBackUpBlockList();
    UpdateBlockListPositionsNow();
    mGameStatus = GameStatus::Enum_Ready;
    mBuilt = true;
}

// Appends each block at the list index equal to its home index, and also names it after that
// index. The name stays with the block when moves reorder the list, so it tells which block has
// arrived at a place.
engine::Task ColourBoardController::BuildColouredBlocks() {
    mImageTextureWithoutABC123 = Picture(mSize);
    for (int i = 0; i < mSize; ++i) {
        for (int j = 0; j < mSize; ++j) {
            const int home = i * mSize + j;
            engine::GameObject* block = world().CreateObject(std::to_string(home), mGameAreaImage.get());
            auto* image = block->AddComponent<engine::Image>();
            image->sprite = engine::Sprite::Create(
                mImageTextureWithoutABC123,
                {static_cast<float>(j * kBlockPixels), static_cast<float>(i * kBlockPixels),
                 static_cast<float>(kBlockPixels), static_cast<float>(kBlockPixels)});
            block->AddComponent<ShowSlowly>();
            block->AddComponent<BlockController>();
            block->rect().sizeDelta = mBlockSize;
            block->rect().anchoredPosition = GetBlockStandardPositionByListIndex(home);
            mBlockList.emplace_back(block);
        }
        // One row is made per frame, so an n×n board needs at least n frames before mBuilt can be
        // true.
        co_await engine::NextFrame();
    }
    mBoard = core::Board::Solved(mSize);
}

void RegisterColourBoardScene(engine::World& world, int n, float areaWidth) {
    world.RegisterScene(kColourBoardScene, [n, areaWidth](engine::World& w) {
        UiBuilder ui(w);
        engine::GameObject* canvas = ui.Canvas();
        engine::GameObject* area = ui.Centred("GameArea", canvas, 0.0f, 0.0f, areaWidth, areaWidth);
        ui.Fill(area, engine::Color::Hex(0x10151F));
        engine::GameObject* camera = w.CreateObject(GameLogicBase::kMainCameraName);
        auto* logic = camera->AddComponent<ColourBoardController>();
        // The size and the game area must be set before the controller starts: the build divides
        // by mSize, and without an area the blocks get zero width.
        logic->mSize = n;
        logic->mCanvas = canvas;
        logic->mGameAreaImage = area;
        GameLogicBase::BindOperations(w);
    });
}

// Building a 9 x 9 board from a real 1080-pixel level picture: the lined and the marked
// textures alone, and the whole CreateBlockList (textures, marks, preview, 81 blocks
// over its 9 frames), with the picture decoded already and with its decoding.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/assets/AssetBundle.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/ui/Image.h"
#include "play/BlockPicture.h"
#include "play/GameLogicBase.h"
#include "shell/Game.h"

namespace {

class BenchBoard : public GameLogicBase {};

// The game with its real content, ready, and a board of 9 x 9 on a 900-unit game area.
struct Stage {
    Stage() {
        engine::Log::SetEchoToStderr(false);
        engine::DataFolder::SetOverride(folder);
        engine::Platform::Install(std::make_unique<engine::HeadlessPlatform>());
        Game::Instance();
        if (!runner.RunUntil([] { return Game::mIsReady; }, 5000)) std::abort();
        Game::mCurrentLevelNumber = 7;
        engine::GameObject* area = world.CreateObject("GameArea");
        area->AddComponent<engine::Image>();
        area->rect().sizeDelta = {900.0f, 900.0f};
        engine::GameObject* preview = world.CreateObject("Preview");
        preview->AddComponent<engine::Image>();
        board = world.CreateObject(GameLogicBase::kMainCameraName)->AddComponent<BenchBoard>();
        board->mGameAreaImage = area;
        board->mPreviewImage = preview;
        board->mColumnCount = board->mRowCount = 9;
        board->mBlockSize = {100.0f, 100.0f};
    }
    ~Stage() { std::filesystem::remove_all(folder); }

    // Back to no blocks; with `dropPicture` the decoded picture goes too.
    void Clear(bool dropPicture) {
        for (const auto& block : board->mBlockList) world.Destroy(block.get());
        board->mBlockList.clear();
        if (dropPicture) board->mPreviewImage->GetComponent<engine::Image>()->sprite.reset();
        runner.RunFrames(1);
        if (dropPicture) engine::UnloadUnusedAssets();
    }
    void Build() {
        const engine::TaskHandle task = board->StartTask(board->CreateBlockList());
        while (task.IsRunning()) runner.RunFrames(1);
    }

    std::filesystem::path folder = std::filesystem::temp_directory_path() / "verotile-block-bench";
    engine::World world;
    engine::HeadlessRunner runner{world};
    BenchBoard* board = nullptr;
};

// One game per process: its statics belong to the first world.
Stage& TheStage() {
    static Stage stage;
    return stage;
}

void MarkedTextures9x9(benchmark::State& state) {
    TheStage();
    const auto level = Game::Instance()->mLargeImageAssetBundle->LoadSprite("7");
    const engine::SpriteAtlas& marks = *Game::Instance()->mABCSpriteAtlas;
    for (auto _ : state) {
        auto lined = level->texture()->Clone();
        play::DrawGridLines(*lined, 9);
        auto marked = lined->Clone();
        benchmark::DoNotOptimize(play::DrawMarks(*marked, marks, 9));
    }
}
BENCHMARK(MarkedTextures9x9)->Unit(benchmark::kMillisecond);

void CreateBlockList9x9(benchmark::State& state, bool decode) {
    Stage& stage = TheStage();
    stage.Build();
    for (auto _ : state) {
        state.PauseTiming();
        stage.Clear(decode);
        state.ResumeTiming();
        stage.Build();
    }
    state.counters["blocks"] = static_cast<double>(stage.board->mBlockList.size());
}
BENCHMARK_CAPTURE(CreateBlockList9x9, picture_decoded, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CreateBlockList9x9, with_decoding, true)->Unit(benchmark::kMillisecond);

}  // namespace

// Screenshots of the board test scene over the game's real content, to look at:
// board_shots OUT_DIR writes board-N-on.png and board-N-off.png for N = 3, 6 and 9, each
// in the middle of a drag of the row through block 0 (its backup block at the far edge).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BoardScene.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/ui/RectLayout.h"
#include "play/PlayStatics.h"
#include "services/AudioManager.h"
#include "shell/Game.h"
#include "shell/LanguageManager.h"
#include "shell/Verotile_UserData.h"

namespace {

// Takes one screenshot and returns false if the game or the board does not get ready in time, or
// the file cannot be saved. The statics, both ready flags and the data folder outlive a call, so
// they are reset before the new world is made; otherwise the second shot would start from what the
// first one left.
bool Shoot(const std::string& out, int n, bool overlay, const std::filesystem::path& data) {
    ResetPlayStatics();
    LanguageManager::mIsReady = false;
    AudioManager::mIsReady = false;
    std::filesystem::remove_all(data);
    engine::DataFolder::SetOverride(data);
    engine::Platform::Install(std::make_unique<engine::HeadlessPlatform>());
    engine::World world;
    engine::HeadlessRunner runner(world);
    Game::Instance();
    if (!runner.RunUntil([] { return Game::mIsReady; }, 2000)) {
        std::fprintf(stderr, "the game did not get ready\n");
        return false;
    }
    Verotile_UserData::SetShowABC123(overlay);
    Game::mCurrentLevelNumber = n == 3 ? 4 : 7;
    RegisterBoardTestScene(world, n);
    world.LoadScene(kBoardTestScene);
    // The scene's objects are looked up only after this frame, and the result of Find is used
    // without a null check, so the lookup must not move ahead of it.
    runner.RunFrames(1);
    auto* board = world.Find(GameLogicBase::kMainCameraName)->GetComponent<BoardTestController>();
    if (!runner.RunUntil([board] { return board->mBuilt; }, 200)) return false;
    runner.RunFrames(80);  // the fade-in
    // Press the bottom-left block and hold it 0.4 blocks to the right.
    const engine::Vector2 from = runner.CenterOnCanvas(*board->mBlockList[0]);
    const float w = board->mBlockSize.x;
    const engine::Vector2 to = from + engine::Vector2{w * 0.4f, 0.0f};
    runner.ui().Queue(
        engine::PointerInput{engine::PointerInput::Phase::Down, 0, runner.CanvasToScreen(from), true});
    runner.RunFrames(1);
    // The 0.4 blocks are covered in eight equal moves of 0.05, each with its own frame. No Up
    // event is queued, so the row is still held off its place when the picture is taken.
    for (int i = 1; i <= 8; ++i) {
        const engine::Vector2 at = from + (to - from) * (static_cast<float>(i) / 8.0f);
        runner.ui().Queue(
            engine::PointerInput{engine::PointerInput::Phase::Move, 0, runner.CanvasToScreen(at), true});
        runner.RunFrames(1);
    }
    const std::string path = out + "/board-" + std::to_string(n) + (overlay ? "-on.png" : "-off.png");
    if (const engine::Status saved = runner.SaveScreenshot(path); !saved) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), saved.error().c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: board_shots OUT_DIR\n");
        return 2;
    }
    engine::Log::SetEchoToStderr(false);
    std::filesystem::create_directories(argv[1]);
    const auto data = std::filesystem::temp_directory_path() / "verotile-board-shots";
    bool ok = true;
    for (const int n : {3, 6, 9}) {
        // Shoot stands to the left of && so that it runs even when an earlier shot failed. The
        // other way round, the first failure would skip the remaining pictures.
        for (const bool overlay : {true, false}) ok = Shoot(argv[1], n, overlay, data) && ok;
    }
    std::filesystem::remove_all(data);
    return ok ? 0 : 1;
}

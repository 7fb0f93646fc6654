#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "app/FrameLoop.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/Log.h"
#include "engine/platform/AdvertSdk.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/Platform.h"
#include "engine/scene/StopSignal.h"
#include "engine/scene/World.h"
#include "screens/GameScenes.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/StartPuzzleCode.h"

namespace {

void RegisterScenes(engine::World& world) {
    RegisterGameScenes(world);
    app::RegisterDemoScene(world);
}

// Hands a puzzle code of the command line to the game. A bad one ends a headless run
// (false); a window says why and starts as usual.
bool TakePuzzleCode(const app::Options& options) {
    if (!options.code) return true;
    const auto decoded = core::DecodePuzzleCode(*options.code);
    if (const auto* code = std::get_if<core::PuzzleCode>(&decoded)) {
        shell::gStartPuzzleCode = shell::StartPuzzleCode{*options.code, *code, std::nullopt};
        return true;
    }
    const char* why = core::DescribePuzzleCodeError(std::get<core::PuzzleCodeError>(decoded));
    std::fprintf(stderr, "verotile: --code %s: %s%s\n", engine::PrintableText(*options.code).c_str(), why,
                 options.headless ? "" : "; starting as usual");
    return !options.headless;
}

std::string Usage() {
    engine::World world;
    RegisterScenes(world);
    return app::UsageText(world.SceneNames());
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseCommandLine({argv + 1, argv + argc});
    if (parsed.helpRequested) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "verotile: %s\n%s", engine::PrintableText(parsed.error).c_str(), Usage().c_str());
        return 2;
    }
    const app::Options& options = *parsed.options;
    if (!TakePuzzleCode(options)) return 2;
    if (options.dataDir) engine::DataFolder::SetOverride(*options.dataDir);
    if (options.assetsDir) {
        engine::AssetsFolder::SetOverride(*options.assetsDir);
    } else if (const char* assets = std::getenv("VEROTILE_ASSETS_DIR"); assets != nullptr && *assets != '\0') {
        engine::AssetsFolder::SetOverride(assets);
    }
    if (!engine::AssetsFolder::HasContent(engine::AssetsFolder::Path())) {
        std::fprintf(stderr,
                     "verotile: no game content in %s (it needs streaming/, resources/ and fonts/); "
                     "name the folder with --assets-dir DIR or VEROTILE_ASSETS_DIR\n",
                     engine::PrintableText(engine::AssetsFolder::Path()).c_str());
        return 1;
    }
    engine::Log::Info("assets: " + engine::AssetsFolder::Path());
    if (!engine::DataFolder::Ensure()) return 1;
    // Held until the process ends; only then may stale temporary files be taken for ours.
    const auto lock = engine::DataFolderLock::Acquire(engine::DataFolder::Path());
    if (!lock) {
        std::fprintf(stderr, "verotile: %s\n", lock.error().c_str());
        return 1;
    }
    engine::RemoveStaleTemporaryFiles(engine::DataFolder::Path());
    engine::CatchStopSignals();
    // Headless runs record what the game asks of the platform; the window installs the desktop one.
    auto platform = std::make_unique<engine::HeadlessPlatform>();
    platform->language = options.language.value_or(engine::SystemLanguageName());
    platform->developmentBuild = app::IsDevelopmentBuild(options);
    engine::HeadlessPlatform* headless = platform.get();
    engine::Platform::Install(std::move(platform));
    engine::AdvertSdk::SetEveryLoadFails(app::EveryAdvertLoadFails(options));

    engine::World world(options.headless ? engine::ClockMode::Virtual : engine::ClockMode::Real);
    // Headless runs replay the same shuffles; a window draws new ones on every start.
    if (!options.headless) world.random().InitState(static_cast<std::int32_t>(std::random_device{}()));
    headless->onQuit = [&world] { world.Quit(); };
    RegisterScenes(world);
    const std::string first = options.scene.value_or(GameConstValue::SceneNameLoading);
    if (!world.HasScene(first)) {
        std::fprintf(stderr, "verotile: no scene named \"%s\"\n", engine::PrintableText(first).c_str());
        return 2;
    }
#ifndef __EMSCRIPTEN__
    // Decoding the pictures takes longer than opening the window: both at once.
    if (!options.headless && first == GameConstValue::SceneNameLoading) Game::StartContentLoadsEarly();
#endif
    world.LoadSceneNow(first);
    if (options.headless) {
        // Nobody can read the loading screen of a headless run: a start-up that cannot go
        // on ends it, once the screen has shown the reason for a screenshot.
        world.AddAfterFrameHook([&world, shown = 0]() mutable {
            if (Game::mStartupFailure && ++shown > 1) world.Quit();
            if (shell::gStartPuzzleCodeRefused) world.Quit();
        });
    }

    const int code = options.headless ? app::RunHeadless(world, options) : app::RunWindowed(world, options);
    Game::DropEarlyContentLoads();
    engine::Log::Info("verotile stopped after " + std::to_string(world.time().frameCount()) + " frames");
    if (Game::mStartupFailure) {
        std::fprintf(stderr, "verotile: %s\n", Game::mStartupFailure->reason.c_str());
        return 1;
    }
    if (options.headless && shell::gStartPuzzleCodeRefused) {
        std::fprintf(stderr, "verotile: %s\n", engine::PrintableText(*shell::gStartPuzzleCodeRefused).c_str());
        return 1;
    }
    if (const int signal = engine::StopSignalCaught(); signal != 0) {
        engine::Log::Info("stopped by signal " + std::to_string(signal));
        return 128 + signal;
    }
    return code;
}

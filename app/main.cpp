#include <chrono>
#include <memory>
#include <cstdio>
#include <thread>

#include "app/CommandLine.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseCommandLine({argv + 1, argv + argc});
    if (parsed.helpRequested) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "verotile: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
        return 2;
    }
    const app::Options& options = *parsed.options;
    if (options.dataDir) engine::DataFolder::SetOverride(*options.dataDir);
    if (!engine::DataFolder::Ensure()) return 1;
    auto platform = std::make_unique<engine::HeadlessPlatform>();
    platform->language = options.language.value_or(engine::SystemLanguageName());
    platform->developmentBuild = app::IsDevelopmentBuild(options);
    engine::Platform::Install(std::move(platform));

    engine::World world(options.headless ? engine::ClockMode::Virtual : engine::ClockMode::Real);
    world.RegisterScene("empty", [](engine::World& w) { w.CreateObject("Main Camera"); });
    world.LoadSceneNow("empty");

    const auto frameBudget = std::chrono::microseconds(16667);
    auto nextFrame = std::chrono::steady_clock::now();
    for (long long frame = 0; !world.quitRequested() && (!options.frames || frame < *options.frames); ++frame) {
        world.Tick();
        if (!options.headless) {
            nextFrame += frameBudget;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    engine::Log::Info("verotile stopped after " + std::to_string(world.time().frameCount()) + " frames");
    return 0;
}

#include "app/FrameLoop.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

#include "app/Script.h"
#include "app/StartupReport.h"
#include "engine/audio/AudioDevice.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/ToastOverlay.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/render/Window.h"

namespace app {
namespace {

constexpr ScreenSize kWindowSize{540, 960};
constexpr ScreenSize kHeadlessSize{1080, 1920};

bool SaveFrame(const engine::Renderer& renderer, const std::string& path) {
    const auto picture = renderer.ReadPixels();
    const engine::Status saved = picture ? engine::SavePng(*picture, path) : engine::Error{"nothing was drawn"};
    if (!saved) engine::Log::Error("screenshot " + path + ": " + saved.error());
    return saved.ok();
}

// Connects the headless platform's toasts to this run's toast overlay while it lasts.
class HeadlessHooks {
public:
    explicit HeadlessHooks(engine::World& world)
        : platform_(dynamic_cast<engine::HeadlessPlatform*>(&engine::Platform::Current())) {
        auto toasts = std::make_shared<engine::ToastQueue>();
        engine::ToastOverlay::Create(world, toasts);
        if (platform_ == nullptr) return;
        platform_->onToast = [toasts](const engine::HeadlessPlatform::Toast& toast) {
            toasts->Push(toast.text, toast.length);
        };
    }
    ~HeadlessHooks() {
        if (platform_ == nullptr) return;
        platform_->onToast = nullptr;
    }
    HeadlessHooks(const HeadlessHooks&) = delete;
    HeadlessHooks& operator=(const HeadlessHooks&) = delete;

private:
    engine::HeadlessPlatform* platform_;
};

}  // namespace

int RunHeadless(engine::World& world, const Options& options) {
    const ScreenSize size = options.size.value_or(kHeadlessSize);
    engine::HeadlessRunner runner(world, {static_cast<float>(size.width), static_cast<float>(size.height)});
    const HeadlessHooks hooks(world);
    engine::AudioDevice::Instance();  // opens while the first frames run
    if (options.script) {
        std::vector<std::uint8_t> bytes;
        if (const engine::FileRead read = engine::ReadWholeInput(*options.script, bytes); !read) {
            std::cerr << "verotile: cannot read the script " << *options.script << ": " << read.error << "\n";
            return 1;
        }
        const auto script = ParseScript({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, *options.script);
        if (!script) {
            std::cerr << script.error() << "\n";
            return 1;
        }
        if (const int code = RunScript(*script, runner, *options.script, std::cerr); code != 0)
            return code;
    }
    if (options.frames) {
        runner.RunFrames(static_cast<int>(*options.frames));
    } else if (!options.script) {
        while (!world.quitRequested()) runner.RunFrames(1);
    }
    if (options.screenshot) {
        if (const engine::Status saved = runner.SaveScreenshot(*options.screenshot); !saved) {
            std::cerr << "verotile: cannot save " << *options.screenshot << ": " << saved.error() << "\n";
            return 1;
        }
    }
    return 0;
}

int RunWindowed(engine::World& world, const Options& options) {
    const ScreenSize size = options.size.value_or(kWindowSize);
    std::string whyNot;
    auto window = engine::Window::Open("Verotile", size.width, size.height, &whyNot, options.renderer);
    if (!window) {
        std::cerr << "verotile: " << whyNot << "; --headless runs the game without a window\n";
        return 1;
    }
    engine::AudioDevice::Instance();  // opens while the first frames run
    engine::Renderer& renderer = window->renderer();
    engine::UiSystem ui(world, renderer.outputSize());
    auto toasts = std::make_shared<engine::ToastQueue>();
    // News from other threads wakes a still window.
    toasts->SetWake(engine::Window::Wake);
    auto platform = std::make_unique<engine::DesktopPlatform>(
        toasts, engine::Platform::Current().DeviceLanguage(), IsDevelopmentBuild(options), [&world] { world.Quit(); },
        engine::Window::Wake);
    engine::DesktopPlatform* desktop = platform.get();
    engine::Platform::Install(std::move(platform));
    engine::ToastOverlay::Create(world, toasts);

    using Clock = std::chrono::steady_clock;
    const auto displayFrame = std::chrono::microseconds(16667);
    auto nextFrame = Clock::now();
    auto lastPresent = Clock::time_point{};
    std::int64_t presentedScene = -1;
    engine::DrawList drawn, list;
    bool mustDraw = true;
    for (long long frame = 0; !world.quitRequested() && (!options.frames || frame < *options.frames);
         ++frame) {
        const engine::Window::Events events = window->Pump(ui);
        if (events.quit) break;
        for (const std::string& path : events.droppedFiles) desktop->OnFileDropped(path);
        mustDraw = mustDraw || events.redraw;

        world.Tick();
        window->FollowTextInput(ui);
        ui.BuildDrawList(list);
        const bool last = options.frames && frame + 1 == *options.frames;
        const bool shots = ui.HasScreenshotRequests() || (last && options.screenshot);
        const int rate = world.targetFrameRate();
        const auto now = Clock::now();
        // Frames that run faster than the display are shown at its pace, a new scene at once.
        const bool due = (rate > 0 && rate <= engine::World::kDefaultFrameRate) || shots ||
                         now - lastPresent >= displayFrame || world.sceneLoadCount() != presentedScene;
        // An unchanged picture is not drawn again: an idle screen costs next to nothing.
        const bool changed = mustDraw || shots || list != drawn;
        if (due && changed) {
            renderer.Draw(list);
            for (const std::string& path : ui.TakeScreenshotRequests()) SaveFrame(renderer, path);
            if (last && options.screenshot && !SaveFrame(renderer, *options.screenshot)) return 1;
            renderer.Present();
            drawn.swap(list);
            mustDraw = false;
            lastPresent = now;
            presentedScene = world.sceneLoadCount();
            if (options.measureStart && world.sceneName() == *options.measureStart) {
                std::cout << StartupReport() << std::endl;
                break;
            }
        }
        if (rate <= 0) {
            nextFrame = Clock::now();
            continue;
        }
        // A still picture that nothing will change before some moment, or before input or a
        // wake-up, sleeps until then instead of ticking. A run of --frames N keeps ticking.
        const engine::FrameNeed need = world.NextFrameNeed();
        if (!options.frames && !(changed && !due) && !need.next) {
            window->WaitForEvent(need.idle() ? -1.0 : need.at - world.time().time());
            world.time().ResumeAfterWait();
            nextFrame = Clock::now();
            continue;
        }
        const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        nextFrame += frameTime;
        if (Clock::now() > nextFrame + 6 * frameTime) nextFrame = Clock::now();  // after a stall, do not race to catch up
        std::this_thread::sleep_until(nextFrame);
    }
    // The desktop platform refers to this world; it goes before the world does.
    engine::Platform::Install(std::make_unique<engine::HeadlessPlatform>());
    return 0;
}

}  // namespace app

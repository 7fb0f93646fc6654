#include "app/FrameLoop.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

#include "app/Script.h"
#include "app/StartupReport.h"
#include "app/WindowPlace.h"
#include "engine/audio/AudioDevice.h"
#include "engine/gfx/DisplayOffers.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/platform/WebPlatform.h"
#else
#include "engine/platform/DesktopPlatform.h"
#endif
#include "engine/platform/ToastOverlay.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"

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
            toasts->Push(toast.text, toast.length, toast.source);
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
            std::cerr << "verotile: cannot read the script " << engine::PrintableText(*options.script) << ": " << read.error << "\n";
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
            std::cerr << "verotile: cannot save " << engine::PrintableText(*options.screenshot) << ": " << saved.error() << "\n";
            return 1;
        }
    }
    return 0;
}

namespace {

// One window run between its frames. The desktop loops over Frame() and sleeps to the
// frame rate; a browser calls Frame() once per animation frame and never blocks.
class WindowedRun {
public:
    WindowedRun(engine::World& world, const Options& options, std::unique_ptr<engine::Window> window)
        : world_(world), options_(options), window_(std::move(window)),
          ui_(world, window_->renderer().outputSize()) {
        auto toasts = std::make_shared<engine::ToastQueue>();
        // News from other threads wakes a still window.
        toasts->SetWake(engine::Window::Wake);
        const std::string language = engine::Platform::Current().DeviceLanguage();
#ifdef __EMSCRIPTEN__
        auto platform = std::make_unique<engine::WebPlatform>(toasts, language, IsDevelopmentBuild(options));
        platform->onPause = [&world](bool paused) { world.SetApplicationPaused(paused); };
        engine::Platform::Install(std::move(platform));
#else
        auto platform = std::make_unique<engine::DesktopPlatform>(
            toasts, language, IsDevelopmentBuild(options), [&world] { world.Quit(); }, engine::Window::Wake);
        desktop_ = platform.get();
        engine::Platform::Install(std::move(platform));
#endif
        engine::Platform::Current().SetFullScreenSwitch([this] { window_->ToggleFullScreen(); });
        engine::ToastOverlay::Create(world, toasts);
        engine::TakeDisplayOffers(true);
    }
    ~WindowedRun() {
        engine::TakeDisplayOffers(false);
        // The window's platform refers to this world; it goes before the world does.
        engine::Platform::Install(std::make_unique<engine::HeadlessPlatform>());
    }
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    // Runs one frame; false when the run ends (the exit code is then in exitCode()).
    bool Frame() {
        if (world_.quitRequested() || (options_.frames && frame_ >= *options_.frames)) return false;
        const engine::Window::Events events = window_->Pump(ui_);
        if (events.quit) return false;
#ifndef __EMSCRIPTEN__
        for (const std::string& path : events.droppedFiles) desktop_->OnFileDropped(path);
#endif
        mustDraw_ = mustDraw_ || events.redraw;

        world_.Tick();
        // Decoded atlases go on the display while start-up still waits for the rest.
        for (const auto& texture : engine::TakenDisplayOffers()) window_->renderer().Upload(texture);
#ifdef __EMSCRIPTEN__
        // A loading or composing scene asks for frames as fast as they come; a browser gives
        // one per display frame, so more ticks fill most of it.
        const auto started = Clock::now();
        while (BackToBack() && !world_.quitRequested() && Clock::now() - started < std::chrono::milliseconds(10)) {
            world_.Tick();
        }
#endif
        window_->FollowTextInput(ui_);
        const bool last = options_.frames && frame_ + 1 == *options_.frames;
        ++frame_;
        const bool shots = ui_.HasScreenshotRequests() || (last && options_.screenshot);
        const int rate = world_.targetFrameRate();
        const auto now = Clock::now();
        // Frames that run faster than the display are shown at its pace, a new scene at once
        // once it is complete.
        due_ = !Holding() && ((rate > 0 && rate <= engine::World::kDefaultFrameRate) || shots ||
                              now - lastPresent_ >= kDisplayFrame || world_.sceneLoadCount() != presentedScene_);
        // A frame between two shown ones draws nothing, so it lists nothing either; an
        // unchanged picture is not drawn again: an idle screen costs next to nothing.
        if (due_) ui_.BuildDrawList(list_);
        changed_ = due_ && (mustDraw_ || shots || list_ != drawn_);
        if (due_ && changed_) {
            engine::Renderer& renderer = window_->renderer();
            if (mustDraw_) renderer.Invalidate();  // uncovered or resized: the old picture is gone
            renderer.Draw(list_);
            for (const std::string& path : ui_.TakeScreenshotRequests()) SaveFrame(renderer, path);
            if (last && options_.screenshot && !SaveFrame(renderer, *options_.screenshot)) {
                exitCode_ = 1;
                return false;
            }
            renderer.Present();
            drawn_.swap(list_);
            mustDraw_ = false;
            lastPresent_ = now;
            presentedScene_ = world_.sceneLoadCount();
            if (options_.measureStart && world_.sceneName() == *options_.measureStart) {
                std::cout << StartupReport(!world_.sceneComposing()) << std::endl;
                return false;
            }
        }
        return true;
    }

    // Sleeps until the next frame is due at the world's frame rate.
    void WaitForNextFrame() {
        const int rate = world_.targetFrameRate();
        if (BackToBack()) {
            // Such frames mostly wait on workers: a short pause leaves them the processor.
            std::this_thread::sleep_for(kBackToBackPause);
            nextFrame_ = Clock::now();
            return;
        }
        // A still picture that nothing will change before some moment, or before input or a
        // wake-up, sleeps until then instead of ticking. A run of --frames N keeps ticking.
        const engine::FrameNeed need = world_.NextFrameNeed();
        if (!options_.frames && due_ && !need.next) {
            window_->WaitForEvent(need.idle() ? -1.0 : need.at - world_.time().time());
            world_.time().ResumeAfterWait();
            nextFrame_ = Clock::now();
            return;
        }
        const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        nextFrame_ += frameTime;
        if (Clock::now() > nextFrame_ + 6 * frameTime) nextFrame_ = Clock::now();  // after a stall, do not race to catch up
        std::this_thread::sleep_until(nextFrame_);
    }

    int exitCode() const { return exitCode_; }
    void RememberPlace() const { RememberWindowPlace(*window_); }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kDisplayFrame = std::chrono::microseconds(16667);
    static constexpr auto kBackToBackPause = std::chrono::microseconds(50);
    // A scene that takes longer than this to compose is shown as it is.
    static constexpr auto kLongestHold = std::chrono::milliseconds(500);

    // A new scene that is still composing is not shown yet, the frame before it stays.
    bool Holding() {
        if (world_.sceneLoadCount() != heldScene_) {
            heldScene_ = world_.sceneLoadCount();
            sceneLoadedAt_ = Clock::now();
        }
        return world_.sceneComposing() && world_.sceneLoadCount() != presentedScene_ &&
               Clock::now() - sceneLoadedAt_ < kLongestHold;
    }
    bool BackToBack() { return world_.targetFrameRate() <= 0 || Holding(); }

    engine::World& world_;
    const Options& options_;
    std::unique_ptr<engine::Window> window_;
    engine::UiSystem ui_;
#ifndef __EMSCRIPTEN__
    engine::DesktopPlatform* desktop_ = nullptr;
#endif
    Clock::time_point nextFrame_ = Clock::now();
    Clock::time_point lastPresent_{};
    std::int64_t presentedScene_ = -1;
    std::int64_t heldScene_ = -1;
    Clock::time_point sceneLoadedAt_{};
    engine::DrawList drawn_, list_;
    bool mustDraw_ = true;
    bool due_ = false;      // this frame was due on the display
    bool changed_ = false;  // and its picture differs from the one shown
    long long frame_ = 0;
    int exitCode_ = 0;
};

}  // namespace

int RunWindowed(engine::World& world, const Options& options) {
#ifdef __EMSCRIPTEN__
    const OpeningPlace place{options.size.value_or(kWindowSize), std::nullopt};  // the page sizes the canvas
#else
    const OpeningPlace place = WindowOpeningPlace(options, kWindowSize);
#endif
    std::string whyNot;
    auto window = engine::Window::Open("Verotile", place.size.width, place.size.height, &whyNot, options.renderer,
                                       place.position);
    if (!window) {
        std::cerr << "verotile: " << whyNot << "; --headless runs the game without a window\n";
        return 1;
    }
    engine::AudioDevice::Instance();  // opens while the first frames run
#ifdef __EMSCRIPTEN__
    // The browser calls back once per display frame; this never returns, and what lives on
    // the stacks of main() and of this function stays for the page's lifetime.
    static std::unique_ptr<WindowedRun> run;
    run = std::make_unique<WindowedRun>(world, options, std::move(window));
    emscripten_set_main_loop([] {
        if (!run->Frame()) emscripten_cancel_main_loop();
    }, 0, 1);
    return 0;
#else
    WindowedRun run(world, options, std::move(window));
    while (run.Frame()) run.WaitForNextFrame();
    run.RememberPlace();
    return run.exitCode();
#endif
}

}  // namespace app

#ifdef __EMSCRIPTEN__
// The page tells the edges a notch or a status bar covers, in canvas pixels, whenever they change.
extern "C" EMSCRIPTEN_KEEPALIVE void verotile_web_safe_area(float left, float top, float right, float bottom) {
    if (engine::UiSystem* ui = engine::UiSystem::Current()) ui->SetSafeArea({left, top, right, bottom});
}
#endif

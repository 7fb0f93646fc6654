/*
 * Tests the window by feeding SDL's event queue by hand and looking at what reaches the UI. The
 * path is that of a real frame: events are pushed, Pump takes them from the queue and hands input
 * to the UI system, and the world's Tick lets components act on it. The fixture opens a window on
 * SDL's dummy driver and sizes the UI system to it. The WindowPlace tests stand apart from the
 * fixture and cover how size and position are chosen when a window opens.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "engine/render/Window.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace {

using engine::PointerEventData;
using engine::Vector2;

// Keeps every press position and drag delta it is given, so a test can check both the values and
// how many came.
struct Drags : engine::Component, engine::IPointerDownHandler, engine::IDragHandler {
    std::vector<Vector2> downs;
    std::vector<Vector2> deltas;
    void OnPointerDown(const PointerEventData& data) override { downs.push_back(data.position); }
    void OnDrag(const PointerEventData& data) override { deltas.push_back(data.delta); }
};

// Takes coordinates as SDL does, with y counted down from the top of the window.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    // Motion and button data are different members of SDL's event union, so the type decides which
    // one is filled in.
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    // SDL copies the event into its queue, so the local one may go out of scope.
    SDL_PushEvent(&event);
}

void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// SDL's dummy video driver gives a real window and event queue without a display.
class Window : public testing::Test {
protected:
    void SetUp() override {
        // Must come before the window opens, because SDL reads the variable when its video part
        // starts. The 1 overrides a driver already set in the environment.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        window = engine::Window::Open("test", 540, 720);  // fits the dummy display (1024 x 768)
        ASSERT_TRUE(window);
        // Needs the output size of the open window, which is why ui is an optional filled in here.
        ui.emplace(world, window->renderer().outputSize());
    }
    // A scaled canvas with one child that takes the pointer.
    engine::GameObject* AreaOnCanvas(const char* name) {
        engine::GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        engine::GameObject* area = world.CreateObject(name, canvas);
        area->AddComponent<engine::Image>();
        return area;
    }

    // Members are destroyed in reverse order: the UI system goes first, then the window, and the
    // world it was built on last.
    engine::World world;
    std::unique_ptr<engine::Window> window;
    std::optional<engine::UiSystem> ui;
};

TEST_F(Window, InputArrivesInScreenPixelsWithYGrowingUpAndBackMeansEscape) {
    engine::GameObject* area = AreaOnCanvas("Area");
    engine::Stretch(area->rect());
    auto* drags = area->AddComponent<Drags>();

    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 660);  // near the bottom of the window
    // Press and movement are pumped in separate frames, so the press has been handled before the
    // drag begins.
    window->Pump(*ui);
    world.Tick();
    PushMouse(SDL_MOUSEMOTION, 100, 460);  // the finger moves up
    PushKey(SDL_KEYDOWN, SDLK_AC_BACK);
    window->Pump(*ui);
    world.Tick();

    ASSERT_EQ(drags->downs.size(), 1u);
    // The window is 720 high, so 660 from the top becomes 720 - 660 = 60 from the bottom. Moving
    // from 660 to 460 is then a rise of 200.
    EXPECT_EQ(drags->downs[0], (Vector2{100, 60}));
    ASSERT_EQ(drags->deltas.size(), 1u);
    EXPECT_EQ(drags->deltas[0], (Vector2{0, 200})) << "up is a positive y delta";
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::Escape));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(window->Pump(*ui).quit);
}

// A still window sleeps in WaitForEvent; news from another thread must end that sleep.
TEST_F(Window, AWakeFromAnotherThreadEndsTheWaitForEvents) {
    // Takes away what opening the window left in the queue, which could otherwise end the wait in
    // place of the wake-up.
    window->Pump(*ui);
    std::thread news(engine::Window::Wake);
    // Once the thread has ended, its event is in the queue and the count below is certain.
    news.join();
    // Peeking with no buffer counts the waiting events in SDL's user range and leaves them in the
    // queue.
    const auto queued = [] { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_LASTEVENT); };
    EXPECT_EQ(queued(), 1);
    const auto start = std::chrono::steady_clock::now();
    window->WaitForEvent(-1.0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400)) << "the wait ends at once";
    EXPECT_FALSE(window->Pump(*ui).quit);
    EXPECT_EQ(queued(), 0) << "the frame loop takes the wake-up";
}

// Typed text reaches a focused field, and the system is asked for it only while one is.
TEST_F(Window, TypedTextGoesToTheFocusedFieldWhichTurnsTextInputOnAndOff) {
    engine::GameObject* area = AreaOnCanvas("Field");
    engine::Stretch(area->rect(), 0, 360, 0, 0);  // the top half
    auto* field = area->AddComponent<engine::TextField>();
    field->textComponent = area->AddComponent<engine::Text>();
    // FollowTextInput comes last, so it sees the focus as this frame's clicks have left it. Called
    // earlier, it would lag a frame behind.
    const auto frame = [&] {
        window->Pump(*ui);
        world.Tick();
        window->FollowTextInput(*ui);
    };
    frame();
    EXPECT_FALSE(SDL_IsTextInputActive());

    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    PushMouse(SDL_MOUSEBUTTONUP, 100, 100);
    frame();
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The event's text is a fixed array of UTF-8 bytes, so the copy is bounded by its size. The
    // first character takes three bytes, the digit one.
    SDL_strlcpy(typed.text.text, "拼7", sizeof typed.text.text);
    SDL_PushEvent(&typed);
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_BACKSPACE;
    // Marks the key as held down. A repeated backspace has to delete just as a first press does.
    repeat.key.repeat = 1;
    SDL_PushEvent(&repeat);
    frame();
    // Both events came in one frame and took effect in order: the text went in, then the backspace
    // removed the 7 and left the three-byte character whole.
    EXPECT_EQ(field->text(), "拼");

    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 660);  // the bottom half: nothing there
    PushMouse(SDL_MOUSEBUTTONUP, 100, 660);
    frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace

namespace {

// Sizes are only ever shrunk, by the tighter of the two sides. For 540 x 960 in 1024 x 768 the
// height decides: 768 / 960 = 0.8, giving 432 x 768. For 3000 x 200 the width does, and 68.27 is
// rounded to 68. A size with a zero side has no shape to keep and comes back as it was, even where
// its other side is over the limit.
TEST(WindowPlace, ASizeIsShrunkToFitWithItsShapeKept) {
    using Size = engine::Window::Size;
    const struct {
        Size wanted, limit, fitted;
    } cases[] = {
        {{540, 960}, {1920, 1080}, {540, 960}},         {{1920, 1080}, {1920, 1080}, {1920, 1080}},
        {{540, 960}, {1024, 768}, {432, 768}},          {{16384, 16384}, {1024, 768}, {768, 768}},
        {{16384, 16384}, {8192, 8192}, {8192, 8192}},   {{3000, 200}, {1024, 768}, {1024, 68}},
        {{0, 960}, {1024, 768}, {0, 960}},
    };
    for (const auto& c : cases) {
        const Size fitted = engine::Window::FitInside(c.wanted, c.limit);
        EXPECT_EQ(fitted, c.fitted) << c.wanted.width << "x" << c.wanted.height << " in " << c.limit.width << "x"
                                    << c.limit.height << " gave " << fitted.width << "x" << fitted.height;
    }
}

// A remembered place opens the window there; one that lies on no display any more (a
// monitor since unplugged) must not put the window out of reach. A remembered size opens
// no larger than the display (SDL's dummy one is 1024 x 768), with its shape kept.
TEST(WindowPlace, OpensWhereRememberedUnlessThatIsOnNoDisplayAndFitsTheDisplay) {
    // These tests do not use the fixture, so the driver has to be chosen here before the first
    // window opens.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    struct Case {
        engine::Window::Bounds remembered;
        bool kept;
        engine::Window::Size size;
    };
    // The second place misses the display sideways, the third downwards. The fourth is kept
    // although its fitted height of 768 from y = 30 runs past the lower edge: lying partly on a
    // display is enough.
    const Case cases[] = {
        {{40, 30, 360, 640}, true, {360, 640}},
        {{-20000, 40, 360, 640}, false, {360, 640}},
        {{40, 20000, 360, 640}, false, {360, 640}},
        {{40, 30, 540, 960}, true, {432, 768}},
        {{0, 0, 16384, 16384}, true, {768, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.remembered.x) + "," + std::to_string(c.remembered.y) + " " +
                     std::to_string(c.remembered.width) + "x" + std::to_string(c.remembered.height));
        auto window = engine::Window::Open("test", c.remembered.width, c.remembered.height, nullptr,
                                           engine::RendererChoice::Auto, c.remembered);
        ASSERT_TRUE(window);
        const std::optional<engine::Window::Bounds> bounds = window->RestorableBounds();
        ASSERT_TRUE(bounds);
        EXPECT_EQ(bounds->width, c.size.width);
        EXPECT_EQ(bounds->height, c.size.height);
        // Checks both directions: a kept place must match in x and y, and a refused one must
        // differ in at least one of them.
        EXPECT_EQ(bounds->x == c.remembered.x && bounds->y == c.remembered.y, c.kept);
    }
}

}  // namespace

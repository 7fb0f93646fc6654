/*
 * Checks how queued pointer and key input reaches objects: what a point hits, which handlers run
 * and in what order, and what Input reports in a given frame. The tests build a small hierarchy
 * through UiFixture, queue input or use the runner's shortcuts, and run frames so that it is
 * handled before they look at the results. Small components and callbacks record what arrives in
 * logs, lists and counters, which are then compared with the expected order. The Raycast tests run
 * no frames and call UpdateLayout themselves before asking. Positions grow rightward and upward
 * from the bottom left.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ClosesOnBack.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::Vector2;

// Writes down every pointer event it gets, with the object's name.
struct Recorder : engine::Component,
                  engine::IPointerDownHandler,
                  engine::IPointerUpHandler,
                  engine::IPointerClickHandler,
                  engine::IPointerEnterHandler,
                  engine::IPointerExitHandler,
                  engine::IDragHandler {
    // Points to a vector that the test fixture owns. Note uses it without a check, so it has to be
    // set before the first event is delivered.
    std::vector<std::string>* log = nullptr;
    // Drag data is copied here and stays out of the log, so an expected log shows no drag lines
    // even when the pointer moved.
    std::vector<PointerEventData> drags;
    void Note(const char* what) { log->push_back(gameObject()->name() + " " + what); }
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }
    void OnDrag(const PointerEventData& data) override { drags.push_back(data); }
};

// Gives a list item its own count. It shares the object with a Button, so a count of 1 also shows
// that the Button does not keep the click from other handlers on that object.
struct Clicks : engine::Component, engine::IPointerClickHandler {
    int count = 0;
    void OnPointerClick(const PointerEventData&) override { ++count; }
};

// Back covers 100 to 500 on both axes and Front 300 to 700, so they share the square from 300 to
// 500. Child takes the corner of Back from 100 to 200.
TEST(Raycast, TopmostActiveTargetUnderThePointerWins) {
    uitest::UiFixture ui;
    GameObject* back = ui.Box("Back", nullptr, 100, 100, 400, 400);
    ui.Solid(back, engine::Color::White());
    GameObject* front = ui.Box("Front", nullptr, 300, 300, 400, 400);
    ui.Solid(front, engine::Color::White());
    GameObject* child = ui.Box("Child", back, 0, 0, 100, 100);  // drawn after Back, before Front
    ui.Solid(child, engine::Color::White());
    GameObject* ghost = ui.Box("Ghost", nullptr, 0, 0, 1080, 1920);
    // Ghost and Hidden span 1080 x 1920 and come after the others among the siblings, so either
    // would take all the points below if its flag or its inactive state were not respected.
    ui.Solid(ghost, engine::Color::White())->raycastTarget = false;
    GameObject* hidden = ui.Box("Hidden", nullptr, 0, 0, 1080, 1920);
    ui.Solid(hidden, engine::Color::White());
    hidden->SetActive(false);
    ui.runner.ui().UpdateLayout();

    const engine::UiSystem& system = ui.runner.ui();
    struct Case {
        Vector2 point;
        const GameObject* expected;
    };
    const Case cases[] = {
        {{150, 150}, child},                         // a child lies over its parent
        {{250, 250}, back},                          // only Back here
        {{400, 400}, front},                         // later sibling on top
        {{650, 650}, front}, {{800, 200}, nullptr},  // the ghost is no target, the hidden object is skipped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(system.Raycast(c.point), c.expected) << c.point.x << "," << c.point.y;
    }

    // A canvas with a higher sorting order lies above, whatever the hierarchy order.
    GameObject* overlay = ui.world.CreateObject("Overlay");
    // With -1 this canvas lies below the fixture's, although it was made later. At (800, 200)
    // nothing on the first canvas is hit and the search goes on to Under; at (400, 400) Front
    // still wins over the stretched Under.
    overlay->AddComponent<engine::Canvas>()->sortingOrder = -1;
    GameObject* under = ui.world.CreateObject("Under", overlay);
    engine::Stretch(under->rect());
    ui.Solid(under, engine::Color::White());
    ui.runner.ui().UpdateLayout();
    EXPECT_EQ(system.Raycast({800, 200}), under);
    EXPECT_EQ(system.Raycast({400, 400}), front);
}

TEST(Raycast, MaskClipsTargetsOutsideIt) {
    uitest::UiFixture ui;
    GameObject* view = ui.Box("View", nullptr, 100, 100, 200, 200);
    view->AddComponent<engine::RectMask>();
    GameObject* item = ui.Box("Item", view, 0, 150, 200, 200);  // half of it pokes out at the top
    ui.Solid(item, engine::Color::White());
    ui.runner.ui().UpdateLayout();
    // Item spans y 250 to 450 on the canvas, while the mask ends at 300. Height 280 lies inside
    // both; 380 lies inside Item alone, and as View has no Solid of its own there is nothing else
    // to hit.
    EXPECT_EQ(ui.runner.ui().Raycast({200, 280}), item);
    EXPECT_EQ(ui.runner.ui().Raycast({200, 380}), nullptr);
}

// Target spans 100 to 300 on both axes and its Label 150 to 250. The handlers are on Target alone,
// so a press at (200, 200) has to find its way up from the child, while one at (200, 120) lands on
// Target itself.
struct RoutingFixture : ::testing::Test {
    uitest::UiFixture ui;
    std::vector<std::string> log;
    GameObject* target = nullptr;
    Recorder* recorder = nullptr;

    void SetUp() override {
        target = ui.Box("Target", nullptr, 100, 100, 200, 200);
        ui.Solid(target, engine::Color::White());
        // The label child is hit; the events bubble up to the target's handlers.
        ui.Solid(ui.Box("Label", target, 50, 50, 100, 100), engine::Color::White());
        recorder = target->AddComponent<Recorder>();
        recorder->log = &log;
    }
    // Runs a frame for the event, so the phases of a gesture fall into separate frames and a test
    // can look at the state between them. The pointer id is fixed at 0; the test with a second
    // finger queues its input itself.
    void Pointer(engine::PointerInput::Phase phase, Vector2 at) {
        ui.runner.ui().Queue(engine::PointerInput{phase, 0, at, true});
        ui.runner.RunFrames(1);
    }
};

TEST_F(RoutingFixture, TapClicksAndTheLiftedFingerExits) {
    Pointer(engine::PointerInput::Phase::Down, {200, 200});
    EXPECT_EQ(engine::Input::mousePosition(), (Vector2{200, 200}));
    // The release is 2 to the right and 1 up from the press, which still counts as a tap. Exit
    // comes after the click because a lifted finger no longer lies over anything.
    Pointer(engine::PointerInput::Phase::Up, {202, 201});
    EXPECT_EQ(log, (std::vector<std::string>{"Target enter", "Target down", "Target up", "Target click",
                                             "Target exit"}));
}

TEST_F(RoutingFixture, LeavingTheElementExitsAndReleasingOutsideDoesNotClick) {
    Pointer(engine::PointerInput::Phase::Down, {200, 200});
    Pointer(engine::PointerInput::Phase::Move, {600, 200});
    Pointer(engine::PointerInput::Phase::Up, {600, 200});
    // Up still goes to the object that was pressed, although the pointer is at x 600 and Target
    // ends at 300. It arrives after the exit, and no click follows.
    EXPECT_EQ(log, (std::vector<std::string>{"Target enter", "Target down", "Target exit", "Target up"}));
    ASSERT_EQ(recorder->drags.size(), 1u);
    // The single move passes the drag threshold at once, so the whole way from the press arrives
    // as one drag. The release at the same place adds no second one.
    EXPECT_EQ(recorder->drags[0].delta, (Vector2{400, 0}));
    EXPECT_EQ(recorder->drags[0].position, (Vector2{600, 200}));
}

TEST_F(RoutingFixture, DragsCarryScreenDeltasThatGrowUpward) {
    Pointer(engine::PointerInput::Phase::Down, {200, 120});
    Pointer(engine::PointerInput::Phase::Move, {200, 125});  // under the drag threshold
    Pointer(engine::PointerInput::Phase::Move, {200, 160});
    Pointer(engine::PointerInput::Phase::Move, {200, 190});
    Pointer(engine::PointerInput::Phase::Up, {200, 190});
    ASSERT_EQ(recorder->drags.size(), 2u);
    // The delta is measured from the last pointer position, not from the press: 160 - 125 = 35.
    // The 5 units spent under the threshold are not made up later; pressPosition still tells where
    // the finger went down.
    EXPECT_EQ(recorder->drags[0].delta, (Vector2{0, 35}));
    EXPECT_EQ(recorder->drags[1].delta, (Vector2{0, 30}));
    EXPECT_EQ(recorder->drags[1].pressPosition, (Vector2{200, 120}));
    // The release at y 190 is still inside Target, so it is the drag and not the place that
    // suppresses the click.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Target click"), 0) << "a drag is no click";
}

TEST_F(RoutingFixture, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    // This is set through Input and not on the fixture object, so it stays off until the second
    // half turns it on again.
    engine::Input::SetMultiTouchEnabled(false);
    // All four events are handled in one frame, in the order queued. The second finger goes down
    // and up while the first is still held; if it counted, there would be two downs.
    ui.runner.ui().Queue(engine::PointerInput{engine::PointerInput::Phase::Down, 0, {200, 200}, true});
    ui.runner.ui().Queue(engine::PointerInput{engine::PointerInput::Phase::Down, 1, {210, 210}, true});
    ui.runner.ui().Queue(engine::PointerInput{engine::PointerInput::Phase::Up, 1, {210, 210}, true});
    ui.runner.ui().Queue(engine::PointerInput{engine::PointerInput::Phase::Up, 0, {200, 200}, true});
    ui.runner.RunFrames(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Target down"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Target click"), 1);

    // Without this the down from the first half would be added to the two expected below. Both
    // fingers stay down at the end so that touchCount can see them.
    log.clear();
    engine::Input::SetMultiTouchEnabled(true);
    ui.runner.ui().Queue(engine::PointerInput{engine::PointerInput::Phase::Down, 0, {200, 200}, true});
    ui.runner.ui().Queue(engine::PointerInput{engine::PointerInput::Phase::Down, 1, {210, 210}, true});
    ui.runner.RunFrames(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Target down"), 2);
    EXPECT_EQ(engine::Input::touchCount(), 2);
}

TEST(ScrollViewRouting, TapClicksTheButtonWhileADragScrollsTheList) {
    uitest::UiFixture ui;
    GameObject* view = ui.Box("View", nullptr, 100, 400, 600, 600);
    ui.Solid(view, engine::Color::Black());
    view->AddComponent<engine::RectMask>();
    GameObject* content = ui.world.CreateObject("Content", view);
    // Content hangs from the top edge of the view: stretched across its width, with the pivot at
    // the top. So anchoredPosition.y is 0 at the start of the list and grows as the list is
    // scrolled on.
    content->rect().anchorMin = {0.0f, 1.0f};
    content->rect().anchorMax = {1.0f, 1.0f};
    content->rect().pivot = {0.5f, 1.0f};
    auto* grid = content->AddComponent<engine::GridLayout>();
    // Cells as wide as the view make a single column. Ten rows of 200 give a content height of
    // 2000 against a view of 600, which leaves 1400 to scroll.
    grid->cellSize = {600, 200};
    grid->fitHeight = true;
    std::vector<Clicks*> clicks;
    for (int i = 0; i < 10; ++i) {
        GameObject* item = ui.world.CreateObject(std::to_string(i + 1), content);
        ui.Solid(item, engine::Color::White());
        item->AddComponent<engine::Button>();
        clicks.push_back(item->AddComponent<Clicks>());
    }
    auto* scroll = view->AddComponent<engine::ScrollView>();
    scroll->content = content;
    ui.runner.RunFrames(1);

    // The view spans y 400 to 1000 and the first item its top 200, so 900 is the middle of that
    // item.
    ui.runner.Tap({400, 900});  // the first item
    EXPECT_EQ(clicks[0]->count, 1);
    EXPECT_FLOAT_EQ(content->rect().anchoredPosition.y, 0.0f);

    // The finger moves up: the list moves up with it.
    auto pointer = [&](engine::PointerInput::Phase phase, float y) {
        ui.runner.ui().Queue(engine::PointerInput{phase, 0, {400, y}, true});
        ui.runner.RunFrames(1);
    };
    pointer(engine::PointerInput::Phase::Down, 900);
    // Eight steps of 50 take the finger from 900 to 1300, beyond the view's upper edge at 1000.
    // The drag must go on out there, and the content must follow the full 400, including the step
    // that began the drag.
    for (int step = 1; step <= 8; ++step) pointer(engine::PointerInput::Phase::Move, 900.0f + 50.0f * step);
    EXPECT_EQ(ui.runner.ui().events().PressedObject(0), nullptr) << "the button let go when the drag began";
    const float moved = content->rect().anchoredPosition.y;
    EXPECT_NEAR(moved, 400.0f, 0.01f) << "content position grows upward";
    pointer(engine::PointerInput::Phase::Up, 1300);
    EXPECT_EQ(clicks[0]->count, 1) << "a drag does not click";

    // It glides on after the release, slower and slower, and stops.
    const float released = content->rect().anchoredPosition.y;
    ui.runner.RunFrames(1);
    EXPECT_GT(released, moved);
    EXPECT_GT(content->rect().anchoredPosition.y, released);
    // Gives the glide time to run out. The velocity is compared with exactly zero, so the motion
    // has to end outright and not just fade to a tiny value. The end of the list is at 2000 - 600
    // = 1400, with 0.5 to spare.
    ui.runner.RunFrames(600);
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    EXPECT_LE(content->rect().anchoredPosition.y, 2000.0f - 600.0f + 0.5f)
        << "never past the end once settled";
}

TEST(ScrollViewRouting, PulledPastTheTopItSpringsBack) {
    uitest::UiFixture ui;
    GameObject* view = ui.Box("View", nullptr, 100, 400, 600, 600);
    ui.Solid(view, engine::Color::Black());
    GameObject* content = ui.world.CreateObject("Content", view);
    content->rect().anchorMin = {0.0f, 1.0f};
    content->rect().anchorMax = {1.0f, 1.0f};
    content->rect().pivot = {0.5f, 1.0f};
    // There is no grid to fit the height, so it is set by hand: 1500 against a view of 600.
    // Content has no graphic here, and the press lands on the Solid of View.
    content->rect().sizeDelta = {0.0f, 1500.0f};
    auto* scroll = view->AddComponent<engine::ScrollView>();
    scroll->content = content;
    ui.runner.RunFrames(1);

    ui.runner.ui().Queue(engine::PointerInput{engine::PointerInput::Phase::Down, 0, {400, 900}, true});
    ui.runner.RunFrames(1);
    // The finger goes 300 down while the list is already at its start. Following it fully would
    // give -300, so the pull must end strictly between -300 and 0.
    ui.runner.ui().Queue(engine::PointerInput{engine::PointerInput::Phase::Move, 0, {400, 600}, true});
    ui.runner.RunFrames(1);
    const float pulled = content->rect().anchoredPosition.y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -300.0f) << "the pull past the end follows the finger less";
    EXPECT_TRUE(ui.world.NextFrameNeed().next) << "dragged";
    ui.runner.ui().Queue(engine::PointerInput{engine::PointerInput::Phase::Up, 0, {400, 600}, true});
    ui.runner.RunFrames(1);
    EXPECT_TRUE(ui.world.NextFrameNeed().next) << "springing back";
    // With the release frame this makes 60 frames, after which the content must be within 0.5 of
    // the top. Coming to full rest may take longer, so a second wait with a limit follows, and
    // idle is checked again in case the limit ended it.
    ui.runner.RunFrames(59);
    EXPECT_NEAR(content->rect().anchoredPosition.y, 0.0f, 0.5f);
    ui.runner.RunUntil([&] { return ui.world.NextFrameNeed().idle(); }, 120);
    EXPECT_TRUE(ui.world.NextFrameNeed().idle()) << "at rest, a still window may sleep";
}

// The back key goes to the topmost open panel, over canvases and within one, a press for
// each; the screen reads it only when none is open. A panel without a close keeps it too.
TEST(Keys, TheBackKeyClosesTheTopmostOpenPanelBeforeTheScreenSeesIt) {
    uitest::UiFixture ui;
    // Reads the key from Input in its own Update, as a screen would, so it counts the presses that
    // no panel took.
    struct Screen : engine::Component {
        int backs = 0;
        void Update() override { backs += engine::Input::GetKeyUp(engine::Key::Escape) ? 1 : 0; }
    };
    auto* screen = ui.canvas->AddComponent<Screen>();
    std::vector<std::string> closed;
    const auto panel = [&](const std::string& name, engine::GameObject* parent) {
        engine::GameObject* object = ui.Box(name, parent, 0, 0, 10, 10);
        // The callback outlives this call of the helper, so it holds the object pointer and the
        // name by value, while the list is shared by reference. Deactivating the object is what
        // makes the next press go to another panel.
        object->AddComponent<engine::ClosesOnBack>()->close = [&closed, object, name] {
            closed.push_back(name);
            object->SetActive(false);
        };
        return object;
    };
    engine::GameObject* overlay = ui.world.CreateObject("Overlay");
    overlay->AddComponent<engine::Canvas>()->sortingOrder = 10;
    panel("Under", nullptr);
    panel("Over", nullptr);
    panel("Closed", nullptr)->SetActive(false);
    panel("OnTop", overlay);  // made before "Later", but its canvas is drawn over the first one
    panel("Later", nullptr);
    const auto back = [&] {
        ui.runner.PressKey(engine::Key::Escape);
        ui.runner.RunFrames(1);
    };
    // Four presses meet four open panels; Closed is inactive and gets none. OnTop goes first
    // because of its canvas, then the panels of the fixture's canvas from the last sibling to the
    // first. The fifth press finds none open and reaches Screen.
    for (int i = 0; i < 4; ++i) back();
    EXPECT_EQ(closed, (std::vector<std::string>{"OnTop", "Later", "Over", "Under"}));
    EXPECT_EQ(screen->backs, 0);
    back();
    EXPECT_EQ(screen->backs, 1);

    ui.Box("Waiting", nullptr, 0, 0, 10, 10)->AddComponent<engine::ClosesOnBack>();
    back();
    EXPECT_EQ(screen->backs, 1) << "an open panel without a close still takes the key";
}

TEST(Keys, PressedAndReleasedHoldForTheirFrameOnly) {
    uitest::UiFixture ui;
    ui.runner.ui().Queue(engine::KeyInput{engine::Key::Escape, true});
    ui.runner.RunFrames(1);
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::Escape));
    EXPECT_TRUE(engine::Input::GetKey(engine::Key::Escape));
    // Nothing is queued for this frame. The moment of pressing has passed, but the key counts as
    // held until a release arrives.
    ui.runner.RunFrames(1);
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::Escape));
    EXPECT_TRUE(engine::Input::GetKey(engine::Key::Escape));
    ui.runner.ui().Queue(engine::KeyInput{engine::Key::Escape, false});
    ui.runner.RunFrames(1);
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::Key::Escape));
    EXPECT_FALSE(engine::Input::GetKey(engine::Key::Escape));

    EXPECT_EQ(engine::KeyFromName("back"), engine::Key::Escape) << "the Android back key means back too";
    EXPECT_EQ(engine::KeyFromName("c"), engine::Key::C);
    // An unknown name gives an empty result and not some default key, so a caller can test for it.
    EXPECT_FALSE(engine::KeyFromName("hyper"));
}

TEST(Keys, APressKeepsTheModifiersHeldWithIt) {
    uitest::UiFixture ui;
    ui.runner.ui().Queue(engine::KeyInput{engine::Key::Z, true, false, engine::kModCtrl | engine::kModShift});
    ui.runner.RunFrames(1);
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::Z));
    // Without a modifier argument the query accepts the press whatever was held with it. With one
    // the whole set must match: Ctrl alone fails against Ctrl and Shift, and kModNone means no
    // modifiers, not any.
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::Z, engine::kModCtrl | engine::kModShift));
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::Z, engine::kModCtrl)) << "exactly those modifiers";
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::Z, engine::kModNone));
    ui.runner.RunFrames(1);
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::Z, engine::kModCtrl | engine::kModShift));
}

TEST(Keys, ChordNamesOfScripts) {
    struct Case {
        const char* name;
        engine::Key key;
        unsigned modifiers;
    };
    const Case cases[] = {
        {"left", engine::Key::Left, engine::kModNone},
        {"shift+left", engine::Key::Left, engine::kModShift},
        {"ctrl+z", engine::Key::Z, engine::kModCtrl},
        {"ctrl+shift+z", engine::Key::Z, engine::kModCtrl | engine::kModShift},
        {"shift+ctrl+z", engine::Key::Z, engine::kModCtrl | engine::kModShift},
        {"?", engine::Key::Slash, engine::kModNone},
        {"f1", engine::Key::F1, engine::kModNone},
        {"f11", engine::Key::F11, engine::kModNone},
    };
    for (const Case& c : cases) {
        const auto chord = engine::KeyChordFromName(c.name);
        // Ends the test on an empty result, because the lines below dereference it.
        ASSERT_TRUE(chord) << c.name;
        EXPECT_EQ(chord->key, c.key) << c.name;
        EXPECT_EQ(chord->modifiers, c.modifiers) << c.name;
    }
    // A chord must end in a known key: "ctrl+" has nothing after the plus, "ctrl+shift" ends in a
    // modifier and "hyper" is no key. With "alt+z" the key is known, but the modifier is not
    // accepted.
    for (const char* bad : {"ctrl+", "alt+z", "shift+hyper", "ctrl+shift"}) EXPECT_FALSE(engine::KeyChordFromName(bad)) << bad;
}

}  // namespace

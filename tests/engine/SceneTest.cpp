/*
 * Drives a World frame by frame through Tick and checks what shows from outside: hook order,
 * pauses, scene loads, lookups, handles, prefab copies, reparenting and stop signals. Many tests
 * queue a change, check that it has not happened yet, then tick and check the result, because
 * destruction and scene loads take effect at the end of a frame. Hook order is read from a vector
 * of strings that the test owns and its components append to. The two signal tests change
 * process-wide state, the SIGTERM and SIGINT handlers, and put the default ones back before they
 * end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>

#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/StopSignal.h"
#include "engine/scene/World.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// Records each hook into a journal shared by all components of a test.
struct Journal : Component {
    explicit Journal(std::vector<std::string>& log) : log_(log) {}
    void Awake() override { Note("awake"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnDestroy() override { Note("destroy"); }
    // The name is read when the hook runs, not when the component is added, so an object renamed
    // before it wakes is logged under its new name.
    void Note(const std::string& what) { log_.push_back(gameObject()->name() + ":" + what); }
    // Held by reference, so the vector must outlive the component. The tests declare it before
    // their World, which makes it the later of the two to be destroyed.
    std::vector<std::string>& log_;
};

// A stop signal lets the frame that runs finish, then the world quits as on a quit.
TEST(Scene, StopSignalEndsTheWorldAfterTheFrame) {
    for (const int signal : {SIGTERM, SIGINT}) {
        engine::World world;
        // Has to come before the raise below: under the default action SIGTERM or SIGINT would end
        // the test process.
        engine::CatchStopSignals();
        world.Tick();
        EXPECT_FALSE(world.quitRequested());
        std::raise(signal);
        EXPECT_EQ(engine::StopSignalCaught(), signal);
        // Catching a signal only records its number; the world takes notice of it in its next
        // Tick.
        EXPECT_FALSE(world.quitRequested());
        world.Tick();
        EXPECT_TRUE(world.quitRequested());
        // The caught signal is kept outside any World, so it would outlast this one and could
        // reach the first Tick of the SIGINT round, where no quit is expected yet.
        engine::ClearStopSignal();
    }
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

// SDL's event wait goes on through a signal: the signal wakes the waiter from a thread of
// its own, once for each signal.
TEST(Scene, StopSignalWakesTheWaiter) {
    std::mutex mutex;
    std::condition_variable woken;
    int wakes = 0;
    // The callback runs on another thread and uses this test's locals by reference, hence the lock
    // around the counter and the removal of the callback before the test returns.
    engine::WakeOnStopSignal([&] {
        std::lock_guard lock(mutex);
        ++wakes;
        woken.notify_all();
    });
    for (const int signal : {SIGTERM, SIGINT}) {
        engine::CatchStopSignals();
        std::raise(signal);
        std::unique_lock lock(mutex);
        // The counter is never reset, so it must read 1 after SIGTERM and 2 after SIGINT. The test
        // is for equality: a surplus wake that gets in before the check makes the wait time out.
        const int expected = signal == SIGTERM ? 1 : 2;
        // The predicate is checked before the first sleep, so a wake that came before the lock was
        // taken is not lost. Ten seconds is only the upper limit; the wait returns as soon as the
        // count fits.
        EXPECT_TRUE(woken.wait_for(lock, std::chrono::seconds(10), [&] { return wakes == expected; }));
        engine::ClearStopSignal();
    }
    // Must happen while the mutex, the condition variable and the counter still exist, as the
    // callback refers to them.
    engine::WakeOnStopSignal(nullptr);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

TEST(Scene, LifecycleOrderAndInactiveObjects) {
    std::vector<std::string> log;
    World world;
    GameObject* a = world.CreateObject("a");
    a->AddComponent<Journal>(log);
    GameObject* hidden = world.CreateObject("hidden");
    // Hidden before the component is added; in the other order the component would wake at once,
    // as the one on "a" does.
    hidden->SetActive(false);
    hidden->AddComponent<Journal>(log);
    EXPECT_EQ(log, std::vector<std::string>{"a:awake"});  // inactive objects wake when shown
    world.Tick();
    world.Tick();
    // Start comes with the first tick and is followed by Update in that same tick; the second tick
    // brings only an Update.
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:start", "a:update", "a:update"}));
    log.clear();
    hidden->SetActive(true);
    world.Tick();
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    // Only queues the destruction: in the tick that follows, "a" still gets its Update, and its
    // destroy entry comes last.
    world.Destroy(a);
    world.Tick();
    // The start of "hidden" stands before the update of "a", although "a" is older: pending starts
    // run before the updates of a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"hidden:awake", "hidden:start", "a:update", "hidden:update",
                                             "a:pause", "hidden:pause", "a:resume", "hidden:resume",
                                             "a:update", "hidden:update", "a:destroy"}));
}

// Engine time stands still while anything pauses the game, and the game resumes only
// when nothing does: an advert that outlives a minimised window keeps it paused.
TEST(Scene, PausesHoldEngineTimeUntilTheirLastCauseEnds) {
    using Cause = World::PauseCause;
    std::vector<std::string> log;
    World world;
    world.CreateObject("a")->AddComponent<Journal>(log);
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) world.Tick();
    };
    frames(60);
    world.SetApplicationPaused(true, Cause::Advert);
    world.SetApplicationPaused(true, Cause::System);
    frames(60);
    // One of two causes ends here. The advert still holds the game, so the next 60 frames must not
    // advance engine time.
    world.SetApplicationPaused(false, Cause::System);
    frames(60);
    EXPECT_TRUE(world.applicationPaused());
    world.SetApplicationPaused(false, Cause::Advert);
    frames(30);
    EXPECT_FALSE(world.applicationPaused());
    // At 60 frames a second, the 60 frames before the pauses and the 30 after them give 90/60 =
    // 1.5 s. Counting the 120 paused frames as well gives 210/60 = 3.5 s.
    EXPECT_NEAR(world.time().time(), 1.5, 1e-9);
    EXPECT_NEAR(world.time().timeWithPauses(), 3.5, 1e-9);
    // Two causes overlapped, yet components hear of one pause, at the first cause, and one resume,
    // after the last.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:pause"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:resume"), 1);
}

TEST(Scene, LoadAtEndOfFrameKeepsKeptObjects) {
    std::vector<std::string> log;
    World world;
    int builds = 0;
    world.RegisterScene("one", [&](World& w) {
        ++builds;
        GameObject* object = w.CreateObject("scene-object");
        object->AddComponent<Journal>(log);
        // Fields set after adding a component are there when it wakes.
        object->SetName("scene-object-named");
    });
    world.RegisterScene("two", [](World& w) { w.CreateObject("second"); });
    // Builds the scene within the call, so the object is already awake on return, without a tick.
    world.LoadSceneNow("one");
    EXPECT_EQ(log, std::vector<std::string>{"scene-object-named:awake"});

    GameObject* kept = world.CreateObject("Game");
    kept->AddComponent<Journal>(log);
    world.DontDestroyOnLoad(kept);
    engine::Ref<GameObject> keptRef(kept);
    // A handle rather than a plain pointer, because the object is destroyed below and the test
    // then asks whether it is gone.
    engine::Ref<GameObject> leaving(world.Find("scene-object-named"));
    ASSERT_TRUE(leaving);

    log.clear();
    world.LoadScene("two");
    EXPECT_EQ(world.sceneName(), "one");  // nothing happens before the end of the frame
    world.Tick();
    EXPECT_EQ(world.sceneName(), "two");
    EXPECT_FALSE(leaving);
    EXPECT_TRUE(keptRef);
    EXPECT_NE(world.Find("second"), nullptr);
    // Both journals also write in this tick, so only the last entry is compared. A destroy entry
    // from the kept object would show up in the handle check above.
    EXPECT_EQ(log.back(), "scene-object-named:destroy");
    EXPECT_EQ(builds, 1);

    // An unknown name is reported by the call itself; no tick is needed for the error to reach the
    // log.
    world.LoadScene("no-such-scene");
    EXPECT_TRUE(engine::Log::ContainsError("no-such-scene"));
}

TEST(Scene, FindRespectsActivityAndPaths) {
    World world;
    GameObject* canvas = world.CreateObject("Canvas");
    GameObject* panel = world.CreateObject("Panel", canvas);
    GameObject* button = world.CreateObject("Button", panel);
    EXPECT_EQ(world.Find("Button"), button);
    EXPECT_EQ(world.Find("Canvas/Panel/Button"), button);
    // A path may start below the root, but each further step must name a direct child, which is
    // why "Canvas/Button" finds nothing.
    EXPECT_EQ(world.Find("Panel/Button"), button);
    EXPECT_EQ(world.Find("Canvas/Button"), nullptr);
    // The button's own flag is untouched; it drops out of the search because a parent is inactive.
    // Passing true as the second argument includes such objects.
    panel->SetActive(false);
    EXPECT_EQ(world.Find("Button"), nullptr);
    EXPECT_EQ(world.Find("Button", true), button);
}

TEST(Scene, FindChildRecursivelyPrefersDirectChildThenDepthFirst) {
    World world;
    GameObject* root = world.CreateObject("root");
    GameObject* first = world.CreateObject("first", root);
    GameObject* deepInFirst = world.CreateObject("x", world.CreateObject("inner", first));
    GameObject* second = world.CreateObject("second", root);
    GameObject* inSecond = world.CreateObject("x", second);
    // The match under "first" lies three levels down and the one under "second" only two, so a
    // breadth-first search would return the wrong one here.
    EXPECT_EQ(engine::FindChildRecursively(root, "x"), deepInFirst);  // depth first, in child order
    GameObject* direct = world.CreateObject("x", root);              // a direct child wins, even last
    EXPECT_EQ(engine::FindChildRecursively(root, "x"), direct);
    EXPECT_EQ(engine::FindChildRecursively(second, "x"), inSecond);
    EXPECT_EQ(engine::FindChildRecursively(root, "missing"), nullptr);
    EXPECT_EQ(engine::FindChildRecursively(nullptr, "x"), nullptr);
}

TEST(Scene, HandlesReadNullAfterDestruction) {
    World world;
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child", parent);
    auto* component = child->AddComponent<Component>();
    engine::Ref<GameObject> childRef(child);
    engine::Ref<Component> componentRef(component);
    // Only the parent is named, but its child and the child's component go with it at the end of
    // the frame. Until then their handles stay valid.
    world.Destroy(parent);
    EXPECT_TRUE(childRef);
    world.Tick();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(childRef.get(), nullptr);

    GameObject* holder = world.CreateObject("holder");
    engine::Ref<Component> alone(holder->AddComponent<Component>());
    // Destroying a component on its own leaves its object alive with an empty component list.
    world.Destroy(alone.get());
    world.Tick();
    EXPECT_FALSE(alone);
    EXPECT_TRUE(holder->components().empty());
}

// A copy is built by the recipe, active, with the template's placement as it is now;
// the template itself stays hidden, and once it is gone nothing is copied.
TEST(Scene, PrefabCopiesCarryTheTemplatesCurrentPlacement) {
    World world;
    GameObject* panel = world.CreateObject("panel");
    GameObject* list = world.CreateObject("list");
    // The recipe returns the root of what it built; the label is made under it, so each copy
    // brings its own.
    engine::Prefab prefab(world, panel, [](World& w, GameObject* parent) {
        GameObject* item = w.CreateObject("item", parent);
        w.CreateObject("label", item);
        return item;
    });
    ASSERT_NE(prefab.Template(), nullptr);
    EXPECT_FALSE(prefab.Template()->activeSelf());
    EXPECT_EQ(prefab.Template()->parent(), panel);
    // The recipe sets no pivot and this edit comes after the prefab was made, so the copy can
    // match it only by reading the template when Instantiate runs.
    prefab.Template()->rect().pivot = {0.5f, 1.0f};

    GameObject* copy = prefab.Instantiate(list);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->parent(), list);
    EXPECT_EQ(copy->rect().pivot, (engine::Vector2{0.5f, 1.0f}));
    EXPECT_NE(copy->FindChild("label"), nullptr);

    world.Destroy(prefab.Template());
    world.Tick();
    EXPECT_EQ(prefab.Instantiate(list), nullptr);
    // Still the one copy from before: the refused Instantiate must not leave a half-built object
    // under the list.
    EXPECT_EQ(list->childCount(), 1u);
}

TEST(Scene, ReparentingKeepsOrderAndRefusesCycles) {
    World world;
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b");
    GameObject* c = world.CreateObject("c", a);
    b->SetParent(a);
    EXPECT_EQ(a->GetChild(0), c);
    EXPECT_EQ(a->GetChild(1), b);
    // Moves "b" to the front and "c" from index 0 to 1.
    b->SetSiblingIndex(0);
    EXPECT_EQ(a->GetChild(0), b);
    a->SetParent(c);  // would make a its own ancestor
    EXPECT_EQ(a->parent(), nullptr);
    // Only "a" is left at the top, since "b" moved under it and "c" was created there. The refused
    // SetParent must not have taken "a" out of the roots either.
    EXPECT_EQ(world.roots().size(), 1u);
}

}  // namespace

#include "engine/tasks/Task.h"

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <stdexcept>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "engine/tasks/BackgroundJob.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Task;
using engine::World;

struct Recorder : Component {
    std::vector<std::string> events;
    void Mark(const std::string& what) {
        events.push_back(what + "@" + std::to_string(world().time().frameCount()));
    }
};

// Tasks hold references to the recorder; the world outlives every task in these tests.
Task Waits(Recorder& recorder) {
    recorder.Mark("start");
    co_await engine::NextFrame();
    recorder.Mark("next");
    co_await engine::WaitSeconds(0.5);
    recorder.Mark("half");
    co_return;
}

Task Child(Recorder& recorder, int frames) {
    recorder.Mark("child");
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    recorder.Mark("child-end");
}

Task Parent(Recorder& recorder) {
    recorder.Mark("parent");
    co_await Child(recorder, 2);
    co_await Child(recorder, 0);  // finishes without waiting: the parent goes on in the same frame
    recorder.Mark("parent-end");
}

struct TaskFixture : ::testing::Test {
    World world;
    Recorder* recorder = world.CreateObject("owner")->AddComponent<Recorder>();
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick();
    }
};

Task ThrowsDeepInside(Recorder& recorder) {
    co_await engine::NextFrame();
    recorder.Mark("thrower");
    throw std::runtime_error("the step broke");
}

Task AwaitsAThrower(Recorder& recorder) {
    co_await ThrowsDeepInside(recorder);
    recorder.Mark("never");
}

// An exception anywhere in a task ends it; its owner can tell why, and a task that just
// ended or was stopped has no such reason.
TEST_F(TaskFixture, AnExceptionEndsTheTaskAndItsReasonIsKept) {
    const engine::TaskHandle thrower = recorder->StartTask(AwaitsAThrower(*recorder));
    const engine::TaskHandle stopped = recorder->StartTask(Waits(*recorder));
    recorder->StopTask(stopped);
    EXPECT_EQ(thrower.Exception(), "");
    Frames(3);
    EXPECT_FALSE(thrower.IsRunning());
    EXPECT_EQ(thrower.Exception(), "the step broke");
    EXPECT_EQ(stopped.Exception(), "");
    EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "never@1"), 0);
}

TEST_F(TaskFixture, RunsToFirstWaitAtOnceAndResumesOnTheRightFrames) {
    world.Tick();  // frame 1
    recorder->StartTask(Waits(*recorder));
    EXPECT_EQ(recorder->events, std::vector<std::string>{"start@1"});
    Frames(1);
    EXPECT_EQ(recorder->events.back(), "next@2");
    // 0.5 s after frame 2 (time 2/60) is frame 32 exactly.
    Frames(29);
    EXPECT_EQ(recorder->events.size(), 2u);
    Frames(1);
    EXPECT_EQ(recorder->events.back(), "half@32");
    EXPECT_EQ(recorder->RunningTaskCount(), 0u);
}

TEST_F(TaskFixture, NestedTasksRunInsideTheirParent) {
    recorder->StartTask(Parent(*recorder));
    Frames(3);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"parent@0", "child@0", "child-end@2", "child@2",
                                                          "child-end@2", "parent-end@2"}));
}

TEST_F(TaskFixture, ConditionAndTaskWaits) {
    bool flag = false;
    auto waiter = [](Recorder& r, bool& f) -> Task {
        co_await engine::WaitUntil([&f] { return f; });
        r.Mark("flag");
    };
    auto follower = [](Recorder& r, engine::TaskHandle other) -> Task {
        co_await other.Wait();
        r.Mark("other-ended");
    };
    const auto handle = recorder->StartTask(waiter(*recorder, flag));
    recorder->StartTask(follower(*recorder, handle));
    Frames(5);
    EXPECT_TRUE(recorder->events.empty());
    flag = true;
    Frames(1);
    // The follower is asked after the waiter in the same pass, so it sees the end at once.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"flag@6", "other-ended@6"}));
}

TEST_F(TaskFixture, StoppedTasksNeverResume) {
    const auto handle = recorder->StartTask(Waits(*recorder));
    recorder->StartTask(Parent(*recorder));
    recorder->StopTask(handle);
    EXPECT_FALSE(handle.IsRunning());
    Frames(1);
    recorder->StopAllTasks();  // the parent is inside its child now
    Frames(40);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start@0", "parent@0", "child@0"}));
    EXPECT_EQ(recorder->RunningTaskCount(), 0u);
}

TEST_F(TaskFixture, ATaskMayStopItself) {
    auto selfStopping = [](Recorder& r) -> Task {
        co_await engine::NextFrame();
        r.StopAllTasks();
        r.Mark("after-stop");  // runs on: the stop takes effect once the task suspends
        co_await engine::NextFrame();
        r.Mark("never");
    };
    recorder->StartTask(selfStopping(*recorder));
    Frames(3);
    EXPECT_EQ(recorder->events, std::vector<std::string>{"after-stop@1"});
}

TEST_F(TaskFixture, DestroyingTheOwnerWhileATaskWaitsEndsIt) {
    int ticks = 0;
    auto counting = [](int& count) -> Task {
        for (;;) {
            ++count;
            co_await engine::WaitSeconds(0.0);
        }
    };
    auto nested = [&counting](int& count) -> Task { co_await counting(count); };
    recorder->StartTask(nested(ticks));
    engine::Ref<Recorder> ref(recorder);
    Frames(2);
    EXPECT_EQ(ticks, 3);
    world.Destroy(recorder->gameObject());
    EXPECT_TRUE(ref);  // destruction waits for the end of the frame
    world.Tick();
    EXPECT_FALSE(ref);
    const int atDestruction = ticks;
    Frames(5);
    EXPECT_EQ(ticks, atDestruction);
}

TEST_F(TaskFixture, InvokeByNameRunsOnFirstFrameAtOrAfterTheDelay) {
    int hints = 0;
    int restarts = 0;
    recorder->RegisterInvokable("Hint", [&] { ++hints; });
    recorder->RegisterInvokable("ReStart", [&] { ++restarts; });
    world.Tick();                   // frame 1, t = 1/60
    recorder->Invoke("Hint", 0.2);  // due at 13/60 = frame 13
    recorder->Invoke("ReStart", 1.0);
    EXPECT_TRUE(recorder->IsInvoking("Hint"));
    Frames(11);  // frame 12
    EXPECT_EQ(hints, 0);
    Frames(1);  // frame 13
    EXPECT_EQ(hints, 1);
    EXPECT_FALSE(recorder->IsInvoking("Hint"));
    recorder->CancelInvoke("ReStart");
    EXPECT_FALSE(recorder->IsInvoking("ReStart"));
    Frames(120);
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(hints, 1);
}

TEST_F(TaskFixture, InvokeOfAnUnknownNameIsLoggedAndIgnored) {
    recorder->Invoke("Missing", 0.1);
    EXPECT_FALSE(recorder->IsInvoking("Missing"));
    EXPECT_TRUE(engine::Log::ContainsError("Missing"));
}

// A world on the virtual clock makes its jobs' polls wait; one on the real clock never does.
TEST(BackgroundJob, TheWorldsClockChoosesWhetherAPollWaits) {
    EXPECT_EQ(engine::CurrentAsyncMode(), engine::AsyncMode::Concurrent);
    {
        World world(engine::ClockMode::Real);
        EXPECT_EQ(engine::CurrentAsyncMode(), engine::AsyncMode::Concurrent);
        std::promise<void> release;
        engine::BackgroundJob<int> job([gate = release.get_future().share()] {
            gate.wait();
            return 7;
        });
        EXPECT_FALSE(job.isDone());  // must not block on the held worker
        release.set_value();
        while (!job.isDone()) std::this_thread::yield();
        EXPECT_EQ(job.result(), 7);
    }
    {
        World world(engine::ClockMode::Virtual);
        engine::BackgroundJob<int> job([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return 8;
        });
        ASSERT_TRUE(job.isDone());  // the first poll waits for the worker
        EXPECT_EQ(job.result(), 8);
    }
    EXPECT_EQ(engine::CurrentAsyncMode(), engine::AsyncMode::Concurrent);

    // A world replaced by a new one ends after the new one began: the new one's clock holds.
    auto old = std::make_unique<World>(engine::ClockMode::Real);
    auto replacement = std::make_unique<World>(engine::ClockMode::Virtual);
    old.reset();
    EXPECT_EQ(engine::CurrentAsyncMode(), engine::AsyncMode::Deterministic);
    replacement.reset();
    EXPECT_EQ(engine::CurrentAsyncMode(), engine::AsyncMode::Concurrent);
}

// What a still window needs to know: whether, or when, the world needs its next frame.
struct Still : Component {};                          // no per-frame work at all
struct Spinner : Component { void Update() override {} };  // per-frame work it says nothing about
struct Glide : Component {
    bool moving = true;
    void Update() override {}
    bool NeedsNextFrame() const override { return moving; }
};

Task WaitsForever() {
    co_await engine::WaitUntil([] { return false; });
}

TEST(FrameNeed, FollowsStartsAnimationsTasksAndInvokes) {
    World world;
    world.CreateObject("still")->AddComponent<Still>();
    EXPECT_TRUE(world.NextFrameNeed().next) << "a start is pending";
    world.Tick();
    EXPECT_TRUE(world.NextFrameNeed().idle());

    auto* glide = world.CreateObject("glide")->AddComponent<Glide>();
    world.Tick();
    EXPECT_TRUE(world.NextFrameNeed().next);
    glide->moving = false;
    EXPECT_TRUE(world.NextFrameNeed().idle());

    // Waits on time name their moment; the earliest counts.
    auto* recorder = world.CreateObject("recorder")->AddComponent<Recorder>();
    world.Tick();
    recorder->StartTask([](Recorder&) -> Task { co_await engine::WaitSeconds(2.0); }(*recorder));
    recorder->RegisterInvokable("Hint", [] {});
    recorder->Invoke("Hint", 0.5);
    const double now = world.time().time();
    engine::FrameNeed need = world.NextFrameNeed();
    EXPECT_FALSE(need.next);
    EXPECT_DOUBLE_EQ(need.at, now + 0.5);
    recorder->CancelInvoke("Hint");
    EXPECT_DOUBLE_EQ(world.NextFrameNeed().at, now + 2.0);

    // A task waiting on a condition is asked every frame, unless its owner is disabled.
    recorder->StartTask(WaitsForever());
    EXPECT_TRUE(world.NextFrameNeed().next);
    recorder->SetEnabled(false);
    EXPECT_FALSE(world.NextFrameNeed().next);
    recorder->SetEnabled(true);

    // Per-frame work that does not say when it is still keeps the frames coming, unless
    // its object is inactive.
    recorder->StopAllTasks();
    GameObject* spinner = world.CreateObject("spinner");
    spinner->AddComponent<Spinner>();
    world.Tick();
    EXPECT_TRUE(world.NextFrameNeed().next);
    spinner->SetActive(false);
    EXPECT_FALSE(world.NextFrameNeed().next);

    world.RegisterScene("next", [](World&) {});
    world.LoadScene("next");
    EXPECT_TRUE(world.NextFrameNeed().next) << "a scene waits to be built";
}

}  // namespace

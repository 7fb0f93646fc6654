/*
 * Drives the toast overlay frame by frame in a headless world and watches which text it shows.
 * Toasts are pushed into a queue shared with the overlay, which takes them up as frames run, so
 * time here is a count of frames, 60 to the second. The first test follows two toasts through
 * their lengths, a scene load and a screenshot; the second checks how a new toast displaces an
 * older one from the same source.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ToastOverlay.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/scene/World.h"

namespace {

TEST(ToastOverlay, ShowsToastsOneAfterAnotherForTheirLengths) {
    engine::World world;
    world.RegisterScene("a", [](engine::World& w) { w.CreateObject("A"); });
    world.RegisterScene("b", [](engine::World& w) { w.CreateObject("B"); });
    world.LoadSceneNow("a");
    engine::HeadlessRunner runner(world);
    auto queue = std::make_shared<engine::ToastQueue>();
    engine::ToastOverlay* overlay = engine::ToastOverlay::Create(world, queue);
    // Both wait in the queue before the first frame runs, so the second has to sit out the first
    // one's whole time.
    queue->Push("first", engine::ToastLength::Short);
    queue->Push("second", engine::ToastLength::Long);

    runner.RunFrames(1);
    EXPECT_EQ(overlay->currentText(), "first");
    world.LoadScene("b");  // the overlay survives scene loads
    runner.RunFrames(60);
    EXPECT_EQ(overlay->currentText(), "first");

    // Dark and rounded near the bottom, above everything, at full strength in the middle of its time.
    const auto shot = runner.Capture();
    ASSERT_TRUE(shot);
    const engine::Color middle = shot->GetPixel(540, 226);
    EXPECT_NEAR(middle.r, 0.2f, 0.03f);
    EXPECT_NEAR(middle.b, 0.27f, 0.03f);
    // The toast covers only a strip low on the screen; y counts up from the bottom, so this point
    // lies well above it.
    EXPECT_EQ(shot->GetPixel(540, 900), engine::Color::Black());

    runner.RunFrames(61);  // 2 s after it appeared the short one is gone, the long one follows
    EXPECT_EQ(overlay->currentText(), "second");
    // 200 frames are about 3.3 s, just short of the long toast's 3.5 s; the 15 after them bring it
    // to about 3.6 s.
    runner.RunFrames(60 * 3 + 20);
    EXPECT_EQ(overlay->currentText(), "second") << "3.5 s for a long toast";
    runner.RunFrames(15);
    EXPECT_FALSE(overlay->showing());
    EXPECT_FALSE(world.Find("ToastPanel")) << "hidden when idle";
}

// Retrying an action must not show its earlier outcome first.
TEST(ToastOverlay, AToastReplacesTheWaitingOrShownOneOfItsSource) {
    using engine::ToastLength;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> pushed;  // text, source; the first is shown
        std::vector<std::string> shown;                          // one after another
    };
    // In the first case "bad size" takes the place of "typo" and so comes before "other", though
    // it was pushed after it.
    const Case cases[] = {
        {"a waiting one, in its place",
         {{"copied", "copy"}, {"typo", "code"}, {"other", ""}, {"bad size", "code"}},
         {"copied", "bad size", "other"}},
        {"the shown one, at once", {{"typo", "code"}, {"bad size", "code"}}, {"bad size"}},
        {"without a source, none", {{"one", ""}, {"two", ""}, {"three", ""}}, {"one", "two", "three"}},
        {"another source, none", {{"typo", "code"}, {"copied", "copy"}}, {"typo", "copied"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        world.RegisterScene("a", [](engine::World& w) { w.CreateObject("A"); });
        world.LoadSceneNow("a");
        engine::HeadlessRunner runner(world);
        auto queue = std::make_shared<engine::ToastQueue>();
        engine::ToastOverlay* overlay = engine::ToastOverlay::Create(world, queue);
        queue->Push(c.pushed.front().first, ToastLength::Short, c.pushed.front().second);
        // Half a second puts the first toast on the screen, well inside its 2 s, before the others
        // are pushed.
        runner.RunFrames(30);
        for (std::size_t i = 1; i < c.pushed.size(); ++i)
            queue->Push(c.pushed[i].first, ToastLength::Short, c.pushed[i].second);
        std::vector<std::string> shown;
        // The queue is asked as well, so a frame between two toasts does not end the loop. Three
        // short toasts need about 6 s; the limit of 10 s stops a toast that never leaves.
        for (int frame = 0; frame < 60 * 10 && (overlay->showing() || queue->size() > 0); ++frame) {
            runner.RunFrames(1);
            // Notes a text only when it differs from the last one noted, so neighbouring toasts in
            // a case need different texts. Noting starts after all pushes, which is why a replaced
            // "typo" must not appear at all.
            if (overlay->showing() && (shown.empty() || shown.back() != overlay->currentText()))
                shown.push_back(overlay->currentText());
        }
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace

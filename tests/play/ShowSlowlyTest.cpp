/*
 * Ticks a bare world to check the fade of ShowSlowly frame by frame: alpha is 0 from the moment
 * the component is added, waits for mIsReady, then climbs until its task ends.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "play/ShowSlowly.h"

namespace {

TEST(ShowSlowly, StaysHiddenUntilReadyThenFadesInOverSeventySixFrames) {
    engine::World world;
    engine::GameObject* block = world.CreateObject("block");
    auto* image = block->AddComponent<engine::Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1.0f};
    auto* fade = block->AddComponent<ShowSlowly>();
    EXPECT_EQ(image->color.a, 0.0f);  // already hidden for the frame it was made in

    for (int i = 0; i < 100; ++i) world.Tick();
    EXPECT_EQ(image->color.a, 0.0f);  // never told: stays invisible

    fade->mIsReady = true;
    // Alpha grows by 1/75 each tick, from the first tick after the flag is set, and the 76th step
    // ends at 76/75, about 1.013.
    for (int frame = 1; frame <= 76; ++frame) {
        world.Tick();
        ASSERT_NEAR(image->color.a, frame / 75.0f, 1e-4f) << frame;
    }
    for (int i = 0; i < 10; ++i) world.Tick();
    EXPECT_NEAR(image->color.a, 76.0f / 75.0f, 1e-4f);  // a little above 1, and no further
    EXPECT_EQ(image->color.r, 0.2f);
    EXPECT_EQ(image->color.g, 0.4f);
    EXPECT_EQ(image->color.b, 0.6f);
    // The fade ends its own task, so a finished block costs no further work.
    EXPECT_EQ(fade->RunningTaskCount(), 0u);
}

TEST(ShowSlowly, WithoutAnImageDoesNothing) {
    engine::World world;
    auto* fade = world.CreateObject("bare")->AddComponent<ShowSlowly>();
    // The flag is set so that the absent image is the one reason for no task to remain.
    fade->mIsReady = true;
    world.Tick();
    EXPECT_EQ(fade->RunningTaskCount(), 0u);
}

}  // namespace

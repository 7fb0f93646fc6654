/*
 * Checks which toasts reach the platform: a developer toast needs the static switch or a
 * development build, one of them being enough, while a user toast is shown in each case, and both
 * keep the length asked for.
 */
#include "services/AndroidTool.h"

#include "tests/engine/WorldFixture.h"

namespace {

using AndroidToolTest = WorldFixture;

TEST_F(AndroidToolTest, DeveloperToastsNeedTheSwitchOrADevelopmentBuild) {
    struct Case {
        bool switchedOn;
        bool developmentBuild;
        bool shown;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        platform_->toasts.clear();
        AndroidTool::mShowDevelopmentToastMessage = c.switchedOn;
        platform_->developmentBuild = c.developmentBuild;
        AndroidTool::ToastDeveloperMessage("seed: 4", false);
        AndroidTool::ToastUserMessage("hello", true);
        ASSERT_EQ(platform_->toasts.size(), c.shown ? 2u : 1u);
        EXPECT_EQ(platform_->toasts.back().text, "hello");
        EXPECT_EQ(platform_->toasts.back().length, engine::ToastLength::Long);
        if (c.shown) {
            EXPECT_EQ(platform_->toasts.front().length, engine::ToastLength::Short);
        }
    }
    // The switch is static, so leaving it on would carry over into later tests.
    AndroidTool::mShowDevelopmentToastMessage = false;
}

}  // namespace

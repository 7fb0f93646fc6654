/*
 * Checks which toasts reach the player and how they are labelled: AndroidTool's static calls land
 * in platform_->toasts, and the tests read that list back. The developer switch is static and
 * would outlive a test, so the test that sets it also puts it back to off.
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
        // When the developer toast is held back only "hello" remains, so the count is 1; either
        // way "hello" comes last.
        ASSERT_EQ(platform_->toasts.size(), c.shown ? 2u : 1u);
        EXPECT_EQ(platform_->toasts.back().text, "hello");
        EXPECT_EQ(platform_->toasts.back().length, engine::ToastLength::Long);
        if (c.shown) {
            EXPECT_EQ(platform_->toasts.front().length, engine::ToastLength::Short);
        }
    }
    AndroidTool::mShowDevelopmentToastMessage = false;
}

TEST_F(AndroidToolTest, AToastsSourceIsTheCallThatShowsIt) {
    // Both passes run one and the same call expression, so their sources must agree; the next
    // statement is another call and must differ.
    for (int attempt = 0; attempt < 2; ++attempt) AndroidTool::ToastUserMessage("refused", false);
    AndroidTool::ToastUserMessage("elsewhere", false);
    ASSERT_EQ(platform_->toasts.size(), 3u);
    EXPECT_FALSE(platform_->toasts[0].source.empty());
    EXPECT_EQ(platform_->toasts[0].source, platform_->toasts[1].source) << "the same call, again";
    EXPECT_NE(platform_->toasts[1].source, platform_->toasts[2].source);
}

}  // namespace

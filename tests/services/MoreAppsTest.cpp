/*
 * Drives MoreApps on a new object and reads what reached the test platform: one text line in calls
 * for a URL opening or a share request, and an entry with text and length in toasts.
 */
#include "services/MoreApps.h"

#include "engine/scene/GameObject.h"
#include "services/AndroidTool.h"
#include "tests/engine/WorldFixture.h"

namespace {

using MoreAppsTest = WorldFixture;

TEST_F(MoreAppsTest, OpensTheTwoStorePages) {
    auto* links = world_->CreateObject("Links")->AddComponent<MoreApps>();
    links->GoToMoreApps();
    links->GoToRatePage();
    EXPECT_EQ(platform_->calls,
              (std::vector<std::string>{"OpenUrl " + MoreApps::DeveloperPageUrl, "OpenUrl " + MoreApps::GamePageUrl}));
    EXPECT_TRUE(MoreApps::GamePageUrl.starts_with("https://"));
    EXPECT_NE(MoreApps::DeveloperPageUrl, MoreApps::GamePageUrl);
}

TEST_F(MoreAppsTest, SharesSubjectTextAndAddressInOneRequestAndReportsTheResult) {
    auto* links = world_->CreateObject("Links")->AddComponent<MoreApps>();
    // The flag is static and outlives the test, so it goes back to false at the end.
    AndroidTool::mShowDevelopmentToastMessage = true;
    for (const bool succeeds : {true, false}) {
        // Both records are cleared in each round, so the counts of one below belong to this
        // round's share alone.
        platform_->calls.clear();
        platform_->toasts.clear();
        platform_->shareSucceeds = succeeds;
        links->share();
        ASSERT_EQ(platform_->calls.size(), 1u);
        EXPECT_EQ(platform_->calls[0], "Share Verotile|" + MoreApps::ShareText() + "|" + MoreApps::GamePageUrl);
        ASSERT_EQ(platform_->toasts.size(), 1u);
        EXPECT_EQ(platform_->toasts[0].text,
                  std::string("Share result: ") + (succeeds ? "shared" : "not shared") + ", selected app: ");
        EXPECT_EQ(platform_->toasts[0].length, engine::ToastLength::Long);
    }
    EXPECT_TRUE(MoreApps::ShareText().starts_with("Verotile -- "));
    AndroidTool::mShowDevelopmentToastMessage = false;
}

}  // namespace

/*
 * Builds DesktopPlatform on a toast queue that the test can also reach, then checks what was
 * queued, which language is reported and which links and shares are refused. No overlay takes
 * part, so toasts stay queued until the test pops them.
 */
#include <gtest/gtest.h>

#include "engine/platform/DesktopPlatform.h"

namespace {

TEST(DesktopPlatform, ToastsGoToTheOverlayQueue) {
    auto queue = std::make_shared<engine::ToastQueue>();
    engine::DesktopPlatform platform(queue, "German", false, {});
    platform.ShowToast("one", engine::ToastLength::Short);
    platform.ShowToast("two", engine::ToastLength::Long);
    EXPECT_EQ(platform.DeviceLanguage(), "German");
    ASSERT_EQ(queue->size(), 2u);
    EXPECT_EQ(queue->Pop()->text, "one");
    const auto second = queue->Pop();
    EXPECT_EQ(second->text, "two");
    EXPECT_EQ(second->length, engine::ToastLength::Long);
    // Both toasts are out by now; Pop on an empty queue gives a result that tests as false.
    EXPECT_FALSE(queue->Pop());
}

TEST(DesktopPlatform, AddressesThatReadAsOptionsAreRefused) {
    engine::DesktopPlatform platform(std::make_shared<engine::ToastQueue>(), "English", false, {});
    EXPECT_FALSE(platform.OpenUrl(""));
    EXPECT_FALSE(platform.OpenUrl("--help"));
    // A web address further on does not rescue text that starts with a dash.
    EXPECT_FALSE(platform.OpenUrl("-x https://example.org"));
}

TEST(DesktopPlatform, ASharedTextThatCannotReachTheClipboardIsAFailure) {
    // Without a video subsystem there is no clipboard: the share must not report success.
    auto queue = std::make_shared<engine::ToastQueue>();
    engine::DesktopPlatform platform(queue, "English", false, {});
    EXPECT_FALSE(platform.Share("Verotile", "A picture puzzle", "https://example.org"));
    EXPECT_EQ(queue->size(), 0u) << "no toast claims it was copied";
}

}  // namespace

/*
 * Feeds OpenUrlOnDesktop addresses it must refuse, clearing the log before each so that the error
 * found belongs to that address alone.
 */
#include "engine/platform/DesktopLinks.h"

#include <gtest/gtest.h>

#include "engine/io/Log.h"

namespace {

TEST(DesktopLinks, OpensOnlyWebAddresses) {
    engine::Log::SetEchoToStderr(false);
    for (const char* address : {"file:///etc/passwd", "--help", "javascript:alert(1)", "https://a b", ""}) {
        engine::Log::Clear();
        EXPECT_FALSE(engine::OpenUrlOnDesktop(address)) << address;
        EXPECT_TRUE(engine::Log::ContainsError("not a web address")) << address;
    }
}

}  // namespace

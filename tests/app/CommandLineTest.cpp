#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ReadsEveryOption) {
    const auto parsed =
        app::ParseCommandLine({"--headless", "--data-dir", "/tmp/x", "--frames", "12", "--lang", "ChineseTraditional", "--dev"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->language, "ChineseTraditional");
    EXPECT_TRUE(parsed.options->dev);
    EXPECT_TRUE(app::IsDevelopmentBuild(*parsed.options));
    EXPECT_TRUE(parsed.options->headless);
    EXPECT_EQ(parsed.options->dataDir, "/tmp/x");
    EXPECT_EQ(parsed.options->frames, 12);
}

TEST(CommandLine, RefusesBadInput) {
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--frames"}, {"--lang"}, {"--lang", ""}, {"--frames", "-3"}, {"--frames", "12x"}, {"--data-dir"}}) {
        const auto parsed = app::ParseCommandLine(arguments);
        EXPECT_FALSE(parsed.options) << arguments.front();
        EXPECT_FALSE(parsed.error.empty());
    }
}

}  // namespace

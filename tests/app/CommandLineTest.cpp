/*
 * Checks how an argument list becomes app::Options. One test reads a full set of options back
 * field by field, one feeds inputs that must be refused, and one covers the two ways to make
 * advert loads fail. A refused input has to leave the result's options empty and its error text
 * filled.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, ReadsEveryOption) {
    const auto parsed =
        app::ParseCommandLine({"--headless", "--data-dir", "/tmp/x", "--assets-dir", "/opt/content", "--frames", "12", "--lang", "ChineseTraditional",
                               "--dev", "--size", "720x1280", "--scene", "ui-demo", "--screenshot", "a.png",
                               "--measure-start", "home", "--renderer", "software", "--ads-fail"});
    // Stops the test here on failure, because the lines below dereference the options.
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->language, "ChineseTraditional");
    EXPECT_TRUE(parsed.options->dev);
    EXPECT_TRUE(app::IsDevelopmentBuild(*parsed.options));
    EXPECT_TRUE(parsed.options->headless);
    EXPECT_EQ(parsed.options->dataDir, "/tmp/x");
    EXPECT_EQ(parsed.options->assetsDir, "/opt/content");
    EXPECT_EQ(parsed.options->frames, 12);
    ASSERT_TRUE(parsed.options->size);
    EXPECT_EQ(parsed.options->size->width, 720);
    EXPECT_EQ(parsed.options->size->height, 1280);
    EXPECT_EQ(parsed.options->scene, "ui-demo");
    EXPECT_EQ(parsed.options->screenshot, "a.png");
    EXPECT_EQ(parsed.options->measureStart, "home");
    EXPECT_EQ(parsed.options->renderer, engine::RendererChoice::Software);
    EXPECT_TRUE(app::EveryAdvertLoadFails(*parsed.options));

    // The largest 32-bit signed value is still accepted; the refused list holds the next one up,
    // so together they fix the limit.
    EXPECT_EQ(app::ParseCommandLine({"--frames", "2147483647"}).options->frames, 2147483647);

    // No --headless is passed, so the flag can only come from --script.
    const auto scripted = app::ParseCommandLine({"--script", "run.txt"});
    ASSERT_TRUE(scripted.options);
    EXPECT_TRUE(scripted.options->headless) << "scripts run on the virtual clock";
}

TEST(CommandLine, RefusesBadInput) {
    // Covers options missing their value, an unknown option, trailing letters, negative numbers,
    // and frame counts just past 32 bits and far past 64. The size 0x100 is meant as width 0 by
    // height 100, not as a hexadecimal number.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--frames"}, {"--lang"}, {"--lang", ""}, {"--frames", "-3"}, {"--frames", "12x"},
             {"--frames", "2147483648"}, {"--frames", "99999999999999999999"},
             {"--data-dir"}, {"--size", "720"}, {"--size", "0x100"}, {"--size", "99999x100"}, {"--size", "720x-5"},
             {"--script"}, {"--assets-dir"}, {"--renderer", "opengl"}, {"--renderer"}}) {
        const auto parsed = app::ParseCommandLine(arguments);
        EXPECT_FALSE(parsed.options) << arguments.front();
        EXPECT_FALSE(parsed.error.empty());
    }
}

TEST(CommandLine, AdvertLoadsFailByOptionOrEnvironment) {
    // Parsed without arguments, so only the environment can change the answer below.
    const app::Options plain = *app::ParseCommandLine({}).options;
    for (const auto& [value, fails] : std::vector<std::pair<const char*, bool>>{{"1", true}, {"0", false}, {"", false}}) {
        // The final 1 lets each round overwrite the value left by the one before.
        setenv("VEROTILE_ADS_FAIL", value, 1);
        EXPECT_EQ(app::EveryAdvertLoadFails(plain), fails) << value;
    }
    // Clears the variable so it cannot leak into later tests of the same process, and gives the
    // last check its unset case.
    unsetenv("VEROTILE_ADS_FAIL");
    EXPECT_FALSE(app::EveryAdvertLoadFails(plain));
}

}  // namespace

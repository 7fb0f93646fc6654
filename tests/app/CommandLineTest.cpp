/*
 * Checks how command-line words turn into options, and how those options, an environment variable
 * and a remembered window decide what the app does at its start. ParseCommandLine gives back an
 * optional set of options and an error text, and a refused line is expected to fill only the
 * error. The window test writes a preferences file into the fixture's folder, resets the
 * preferences' statics and then asks for the opening place, in that order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/WindowPlace.h"
#include "shell/Preferences.h"
#include "tests/shell/GameFixture.h"

namespace {

TEST(CommandLine, ReadsEveryOption) {
    const auto parsed =
        app::ParseCommandLine({"--headless", "--data-dir", "/tmp/x", "--assets-dir", "/opt/content", "--frames", "12", "--lang", "ChineseTraditional",
                               "--dev", "--size", "720x1280", "--scene", "ui-demo", "--screenshot", "a.png",
                               "--measure-start", "home", "--renderer", "software", "--ads-fail"});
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

    // 2147483647 is the largest signed 32-bit value; the refused list below holds 2147483648, so
    // the limit is pinned from both sides.
    EXPECT_EQ(app::ParseCommandLine({"--frames", "2147483647"}).options->frames, 2147483647);

    // No --headless is passed here, so the flag can only come from --script.
    const auto scripted = app::ParseCommandLine({"--script", "run.txt"});
    ASSERT_TRUE(scripted.options);
    EXPECT_TRUE(scripted.options->headless) << "scripts run on the virtual clock";
}

TEST(CommandLine, RefusesBadInput) {
    // Each inner list is one whole command line: a value that is missing, empty, malformed or out
    // of range. In "0x100" the x separates the sides, giving a width of 0.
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
    // Parsed once, before the variable is set, so the changing answers below show that the
    // environment is read at each call and not while parsing.
    const app::Options plain = *app::ParseCommandLine({}).options;
    for (const auto& [value, fails] : std::vector<std::pair<const char*, bool>>{{"1", true}, {"0", false}, {"", false}}) {
        // The last argument, 1, lets setenv replace an existing value; with 0 the second round
        // would still see "1".
        setenv("VEROTILE_ADS_FAIL", value, 1);
        EXPECT_EQ(app::EveryAdvertLoadFails(plain), fails) << value;
    }
    // The environment belongs to the whole process, so a value left here would reach later tests.
    unsetenv("VEROTILE_ADS_FAIL");
    EXPECT_FALSE(app::EveryAdvertLoadFails(plain));
}

// A window remembered larger than --size allows (an edited preferences file) opens no
// larger than that, its shape kept; --size itself still wins.
using WindowPlaceTest = GameFixture;

TEST_F(WindowPlaceTest, ARememberedWindowIsHeldToTheLimitOfSize) {
    const struct {
        const char* window;
        app::ScreenSize size;
    } cases[] = {
        {R"(<window x="10" y="20" width="16384" height="16384"/>)", {app::kMostScreenSide, app::kMostScreenSide}},
        {R"(<window x="10" y="20" width="16384" height="4096"/>)", {app::kMostScreenSide, 2048}},
        {R"(<window x="10" y="20" width="600" height="900"/>)", {600, 900}},
    };
    for (const auto& c : cases) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before it is read.
        std::ofstream((folder_ / "preferences.xml").string()) << "<preferences>" << c.window << "</preferences>";
        shell::Preferences::ResetStatics();
        const app::OpeningPlace place = app::WindowOpeningPlace(app::Options{}, {540, 960});
        EXPECT_EQ(place.size.width, c.size.width) << c.window;
        EXPECT_EQ(place.size.height, c.size.height) << c.window;
        ASSERT_TRUE(place.position) << c.window;
        EXPECT_EQ(place.position->x, 10);
        EXPECT_EQ(place.position->width, c.size.width);
    }
    // The last case's file, 600 wide, is still in place, so 720 can only come from the option.
    app::Options sized;
    sized.size = app::ScreenSize{720, 1280};
    EXPECT_EQ(app::WindowOpeningPlace(sized, {540, 960}).size.width, 720);
}

}  // namespace

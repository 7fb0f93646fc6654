/*
 * Checks the text scripts that drive the interface: first the parser alone, then whole runs
 * against the demo scene. ParseScript yields either a list of commands or an error text that
 * starts with the script's name and line number. RunScript plays the commands on a headless runner
 * and returns 0 on success, or 1 at a failed command with the reason written to a stream. The
 * fixture's Run joins the two steps, and the scene keeps its state between runs within one test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/DemoScene.h"
#include "app/Script.h"
#include "engine/gfx/ImageCodec.h"

namespace {

TEST(Script, MalformedLinesAreReportedWithTheirLineNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"frames 2\nfly 3 4\n", "unknown command"}, {"tap 10\n", "takes 2 arguments"},
        {"\n\ndrag 1 2 3 4 0\n", "frame count"},    {"frames -1\n", "frame count"},
        {"tap ten 20\n", "not a number"},           {"key hyper\n", "unknown key"},
        {"expect-text Title\n", "NAME and a TEXT"}, {"tap-object \"Play\n", "quote"},
        {"type\n", "needs a TEXT"},                  {"resize 1920 10800\n", "whole pixels from 16 to 8192"},
        {"resize 1080.5 1920\n", "whole pixels"},  {"key-down hyper\n", "unknown key"},
    };
    const int lines[] = {2, 1, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    static_assert(std::size(lines) == std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto parsed = app::ParseScript(cases[i].first, "t.script");
        ASSERT_FALSE(parsed) << cases[i].first;
        EXPECT_TRUE(parsed.error().starts_with("t.script:" + std::to_string(lines[i]) + ": ")) << parsed.error();
        EXPECT_NE(parsed.error().find(cases[i].second), std::string::npos) << parsed.error();
    }
    // A huge word is not echoed whole.
    const auto huge = app::ParseScript("tap " + std::string(1 << 20, '9') + "x 3\n", "t.script");
    // The word is 1048576 nines and an "x", hence the 1048577 bytes that the message names instead
    // of quoting them.
    ASSERT_FALSE(huge);
    EXPECT_LT(huge.error().size(), 300u) << huge.error().substr(0, 300);
    EXPECT_NE(huge.error().find("1048577 bytes"), std::string::npos);

    const auto good = app::ParseScript(
        "\xEF\xBB\xBF# a comment\r\n  frames 3\r\nexpect-text \"Status\" \"Tap a level\"\nkey back\ndrag-object Content "
        "0 -300 10\n",
        "t.script");
    ASSERT_TRUE(good) << good.error();
    const std::vector<app::ScriptCommand>& commands = *good;
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[1].name, "Status");
    EXPECT_EQ(commands[1].text, "Tap a level");
    EXPECT_EQ(commands[2].key, engine::Key::Escape);
    EXPECT_EQ(commands[3].numbers, (std::vector<float>{0.0f, -300.0f, 10.0f}));
}

// The runner is built from the world, so the world must be declared first: members are constructed
// in that order and destroyed in reverse.
struct DemoScript : ::testing::Test {
    engine::World world;
    engine::HeadlessRunner runner{world};
    std::ostringstream errors;

    void SetUp() override {
        app::RegisterDemoScene(world);
        world.LoadSceneNow("ui-demo");
    }
    int Run(const std::string& text) {
        const auto parsed = app::ParseScript(text, "test.script");
        if (!parsed) {
            // ADD_FAILURE, unlike the ASSERT macros, may be used in a function that returns a
            // value; -1 keeps a parse error apart from the 0 and 1 expected of a run.
            ADD_FAILURE() << parsed.error();
            return -1;
        }
        return app::RunScript(*parsed, runner, "test.script", errors);
    }
};

TEST_F(DemoScript, DrivesTheDemoEndToEnd) {
    // The process id keeps test processes running side by side from writing the same picture.
    const auto shot =
        std::filesystem::temp_directory_path() / ("verotile-script-" + std::to_string(::getpid()) + ".png");
    // Two taps bring the count to 2, and the locked button leaves it there. Of "4a 2" the field
    // keeps 42, backspace leaves 4, and 7 makes 47, which reaches the status once a tap lands
    // elsewhere.
    const int code =
        Run("expect-scene ui-demo\n"
            "frames 2\n"
            "expect-text ClickCount Clicks: 0\n"
            "tap-object PlayButton\n"
            "tap-object ControlsCard/PlayButton\n"
            "expect-text ClickCount \"Clicks: 2\"\n"
            "tap-object LockedButton\n"
            "expect-text ClickCount Clicks: 2\n"
            "tap-object SoundToggle\n"
            "expect-text Status Sound on\n"
            "expect-active SoundToggle/Checkmark\n"
            "tap-object NumberField\n"
            "type \"4a 2\"\n"
            "key backspace\n"
            "type 7\n"
            "expect-text NumberField 47\n"
            "tap-object ProgressTrack\n"
            "expect-text Status Number 47\n"
            "drag-object ScrollView 0 300 60\n"
            "frames 120\n"
            "tap-object 9\n"
            "expect-text Status Picked level 9\n"
            "key escape\n"
            "expect-text Status Back pressed\n"
            "shot " +
            shot.string() +
            "\n"
            "quit\n"
            "expect-scene never-reached\n");
    // A zero also proves that quit ended the run, since the scene expectation after it would have
    // failed.
    EXPECT_EQ(code, 0) << errors.str();
    EXPECT_GT(world.Find("Content")->rect().anchoredPosition.y, 100.0f) << "the drag scrolled the list up";
    const auto decoded = engine::LoadImageFile(shot.string());
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ((*decoded)->width(), 1080);
    std::filesystem::remove(shot);
}

TEST_F(DemoScript, TapIfTapsOnlyWhatIsThere) {
    EXPECT_EQ(Run("frames 1\ntap-if NoSuchButton\nexpect-text ClickCount Clicks: 0\n"
                  "tap-if PlayButton\nexpect-text ClickCount \"Clicks: 1\"\n"),
              0)
        << errors.str();
}

TEST_F(DemoScript, AFailedExpectationStopsWithItsLineAndReason) {
    // The failing line is 3 because the blank second line counts.
    EXPECT_EQ(Run("frames 1\n\nexpect-text ClickCount Clicks: 5\ntap-object PlayButton\n"), 1);
    EXPECT_EQ(errors.str(), "test.script:3: expected text \"Clicks: 5\", found \"Clicks: 0\"\n");
    // Messages are appended to the stream, so it is emptied before each further run to let the
    // next exact comparison hold.
    errors.str("");
    EXPECT_EQ(Run("tap-object NoSuchButton\n"), 1);
    EXPECT_EQ(errors.str(), "test.script:1: no active object matches \"NoSuchButton\"\n");
    errors.str("");
    world.Find("Badge")->SetActive(false);
    EXPECT_EQ(Run("expect-inactive Badge\nexpect-active Badge\n"), 1);
    EXPECT_EQ(errors.str(), "test.script:2: \"Badge\" is inactive\n");
    errors.str("");
    EXPECT_EQ(Run("type 5\n"), 1);
    EXPECT_EQ(errors.str(), "test.script:1: no text field has the focus; tap one first\n");
    errors.str("");
    EXPECT_EQ(Run("expect-scene home\n"), 1);
    EXPECT_EQ(errors.str(), "test.script:1: expected scene \"home\", the scene is \"ui-demo\"\n");
}

}  // namespace

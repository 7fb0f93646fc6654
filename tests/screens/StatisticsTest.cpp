/*
 * Checks the statistics panel and its export through the running game: solves go into the solves
 * file, home is opened, the panel is opened over it, and its objects are then read by path. The
 * fixture starts the game, and its Open() returns the panel's controller, whose handlers the tests
 * call directly. The platform object records toasts and calls and hands over a picked folder,
 * which is how the outcome of an export is observed. The last test stands outside the fixture with
 * a session of its own, and leaves pictures for a person to look at.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../shell/GameTestSupport.h"
#include "GameSceneFixture.h"
#include "HomeSession.h"
#include "../shell/SolveFixtures.h"
#include "engine/ui/Text.h"
#include "screens/home/StatisticsController.h"
#include "shell/SolveLog.h"

namespace {

class StatisticsTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a game
        // that never became ready.
        ASSERT_TRUE(StartReady());
    }

    // Goes through home each time, then gives the panel two frames before anything is read from
    // it. Solves must be added before this call to be in the list it shows. The checks are EXPECT
    // because GoogleTest's ASSERT forms only compile in functions that return void.
    StatisticsController& Open() {
        EXPECT_NE(OpenHome(*runner_, {}), nullptr);
        auto found = world_->FindComponents<StatisticsController>();
        EXPECT_EQ(found.size(), 1u);
        found.front()->Open();
        runner_->RunFrames(2);
        return *found.front();
    }
    // Takes a path below StatisticsPanel/Panel/. A missing object, or one without a Text, gives a
    // marker holding the path, so a wrong path fails the comparison by name instead of
    // dereferencing null.
    std::string TextOf(const std::string& path) const {
        engine::GameObject* object = runner_->Find("StatisticsPanel/Panel/" + path);
        auto* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text : "(missing " + path + ")";
    }
    // Times are in tenths of a second: 280 is 28.0 s and shows as 00:28.0.
    static void Add(int size, std::int64_t tenths, int moves, int hints = 0) {
        shell::AppendSolve(Solve(size, tenths, moves, hints));
    }
};

// Only the sizes that have solves get a card; the bests leave the hinted 25.5 s and its 9
// moves out, the mean of the last five counts it: (35.0 + 28.0 + 33.3) / 3 = 32.1 s.
TEST_F(StatisticsTest, EachSizeWithSolvesShowsItsFigures) {
    // In playing order. The last five are 25.5, 40.0, 35.0, 28.0 and 33.3 s; without the fastest
    // and the slowest of them the three in the comment above remain. The first solve, 30.0 s, is
    // already too old for this mean.
    const struct {
        std::int64_t tenths;
        int moves;
        int hints;
    } threes[] = {{300, 20, 0}, {255, 9, 2}, {400, 25, 0}, {350, 22, 0}, {280, 18, 0}, {333, 21, 0}};
    for (const auto& solve : threes) Add(3, solve.tenths, solve.moves, solve.hints);
    // The only solve of its size and a hinted one, so the card has a count but no best.
    Add(5, 6543, 140, 1);

    StatisticsController& statistics = Open();
    EXPECT_TRUE(statistics.mPanel->activeSelf());
    EXPECT_FALSE(statistics.mEmpty->activeSelf());
    const std::string three = "ScrollView_0/Content/Card3x3/";
    EXPECT_EQ(TextOf(three + "Size"), "3x3");
    EXPECT_EQ(TextOf(three + "Solves"), "Solves: 6");
    EXPECT_EQ(TextOf(three + "Figure0/Value"), "00:28.0");
    EXPECT_EQ(TextOf(three + "Figure1/Value"), "18");
    EXPECT_EQ(TextOf(three + "Figure2/Value"), "00:32.1");
    // A dash stands where a figure has no value, as this one has none after these six solves.
    EXPECT_EQ(TextOf(three + "Figure3/Value"), "\xe2\x80\x93");
    EXPECT_EQ(TextOf(three + "ChartCaption"), "Last 6 times");
    // One child for each solve, the hinted one included.
    EXPECT_EQ(runner_->Find("StatisticsPanel/Panel/" + three + "Chart")->childCount(), 6u);

    const std::string five = "ScrollView_0/Content/Card5x5/";
    EXPECT_EQ(TextOf(five + "Solves"), "Solves: 1");
    EXPECT_EQ(TextOf(five + "Figure0/Value"), "\xe2\x80\x93") << "a hinted solve is no best";
    EXPECT_EQ(runner_->Find("StatisticsPanel/Panel/ScrollView_0/Content/Card4x4"), nullptr);

    // Opened again after another solve: one list, brought up to date.
    statistics.Close();
    Add(4, 500, 30);
    // Calls the controller itself, not the fixture's Open(), which would go through home again:
    // this is a second opening of the same panel. Exactly three children, for 3x3, 4x4 and 5x5,
    // show that the earlier cards were not left beside new ones.
    statistics.Open();
    runner_->RunFrames(2);
    EXPECT_EQ(runner_->Find("StatisticsPanel/Panel/ScrollView_0/Content")->childCount(), 3u);
    EXPECT_EQ(TextOf("ScrollView_0/Content/Card4x4/Figure0/Value"), "00:50.0");
}

TEST_F(StatisticsTest, WithoutSolvesThePanelSaysSoAndTheBackKeyClosesIt) {
    StatisticsController& statistics = Open();
    EXPECT_TRUE(statistics.mEmpty->activeSelf());
    EXPECT_FALSE(statistics.mView->activeSelf());
    runner_->PressKey(engine::Key::Escape);
    EXPECT_FALSE(statistics.mPanel->activeSelf());
    EXPECT_FALSE(platform_->quitRequested) << "the back key closed the panel, not the game";
}

// Into the folder the dialog picks; where there is no dialog, into the data folder; a
// cancelled dialog writes nothing.
TEST_F(StatisticsTest, ExportWritesBothFilesWhereThePlayerPicksAndSaysWhere) {
    // Made in advance, because an export into a folder that does not exist fails, as the next test
    // shows.
    const std::string picked = (folder_ / "picked").string();
    std::filesystem::create_directories(picked);
    const struct {
        const char* name;
        bool dialog;
        std::optional<std::string> answer;  // none: cancelled
        std::string written;                // empty: nowhere
    } cases[] = {
        {"no dialog", false, std::nullopt, folder_.string()},
        {"a folder picked", true, picked, picked},
        {"the dialog cancelled", true, std::nullopt, ""},
    };
    Add(3, 300, 20);
    StatisticsController& statistics = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are cleared before each case. Otherwise the files that the first case
        // leaves in the data folder would fail the second, which expects them only in the picked
        // one.
        for (const std::string& folder : {folder_.string(), picked}) {
            std::filesystem::remove(folder + "/verotile-solves.csv");
            std::filesystem::remove(folder + "/verotile-solves.json");
        }
        platform_->toasts.clear();
        platform_->folderPickerAvailable = c.dialog;
        // Without a dialog no frame runs between this call and the checks below, so the files and
        // the toast must be there when it returns.
        statistics.OnExportButtonClicked();
        if (c.dialog) {
            EXPECT_EQ(platform_->calls.back(), "PickFolder Choose a folder for the statistics");
            runner_->RunFrames(2);
            EXPECT_TRUE(platform_->toasts.empty()) << "nothing is written while the dialog is open";
            // A cancelled dialog is played by delivering nothing at all; the frames after it show
            // that no file or toast turns up later.
            if (c.answer) platform_->DeliverPickedFolder(*c.answer);
            runner_->RunFrames(2);
        }
        for (const std::string& folder : {folder_.string(), picked}) {
            // An empty c.written equals neither folder, so for the cancelled case both are
            // expected to hold no files.
            const bool expected = folder == c.written;
            EXPECT_EQ(std::filesystem::exists(folder + "/verotile-solves.csv"), expected) << folder;
            EXPECT_EQ(std::filesystem::exists(folder + "/verotile-solves.json"), expected) << folder;
        }
        if (c.written.empty()) {
            EXPECT_TRUE(platform_->toasts.empty());
        } else {
            ASSERT_EQ(platform_->toasts.size(), 1u);
            EXPECT_NE(platform_->toasts.back().text.find(c.written), std::string::npos) << platform_->toasts.back().text;
        }
    }
}

TEST_F(StatisticsTest, AnExportThatCannotBeWrittenSaysSo) {
    platform_->folderPickerAvailable = true;
    StatisticsController& statistics = Open();
    statistics.OnExportButtonClicked();
    // This folder is never created, so the answer arrives but the files cannot be written into it.
    platform_->DeliverPickedFolder((folder_ / "gone").string());
    runner_->RunFrames(2);
    ASSERT_EQ(platform_->toasts.size(), 1u);
    EXPECT_EQ(platform_->toasts.back().text, "The statistics could not be saved.");
}

// A solves file that stands but cannot be read is not "no solves": the panel and the
// export say so, and nothing is exported in its place.
TEST_F(StatisticsTest, SolvesThatCannotBeReadAreSaidSoAndNothingIsExported) {
    const std::string solves = DataFile("solves.csv");
    // Each make() puts something unreadable at the path of the solves file. The pipe is there
    // because an ordinary blocking open for reading would wait for a writer and hang the game.
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(solves); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(solves.c_str(), 0644), 0); }},
        {"larger than any file of the game",
         [&] {
             // resize_file needs an existing file, so a solve is written first; the file is then
             // stretched to one byte over the limit.
             Add(3, 300, 20);
             std::filesystem::resize_file(solves, engine::kMaxWholeFileBytes + 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left a folder, a pipe or a file here; remove_all takes away
        // each of them.
        std::filesystem::remove_all(solves);
        c.make();
        StatisticsController& statistics = Open();
        EXPECT_TRUE(statistics.mEmpty->activeSelf());
        EXPECT_FALSE(statistics.mView->activeSelf());
        EXPECT_EQ(TextOf("EmptyText"),
                  "Your solves cannot be read: solves.csv in the data folder is too large, not a file, or may not be "
                  "read.");
        // The refusal has to come before the choice between dialog and data folder: either way
        // there is one toast, no platform call and no file.
        for (const bool dialog : {false, true}) {
            platform_->toasts.clear();
            platform_->calls.clear();
            platform_->folderPickerAvailable = dialog;
            statistics.OnExportButtonClicked();
            runner_->RunFrames(2);
            EXPECT_TRUE(platform_->calls.empty()) << "no folder is asked for";
            ASSERT_EQ(platform_->toasts.size(), 1u);
            EXPECT_EQ(platform_->toasts.back().text, "Your solves cannot be read, so nothing was exported.");
            EXPECT_FALSE(std::filesystem::exists(DataFile("verotile-solves.csv")));
            EXPECT_FALSE(std::filesystem::exists(DataFile("verotile-solves.json")));
        }
        statistics.Close();
    }
    // Readable again: the panel has its words back.
    std::filesystem::remove_all(solves);
    // A solves file that is missing counts as no solves yet, unlike one that stands but cannot be
    // read. The text must therefore change back from the error.
    StatisticsController& statistics = Open();
    EXPECT_EQ(TextOf("EmptyText"), "No solves yet. Finish a level and your times show here.");
    statistics.Close();
}

// Screenshots to look at, left in statistics-shots/ under the working folder: the panel
// over 60 seeded solves in English and in simplified Chinese, and scrolled to its end.
TEST(StatisticsShots, SixtySolvesInEnglishAndChinese) {
    // Of this process: other builds on the machine run the same test.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("verotile-statistics-shots-" + std::to_string(::getpid()));
    for (const std::string language : {"English", "ChineseSimplified"}) {
        // Lives for one round of the loop, so the first language's session is gone before the
        // second one starts.
        HomeSession session(data, {1080.0f, 1920.0f}, language);
        ASSERT_TRUE(session.ready());
        SeedSolves(60);
        ASSERT_NE(session.OpenHome({}), nullptr);
        engine::HeadlessRunner& runner = session.runner();
        auto found = runner.world().FindComponents<StatisticsController>();
        ASSERT_EQ(found.size(), 1u);
        found.front()->Open();
        runner.RunFrames(2);
        std::filesystem::create_directories("statistics-shots");
        ASSERT_TRUE(runner.SaveScreenshot("statistics-shots/statistics-" + language + ".png"));
        engine::GameObject* view = found.front()->mView.get();
        const engine::Vector2 centre = runner.CenterOnCanvas(*view);
        // The drag is far longer than needed to leave the centre of the 1920-high screen, and 90
        // frames, 1.5 s, then pass before the picture of the list's end.
        runner.Drag(centre, centre + engine::Vector2{0.0f, 1400.0f}, 20);
        runner.RunFrames(90);
        ASSERT_TRUE(runner.SaveScreenshot("statistics-shots/statistics-" + language + "-end.png"));
    }
    // No fixture cleans up after this test, so it puts back the data folder and the game's statics
    // itself, or later tests in the same process would inherit them.
    engine::DataFolder::ClearOverride();
    Game::ResetStatics();
    std::filesystem::remove_all(data);
}

}  // namespace

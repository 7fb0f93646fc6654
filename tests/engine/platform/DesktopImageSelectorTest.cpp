/*
 * Plays the desktop's part for the selector: a small shell script named zenity is put on PATH and
 * answers as a test tells it to. The fixture holds a scratch folder and the old PATH, and gathers
 * the selector's reports in Picks, which a test can wait on because a dialog answers from a worker
 * thread. Tests that open a dialog let go of the selector before they read the lists, since that
 * joins the worker. The last test needs no fixture and checks process starting by itself.
 */
#include "engine/platform/DesktopImageSelector.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "engine/platform/Process.h"

namespace {

namespace fs = std::filesystem;

// Collects reports that may arrive on a worker thread.
struct Picks {
    // Add and WaitForPaths lock it. The dialog tests read paths without it, which holds only
    // because the worker has been joined by then.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> paths;
    std::vector<std::string> notices;

    void Add(const std::string& path) {
        std::lock_guard lock(mutex);
        paths.push_back(path);
        changed.notify_all();
    }
    bool WaitForPaths(std::size_t count) {
        std::unique_lock lock(mutex);
        // The condition is tested before sleeping too, so a report that came before the wait is
        // not missed. After 10 seconds without enough reports the result is false, so a lost
        // report fails the test instead of hanging it.
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return paths.size() >= count; });
    }
};

struct SelectorFixture : ::testing::Test {
    // The process id keeps test programs running side by side out of each other's folder. Tests
    // within one process share the name, so each must leave it empty.
    fs::path folder = fs::temp_directory_path() / ("verotile-selector-" + std::to_string(::getpid()));
    // getenv returns null for an unset variable, which a std::string must not be built from.
    std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    Picks picks;

    void SetUp() override { fs::create_directories(folder / "bin"); }
    void TearDown() override {
        ::setenv("PATH", savedPath.c_str(), 1);
        fs::remove_all(folder);
    }
    // A stand-in dialog program that "picks" the given answer.
    void InstallDialog(const std::string& answer, int exitCode) {
        const fs::path script = folder / "bin" / "zenity";
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete before it can be run. The answer stands in single quotes and must not contain
        // one.
        std::ofstream(script) << "#!/bin/sh\necho '" << answer << "'\nexit " << exitCode << "\n";
        ::chmod(script.c_str(), 0755);
        ::setenv("PATH", (folder / "bin").string().append(":/usr/bin:/bin").c_str(), 1);
    }
    std::unique_ptr<engine::DesktopImageSelector> MakeSelector() {
        // Both callbacks hold the fixture's address, so a selector must be gone before the fixture
        // is.
        auto selector = std::make_unique<engine::DesktopImageSelector>(
            (folder / "captures").string(), [this](const std::string& text) { picks.notices.push_back(text); });
        selector->SetListener([this](const std::string& path) { picks.Add(path); });
        return selector;
    }
};

TEST_F(SelectorFixture, GalleryDialogReportsThePickedFileOnce) {
    InstallDialog("/pictures/Holiday.JPG", 0);
    {
        auto selector = MakeSelector();
        selector->PickFromGallery();
        ASSERT_TRUE(picks.WaitForPaths(1));
    }  // the selector joins its worker
    // Comparing the whole list after the join also catches a second report, which WaitForPaths(1)
    // would let through.
    EXPECT_EQ(picks.paths, std::vector<std::string>{"/pictures/Holiday.JPG"});
}

TEST_F(SelectorFixture, CancelledOrForeignPicksReportNothing) {
    // A plain cancel, a file that is no picture, and a good picture path from a dialog that
    // failed: the exit code counts even when there is an answer.
    for (const auto& [answer, exitCode] : std::vector<std::pair<std::string, int>>{
             {"", 1}, {"/pictures/notes.txt", 0}, {"/pictures/a.png", 1}}) {
        InstallDialog(answer, exitCode);
        auto selector = MakeSelector();
        selector->PickFromGallery();
        // Joins the worker, so an empty list means nothing was reported rather than nothing yet.
        selector.reset();
        EXPECT_TRUE(picks.paths.empty()) << answer;
    }
}

// The folder dialog reports to its own listener, never to the picture listener, and a
// title that reads like an option stays part of the title.
TEST_F(SelectorFixture, FolderDialogReportsThePickedFolder) {
    InstallDialog("/home/me/Exports", 0);
    const fs::path script = folder / "bin" / "zenity";
    // Replaces the script's text but keeps the file and its executable bit from InstallDialog.
    // This one also writes each argument it gets on a line of its own.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << (folder / "args").string()
                          << "'\necho /home/me/Exports\n";
    Picks folders;
    {
        auto selector = MakeSelector();
        ASSERT_TRUE(selector->PickFolder("--save here", [&](const std::string& path) { folders.Add(path); }));
        ASSERT_TRUE(folders.WaitForPaths(1));
    }
    EXPECT_EQ(folders.paths, std::vector<std::string>{"/home/me/Exports"});
    EXPECT_TRUE(picks.paths.empty());
    std::ifstream args(folder / "args");
    const std::string seen{std::istreambuf_iterator<char>(args), {}};
    // The title must arrive as one argument; split at its space or passed separately, it would
    // show as an extra line.
    EXPECT_EQ(seen, "--file-selection\n--directory\n--title=--save here\n");

    InstallDialog("", 1);
    auto selector = MakeSelector();
    ASSERT_TRUE(selector->PickFolder("t", [&](const std::string& path) { folders.Add(path); }));
    selector.reset();
    EXPECT_EQ(folders.paths.size(), 1u) << "a cancelled dialog reports nothing";

    ::setenv("PATH", (folder / "bin-none").c_str(), 1);
    EXPECT_FALSE(MakeSelector()->PickFolder("t", [&](const std::string& path) { folders.Add(path); }));
}

TEST_F(SelectorFixture, DroppedFilesAndMissingTools) {
    ::setenv("PATH", (folder / "bin").c_str(), 1);  // no dialog, no camera tool
    auto selector = MakeSelector();
    selector->OnFileDropped("/pictures/cat.png");
    selector->OnFileDropped("/pictures/readme.md");
    selector->OnFileDropped("/pictures/dog.jpeg");
    // Read with no waiting: a drop reports before OnFileDropped returns. The .md file is left out,
    // and the order of the drops is kept.
    EXPECT_EQ(picks.paths, (std::vector<std::string>{"/pictures/cat.png", "/pictures/dog.jpeg"}));
    selector->PickFromGallery();
    selector->PickFromCapture();
    EXPECT_EQ(picks.notices, (std::vector<std::string>{"No file dialog is available. Drop a picture on the window instead.",
                                                       "No camera is available."}));
}

// Only the selector's own captures are the game's to remove; a picked or dropped file is the player's.
TEST_F(SelectorFixture, OnlyItsOwnCapturesAreTemporary) {
    const auto selector = MakeSelector();
    const std::string captures = (folder / "captures").string();
    // A capture is a file named like one directly in the captures folder. The path is judged by
    // where it leads: "/./" changes nothing, while "/../" leaves the folder. None of these files
    // exists, so the answer comes from the path alone.
    const struct {
        std::string path;
        bool temporary;
    } cases[] = {
        {captures + "/capture-1767225600000.jpg", true},
        {captures + "/./capture-1.jpg", true},
        {captures + "/photo.jpg", false},
        {captures + "/sub/capture-1.jpg", false},
        {captures + "/../capture-1.jpg", false},
        {"/pictures/capture-1.jpg", false},
    };
    for (const auto& c : cases) EXPECT_EQ(selector->IsCapture(c.path), c.temporary) << c.path;
}

TEST(Process, RunsWithoutAShell) {
    // The text reaches echo as a single argument. A shell would have put in the home folder and
    // taken the semicolon as the start of a second command.
    const auto echoed = engine::RunProcess({"echo", "$HOME; rm -rf /"});
    EXPECT_EQ(echoed.exitCode, 0);
    EXPECT_EQ(echoed.output, "$HOME; rm -rf /\n");
    EXPECT_EQ(engine::RunProcess({"false"}).exitCode, 1);
    EXPECT_EQ(engine::RunProcess({"no-such-program-here"}).exitCode, -1);  // could not be started
    EXPECT_TRUE(engine::IsProgramAvailable("sh"));
    EXPECT_FALSE(engine::IsProgramAvailable("no-such-program-here"));
}

}  // namespace

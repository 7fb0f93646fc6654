/*
 * Runs the solver's command line tool inside the test process and checks its exit status and both
 * output streams. RunTool stands in for the shell: it hands over arguments and returns what was
 * written. The statuses form a contract across the tests: 0 for a finished run, 1 for a replay
 * that can't be read or is refused, 2 for bad arguments. Hints on given boards are compared in
 * full, while reports over seeds are searched for rows, because they hold measured times. Replay
 * tests write their input through ReplayFile, which clears it away again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solver/ThreeTable.h"
#include "tools/verotile-solve/SolveRun.h"
#include "tools/verotile-solve/SolveTool.h"

namespace {

struct ToolRun {
    int status = 0;
    std::string out, err;
};

// The arguments are views, so their strings must live until the call returns. A temporary such as
// file.path() inside the call does, and the result owns its text.
ToolRun RunTool(std::vector<std::string_view> args) {
    std::ostringstream out, err;
    const int status = tools::RunSolveTool(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(SolveTool, BadArgumentsExitWithTwoAndSayWhy) {
    struct Case {
        std::vector<std::string_view> args;
        std::string message;
    };
    // Both ends of the size range are tried, 2 below it and 3..10 reaching above it. A lone number
    // is a valid range, so "--seeds 1" passes and the complaint is about the size. The board cases
    // go from unreadable text through a repeated block to a wrong number of cells.
    const Case cases[] = {
        {{}, "--size and --seeds are both needed"},
        {{"--size", "4"}, "--size and --seeds are both needed"},
        {{"--size", "2", "--seeds", "1..3"}, "--size must lie in 3..9"},
        {{"--size", "3..10", "--seeds", "1"}, "--size must lie in 3..9"},
        {{"--size", "5", "--seeds", "9..1"}, "--seeds wants A or A..B with A <= B, got \"9..1\""},
        {{"--size", "5x", "--seeds", "1"}, "--size wants A or A..B with A <= B, got \"5x\""},
        {{"--seeds"}, "--seeds needs a value"},
        {{"--frobnicate"}, "unknown argument \"--frobnicate\""},
        {{"--strategy", "fast", "--size", "3", "--seeds", "1"},
         "--strategy wants smart, precise, columns or fewest, got \"fast\""},
        {{"--strategy"}, "--strategy needs a value"},
        {{"--think", "-5"}, "--think wants milliseconds, 0 or more, got \"-5\""},
        {{"--play"}, "--play goes with --board"},
        {{"--board", "0,1,2,3,4,5,6,7,8", "--size", "3"}, "--board goes without --size, --seeds and --compare"},
        {{"--board", "0,1,,2"}, "--board wants home indices separated by commas, got \"0,1,,2\""},
        {{"--board", "0,1,2,3,4,5,6,7,7"}, "--board is not a board: cell 8 repeats 7"},
        {{"--board", "0,1,2,3"}, "--board is not a board: 4 cells is not a square board of 3x3 to 9x9"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(c.args);
        SCOPED_TRACE(c.message);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // Just the first line is compared, which leaves the tool free to print more help after it.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "verotile-solve: " + c.message);
    }
}

TEST(SolveTool, HelpGoesToStandardOutput) {
    const ToolRun run = RunTool({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, 22), "usage: verotile-solve ");
}

// Cells 1, 5 and 8 are out of place, hence the count of 3. Without --play the run ends after one
// hint and prints no board.
TEST(SolveTool, OneHintOnAGivenBoard) {
    const ToolRun run = RunTool({"--board", "0,8,2,3,4,1,6,7,5"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "disordered block count: 3\n"
              "list_of_column_chain[k][0] 4 target_block_index 5\n"
              "another_disordered_block_row 2\n"
              "[2,2]: (0, 2),; [3,2]: (0, 1),(-1, 0),(0, -2),; \n"
              "solution: [2,2]: (0, 2),; [3,2]: (0, 1),(-1, 0),(0, -2),; \n");
}

// Rows 1 and 3 are each rotated, so six cells are out of place and each hint settles one row. The
// offset (2, 0) moves a row two cells to the right with wrap-around: 2,0,1 becomes 0,1,2. Every
// hint prints its log, its solution and the board after it.
TEST(SolveTool, PlayGoesOnUntilWhole) {
    const ToolRun run = RunTool({"--board", "2,0,1,3,4,5,8,6,7", "--play"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "disordered block count: 6\n"
              "solution: [1,1]: (2, 0),; \n"
              "board: 0,1,2,3,4,5,8,6,7\n"
              "disordered block count: 3\n"
              "solution: [1,3]: (2, 0),; \n"
              "board: 0,1,2,3,4,5,6,7,8\n"
              "whole after 2 hints and 2 moves\n");
}

TEST(SolveTool, OneHintOfAnotherStrategy) {
    const ToolRun precise = RunTool({"--strategy", "precise", "--board", "0,1,2,5,3,4,6,7,8"});
    EXPECT_EQ(precise.status, 0);
    EXPECT_EQ(precise.out, "3, 4, 5, \nsolution: [1,2]: (-1, 0),; \n");
    // The board is already whole, and this strategy answers with a logged error and no solution
    // line. The status is still 0, since the arguments were good and the tool did its work.
    const ToolRun columns = RunTool({"--board", "0,1,2,3,4,5,6,7,8", "--strategy", "columns"});
    EXPECT_EQ(columns.status, 0);
    EXPECT_EQ(columns.out,
              "col 1 len of chain: 2\ncol 2 len of chain: 2\nerror: error! cannot be solved...\n");
}

TEST(SolveTool, SeedsAreReportedPerSizeForEachStrategy) {
    for (std::string_view strategy : {"smart", "precise", "columns"}) {
        const ToolRun run = RunTool({"--size", "3..4", "--seeds", "1..20", "--strategy", strategy});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "strategy: " + std::string(strategy));
        // The leading newline ties the match to the start of a table row. The third column equals
        // the number of seeds, 20 for 1..20.
        EXPECT_NE(run.out.find("\n| 3 | 1..20 | 20 | "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\n| 4 | 1..20 | 20 | "), std::string::npos) << run.out;
    }
}

// Both strategies over the same boards, then the side-by-side table; on 3x3 the fewest
// moves are the table's distances.
TEST(SolveTool, CompareSolvesTheSameBoardsBothWays) {
    const ToolRun run = RunTool({"--strategy", "fewest", "--compare", "smart", "--size", "3", "--seeds", "1..50"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\ncompared with: smart\n"), std::string::npos) << run.out;
    int sum = 0, most = 0;
    for (int seed = 1; seed <= 50; ++seed) {
        // The expected figures come from the distance table over the same seeds, not from fixed
        // numbers, so they follow the shuffle if it changes.
        const int d = solver::ThreeTable::Get().Distance(tools::ShuffledBoard(3, seed));
        sum += d;
        most = std::max(most, d);
    }
    // No shortest solution of 3x3 is longer than the nine-move shuffle.
    char row[64];
    // The average has two decimals and the maximum is whole, as in the report. The columns after
    // these are left out of the match.
    std::snprintf(row, sizeof row, "\n| 3 | 1..50 | 50 | %.2f | %d | 0.0 %% | ", sum / 50.0, most);
    EXPECT_NE(run.out.find(row), std::string::npos) << row << "\n" << run.out;
    // A strategy name is checked for --compare as well, with the status of a bad argument.
    EXPECT_EQ(RunTool({"--compare", "quick", "--size", "3", "--seeds", "1"}).status, 2);
}

// The plan's time, the first press's wait and the later hints are columns of their own: a
// fewest plan made ahead while the player thinks longer than it takes leaves the press no wait.
TEST(SolveTool, TheFirstPressWaitsOnlyForWhatThePlanAheadHasNotDone) {
    // A minute of thinking is far more than planning a 3x3 board should take, so the wait at the
    // first press must come out as zero.
    const ToolRun run = RunTool({"--strategy", "fewest", "--size", "3", "--seeds", "1..5", "--think", "60000"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("| not finished | ms to plan | ms first-press wait, most | µs per later hint |\n"),
              std::string::npos)
        << run.out;
    const std::size_t at = run.out.find("\n| 3 | 1..5 |");
    ASSERT_NE(at, std::string::npos) << run.out;
    std::vector<std::string> cells;
    // Takes the row without its newlines: it starts after the one matched and ends before the
    // next.
    std::istringstream row(run.out.substr(at + 1, run.out.find('\n', at + 1) - at - 1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
    // The row opens with a bar, so cell 0 is empty, and the closing bar adds no cell: 13 cells are
    // 12 columns. Counted from the end, 12 is the later hints, 11 the first-press wait and 10 the
    // planning time.
    ASSERT_EQ(cells.size(), 13u) << run.out;
    EXPECT_EQ(cells[11], " 0.000 ");
}

}  // namespace

namespace {

// A replay file in a fresh folder, removed with it.
class ReplayFile {
public:
    // The process id separates runs and the counter separates files within one run, so a folder is
    // never shared by two objects.
    explicit ReplayFile(const std::string& text)
        : folder_(std::filesystem::temp_directory_path() /
                  ("verotile-replay-" + std::to_string(::getpid()) + "-" + std::to_string(next_++))) {
        std::filesystem::create_directories(folder_);
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the tool opens it.
        std::ofstream(path()) << text;
    }
    ~ReplayFile() { std::filesystem::remove_all(folder_); }
    std::string path() const { return (folder_ / "game.replay").string(); }

private:
    static inline int next_ = 0;
    std::filesystem::path folder_;
};

// Times are tenths of a second, 15 and 31. Row 0 goes from 2 0 1 by -2 to 1 2 0, then by 1 to 0 1
// 2, which is whole.
const std::string kGame =
    "verotile-replay 1\nmode campaign\npicture picture-7\nsize 3\nboard 2 0 1 3 4 5 6 7 8\n"
    "moves 2\n15 row 0 -2\n31 row 0 1\nend\n";

TEST(SolveTool, AReplayIsPrintedAndItsMovesMakeThePictureWhole) {
    const ReplayFile file(kGame);
    const ToolRun run = RunTool({"--replay", file.path()});
    EXPECT_EQ(run.status, 0) << run.err;
    // Rows are counted from 0 in the file and from 1 in the printout. The time of the last move is
    // also the time of the game.
    EXPECT_EQ(run.out, file.path() + ": campaign 3x3, picture-7, 2 moves in 00:03.1\n"
                                     "1\t00:01.5\trow 1 by -2\n2\t00:03.1\trow 1 by 1\n"
                                     "the moves make the picture whole\n");
}

TEST(SolveTool, ADamagedReplayIsRefusedWithTheReason) {
    // The three texts fail at different stages: a missing end line, a foreign file, and a
    // well-formed replay whose last move goes the wrong way, turning 1 2 0 into 2 0 1. The
    // replaced text is 10 characters long.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {kGame.substr(0, kGame.size() - 4), "\"end\" expected"},
        {"GIF89a", "not a replay"},
        {std::string(kGame).replace(kGame.find("31 row 0 1"), 10, "31 row 0 -1"),
         "after its 2 moves the picture is not whole"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const ReplayFile file(c.text);
        const ToolRun run = RunTool({"--replay", file.path()});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(file.path() + " is refused: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
    // A file that can't be opened counts as a failed replay, while a missing value is a bad
    // argument.
    EXPECT_EQ(RunTool({"--replay", "/nonexistent/game.replay"}).status, 1);
    EXPECT_EQ(RunTool({"--replay"}).status, 2);
}

}  // namespace

/*
 * Reads the command line into a few options and then runs one of three jobs: solving a board given
 * as a list, checking a replay file, or running a strategy over a range of sizes and seeds,
 * optionally beside a second one. RunSolveTool parses everything before it solves, except that
 * help and a replay are handled as soon as they are met. Results go to out and complaints to err.
 * The exit status is the only other result, so the helpers return it and RunSolveTool passes it
 * on.
 */
#include "tools/verotile-solve/SolveTool.h"

#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Replay.h"
#include "core/TimeString.h"
#include "engine/base/ParseNumber.h"
#include "tools/verotile-solve/SolveRun.h"

namespace tools {

namespace {

constexpr char kUsage[] =
    "usage: verotile-solve [--strategy S] [--compare S] [--board-only] [--think MS] --size N|A..B --seeds A..B\n"
    "       verotile-solve [--strategy S] --board LIST [--play]\n"
    "       verotile-solve --replay FILE\n"
    "       S: smart, precise, columns or fewest\n"
    "       --board-only: fewest plans from each shuffled board alone, without the shuffle\n"
    "       that the game remembers (a --board is always alone)\n"
    "       --think: the player's milliseconds of thought before the first press (1000); a\n"
    "       fewest plan, made from the board shown, makes the press wait only for the rest\n"
    "       --replay: prints a solve's replay and checks that its moves make the picture whole\n";

// Both ends are included. ParseRange only hands one out with first <= last, so loops over it run
// at least once.
struct Range {
    int first = 0, last = 0;
};

// "A..B" or a single "A".
std::optional<Range> ParseRange(std::string_view text) {
    // Without dots, substr(0, npos) is the whole text and last copies first, so "5" gives 5..5. In
    // "3..5" the dots are at 1, so last is read from position 3.
    const std::size_t dots = text.find("..");
    const auto first = engine::ParseInt<int>(text.substr(0, dots)).optional();
    const auto last =
        dots == std::string_view::npos ? first : engine::ParseInt<int>(text.substr(dots + 2)).optional();
    if (!first || !last || *last < *first) return std::nullopt;
    return Range{*first, *last};
}

// One bad item refuses the whole list.
std::optional<std::vector<int>> ParseList(std::string_view text) {
    std::vector<int> cells;
    for (;;) {
        // With no comma left, substr takes all the rest and the loop ends after that item. For "2,
        // 0" the first pass stores 2 and leaves " 0", whose space is trimmed before parsing.
        const std::size_t comma = text.find(',');
        const auto value = engine::ParseInt<int>(engine::TrimSpace(text.substr(0, comma)));
        if (!value) return std::nullopt;
        cells.push_back(*value);
        if (comma == std::string_view::npos) return cells;
        text.remove_prefix(comma + 1);
    }
}

// For bad arguments only: it adds the usage text and gives status 2. RunReplay reports a bad file
// itself, with status 1 and no usage.
int Fail(std::ostream& err, const std::string& why) {
    err << "verotile-solve: " << why << "\n" << kUsage;
    return 2;
}

int RunBoard(const HintSource& strategy, std::string_view list, bool play, std::ostream& out,
             std::ostream& err) {
    const auto cells = ParseList(list);
    if (!cells)
        return Fail(err, "--board wants home indices separated by commas, got \"" + std::string(list) + "\"");
    auto board = core::Board::FromList(*cells);
    if (!board) return Fail(err, "--board is not a board: " + board.error());
    if (!play) {
        const solver::Hint hint = strategy(*board, {});
        PrintHint(out, hint);
        // A board that is already whole counts as success even if the hint holds no solution.
        return hint.solution || board->IsWhole() ? 0 : 1;
    }
    const PlayResult played = PlayHints(strategy, *board, &out);
    out << (played.whole ? "whole after " : "not finished after ") << played.hints << " hints and "
        << played.moves << " moves" << (played.whole ? "" : ": " + played.reason) << "\n";
    return played.whole ? 0 : 1;
}

// Rows and columns counted from 1, rows from the bottom, as the edge labels show them.
int RunReplay(const std::string& path, std::ostream& out, std::ostream& err) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        err << "verotile-solve: cannot read " << path << "\n";
        return 1;
    }
    // One byte past the largest replay is enough to refuse a larger file.
    std::string text(core::Replay::kLargestText + 1, '\0');
    // A file shorter than the buffer makes this read set the fail state, which is expected here.
    // gcount still tells how many bytes arrived, and the resize cuts the padding zeros off before
    // parsing.
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    const auto replay = core::ParseReplay(text);
    if (!replay) {
        err << "verotile-solve: " << path << " is refused: " << replay.error() << "\n";
        return 1;
    }
    const int n = replay->start.mSize;
    out << path << ": " << replay->mode << " " << n << "x" << n << ", " << replay->picture << ", "
        << replay->moves.size() << " moves in " << core::ClockText(replay->LastTenths()) << "\n";
    for (std::size_t k = 0; k < replay->moves.size(); ++k) {
        const core::Move& move = replay->moves[k].move;
        const bool row = move.mDir == core::BlockMoveDirection::Enum_Horizontal;
        // mIndex counts cells row by row, so division gives the row and remainder the column. With
        // n = 4, index 9 is row 9 / 4 + 1 = 3 or column 9 % 4 + 1 = 2.
        out << k + 1 << "\t" << core::ClockText(replay->moves[k].tenths) << "\t" << (row ? "row " : "column ")
            << (row ? move.mIndex / n : move.mIndex % n) + 1 << " by " << move.mOffset << "\n";
    }
    // Checked after the listing, so a replay that parses but fails to restore the picture still
    // has its moves printed.
    if (const engine::Status whole = core::CheckReplayRestores(*replay); !whole) {
        err << "verotile-solve: " << path << " is refused: " << whole.error() << "\n";
        return 1;
    }
    out << "the moves make the picture whole\n";
    return 0;
}

}  // namespace

int RunSolveTool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    std::optional<Range> sizes, seeds;
    // The board, like the names below, is a view of the caller's text, which must stay alive until
    // this function returns.
    std::optional<std::string_view> board;
    std::string_view name = Strategies().front().name;
    std::optional<std::string_view> compare;
    bool play = false;
    bool board_only = false;
    int think_ms = 1000;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool has_value = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return 0;
        }
        if (arg == "--play") {
            play = true;
        } else if (arg == "--board-only") {
            board_only = true;
        } else if (arg == "--replay") {
            if (!has_value) return Fail(err, "--replay needs a file");
            // A value is known to follow, so exactly two arguments means that --replay came first
            // and nothing else was given.
            if (args.size() != 2) return Fail(err, "--replay goes alone");
            return RunReplay(std::string(args[++i]), out, err);
        } else if (arg == "--size" || arg == "--seeds" || arg == "--board" || arg == "--strategy" ||
                   arg == "--compare" || arg == "--think") {
            if (!has_value) return Fail(err, std::string(arg) + " needs a value");
            // The next argument is taken as the value whatever it looks like, and ++i keeps the
            // loop from reading it again. A repeated option overwrites the earlier value.
            const std::string_view value = args[++i];
            if (arg == "--think") {
                const auto ms = engine::ParseInt<int>(value).optional();
                if (!ms || *ms < 0)
                    return Fail(err, "--think wants milliseconds, 0 or more, got \"" + std::string(value) + "\"");
                think_ms = *ms;
                continue;
            }
            if (arg == "--strategy" || arg == "--compare") {
                // Names are checked here, so later lookups can dereference the result. Below, the
                // conditional evaluates only the chosen side, so compare stays empty unless
                // --compare was given.
                if (!FindHints(value))
                    return Fail(err, std::string(arg) + " wants " + kStrategyNames + ", got \"" +
                                         std::string(value) + "\"");
                (arg == "--strategy" ? name : compare.emplace()) = value;
                continue;
            }
            if (arg == "--board") {
                board = value;
                continue;
            }
            const auto range = ParseRange(value);
            if (!range)
                return Fail(err, std::string(arg) + " wants A or A..B with A <= B, got \"" +
                                     std::string(value) + "\"");
            (arg == "--size" ? sizes : seeds) = range;
        } else {
            return Fail(err, "unknown argument \"" + std::string(arg) + "\"");
        }
    }
    const HintSource strategy = *FindHints(name);
    if (board) {
        if (sizes || seeds || compare) return Fail(err, "--board goes without --size, --seeds and --compare");
        return RunBoard(strategy, *board, play, out, err);
    }
    if (play) return Fail(err, "--play goes with --board");
    if (!sizes || !seeds) return Fail(err, "--size and --seeds are both needed");
    // Checking the two ends is enough, because ParseRange ensures first <= last.
    if (sizes->first < core::Board::kMinSize || sizes->last > core::Board::kMaxSize)
        return Fail(err, "--size must lie in 3..9");
    // Turns milliseconds into seconds, 1000 becoming 1.0, for strategies that plan ahead; others
    // get 0.
    const auto ahead = [&](std::string_view strategy) { return PlansAhead(strategy) ? think_ms / 1e3 : 0.0; };
    // Covers both strategies: one unfinished board in either run makes the status 1.
    bool all = true;
    out << "strategy: " << name << "\n";
    PrintReportHeader(out);
    std::vector<SizeReport> reports;
    for (int n = sizes->first; n <= sizes->last; ++n) {
        reports.push_back(RunSeeds(strategy, n, seeds->first, seeds->last, !board_only, ahead(name)));
        PrintReport(out, reports.back(), seeds->first, seeds->last);
        all = all && reports.back().unfinished.empty();
    }
    if (!compare) return all ? 0 : 1;
    const HintSource other = *FindHints(*compare);
    out << "\ncompared with: " << *compare << "\n";
    PrintReportHeader(out);
    std::vector<SizeReport> others;
    // Must go through the same sizes in the same order as the first loop, because the comparison
    // pairs reports and others by index.
    for (int n = sizes->first; n <= sizes->last; ++n) {
        others.push_back(RunSeeds(other, n, seeds->first, seeds->last, !board_only, ahead(*compare)));
        PrintReport(out, others.back(), seeds->first, seeds->last);
        all = all && others.back().unfinished.empty();
    }
    out << "\n";
    PrintCompareHeader(out, name, *compare);
    for (std::size_t i = 0; i < reports.size(); ++i) PrintCompare(out, reports[i], others[i], seeds->first, seeds->last);
    return all ? 0 : 1;
}

}  // namespace tools

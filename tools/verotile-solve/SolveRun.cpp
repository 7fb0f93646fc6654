/*
 * Measures how well hint strategies restore shuffled boards and prints the results as Markdown
 * tables. FindHints turns a name into a callable, RunSeeds shuffles one board for each seed, and
 * PlayHints applies hint after hint until the board is whole or a stop rule applies. RunSeeds adds
 * the outcomes to a SizeReport, which holds totals and maxima; the means are worked out only when
 * a row is printed. Since a board follows from its size and seed, reports of two strategies over
 * the same seeds can be set side by side.
 */
#include "tools/verotile-solve/SolveRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <set>

#include "core/RandomShuffle.h"
#include "core/SolutionMoves.h"
#include "engine/random/Random.h"
#include "solver/ColumnSolver.h"
#include "solver/FewestSolver.h"
#include "solver/LineMoves.h"
#include "solver/PreciseSolver.h"
#include "solver/SmartSolver.h"

namespace tools {

namespace {

// Rounds to the given number of decimals: 12.345 with 1 gives "12.3". Text longer than 31
// characters would be cut off, not written past the buffer.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

// The table is static, so the pointers that FindStrategy returns into it stay valid until the
// program ends. "fewest" is not in it, because it needs an object that lives between calls.
const std::array<NamedStrategy, 3>& Strategies() {
    static constexpr std::array<NamedStrategy, 3> kStrategies{{
        {"smart", solver::SolveSmart},
        {"precise", solver::SolvePrecise},
        {"columns", solver::SolveColumns},
    }};
    return kStrategies;
}

const NamedStrategy* FindStrategy(std::string_view name) {
    for (const NamedStrategy& strategy : Strategies())
        if (strategy.name == name) return &strategy;
    return nullptr;
}

std::optional<HintSource> FindHints(std::string_view name) {
    if (name == "fewest") {
        // std::function needs a callable that can be copied, and the shared pointer allows that.
        // Copies of one source therefore share one planner and its plan, while another FindHints
        // call starts a new planner.
        auto hints = std::make_shared<solver::FewestHints>();
        return [hints](const core::Board& board, const solver::MoveList& known) {
            return hints->Next(board, {solver::HintNodeBudget(board.mSize), nullptr}, known);
        };
    }
    // These strategies look at the board alone, so the known way back is dropped.
    if (const NamedStrategy* strategy = FindStrategy(name))
        return [solve = strategy->solve](const core::Board& board, const solver::MoveList&) { return solve(board); };
    return std::nullopt;
}

// The name must stay the same as the one FindHints tests for.
bool PlansAhead(std::string_view name) {
    return name == "fewest";
}

void PrintHint(std::ostream& out, const solver::Hint& hint) {
    for (const solver::LogLine& line : hint.log) out << (line.error ? "error: " : "") << line.text << "\n";
    if (hint.solution) out << "solution: " << hint.solution->ToSolutionString() << "\n";
}

std::string BoardText(const core::Board& board) {
    std::string text;
    for (std::size_t p = 0; p < board.mCells.size(); ++p) {
        if (p > 0) text += ',';
        text += std::to_string(board.mCells[p]);
    }
    return text;
}

// Plays on the caller's board, which is left as the last hint made it, so RunSeeds can record
// where an unfinished run stopped.
PlayResult PlayHints(const HintSource& strategy, core::Board& board, std::ostream* out, double* hint_seconds,
                     const solver::MoveList& known) {
    PlayResult result;
    // Size 4 gives 800. The test runs between hints, so a hint asked for at exactly 800 moves is
    // still played to its end.
    const int cap = 50 * board.mSize * board.mSize;
    // The starting board is included, so hints that lead back to the shuffle also count as going
    // round in a circle.
    std::set<std::vector<int>> seen{board.mCells};
    while (!board.IsWhole()) {
        if (result.moves > cap) {
            result.reason = "more than " + std::to_string(cap) + " moves";
            return result;
        }
        // The clock runs only around the strategy call, so printing and applying moves do not
        // count as solver time. A steady clock is not disturbed when the system time is set.
        const auto start = std::chrono::steady_clock::now();
        // The way back holds only from the board it was made for.
        const solver::Hint hint = strategy(board, result.hints == 0 ? known : solver::MoveList{});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (hint_seconds) *hint_seconds += seconds;
        if (result.hints == 0) result.first_hint_seconds = seconds;
        ++result.hints;
        if (out) PrintHint(*out, hint);
        if (!hint.solution) {
            result.reason = "no solution";
            for (const solver::LogLine& line : hint.log)
                if (line.error) result.reason += ": " + line.text;
            return result;
        }
        // Comparing cells rather than counting moves also catches a solution whose moves cancel
        // each other out.
        const std::vector<int> before = board.mCells;
        for (const core::Move& move : core::SolutionMoves(board.mSize, *hint.solution))
            if (board.ApplyMove(move.mIndex, move.mDir, move.mOffset)) ++result.moves;
        if (out) *out << "board: " << BoardText(board) << "\n";
        // Has to come before the test against seen boards: an unchanged board is already in the
        // set and would be reported as a return to an earlier one.
        if (board.mCells == before) {
            result.reason = "hint " + std::to_string(result.hints) + " changes nothing";
            return result;
        }
        if (!seen.insert(board.mCells).second) {
            result.reason = "hint " + std::to_string(result.hints) + " leads back to an earlier board";
            return result;
        }
    }
    // The loop asks for no hint on a board that was whole from the start. This one is asked for
    // only to show the strategy's answer, and is neither counted nor timed.
    if (out && result.hints == 0) PrintHint(*out, strategy(board, {}));
    result.whole = true;
    return result;
}

namespace {

// Called twice for a board, once to shuffle it and once to derive the way back. Both calls must
// give the same moves, so the generator is built anew from the seed each time.
std::vector<core::Move> ShuffleMoves(int n, int seed) {
    engine::Random random(seed);
    return core::RandomShuffleMoves(n, random);
}

}  // namespace

core::Board ShuffledBoard(int n, int seed) {
    core::Board board = core::Board::Solved(n);
    for (const core::Move& move : ShuffleMoves(n, seed)) board.ApplyMove(move.mIndex, move.mDir, move.mOffset);
    return board;
}

// Both end seeds are included, so 1 to 100 plays 100 boards, and a first seed above the last gives
// a report of zeros. The same strategy object serves the whole range.
SizeReport RunSeeds(const HintSource& strategy, int n, int first_seed, int last_seed, bool known_route,
                    double ahead_seconds) {
    SizeReport report;
    report.size = n;
    for (int seed = first_seed; seed <= last_seed; ++seed) {
        const core::Board shuffled = ShuffledBoard(n, seed);
        core::Board board = shuffled;
        const solver::MoveList known = known_route ? solver::RouteBack(ShuffleMoves(n, seed)) : solver::MoveList{};
        double seconds = 0;
        const PlayResult played = PlayHints(strategy, board, nullptr, &seconds, known);
        ++report.boards;
        // The totals from here to the first-press wait take in unfinished boards too; those after
        // the test for a whole board cover restored ones only.
        report.all_hints += played.hints;
        report.first_hint_seconds += played.first_hint_seconds;
        // A board that needed no hint would otherwise add -1.
        report.later_hints += std::max(0, played.hints - 1);
        report.later_hint_seconds += seconds - played.first_hint_seconds;
        // A plan of 2.5 s with 2 s ahead leaves a wait of 0.5 s. A plan finished in time gives a
        // negative number, which cannot lower the maximum below its starting 0.
        report.most_first_press_wait =
            std::max(report.most_first_press_wait, played.first_hint_seconds - ahead_seconds);
        if (!played.whole) {
            report.unfinished.push_back({seed, played.reason, shuffled, board});
            continue;
        }
        ++report.restored;
        report.most_hints = std::max(report.most_hints, played.hints);
        report.hints += played.hints;
        report.most_moves = std::max(report.most_moves, played.moves);
        report.moves += played.moves;
        // For size 4 the limits are 80 and 16 moves, so a board restored in 90 moves is counted in
        // both.
        if (played.moves > 5 * n * n) ++report.over_budget;
        if (played.moves > n * n) ++report.over_shuffle;
    }
    return report;
}

// The twelve columns must keep the order in which PrintReport writes its cells.
void PrintReportHeader(std::ostream& out) {
    out << "| N | seeds | restored | hints most | hints mean | moves most | moves mean | over 5·N² moves | "
           "not finished | ms to plan | ms first-press wait, most | µs per later hint |\n"
           "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
}

namespace {

// The mean time of the first hint of a board, which for a planning strategy is its plan.
double PlanMilliseconds(const SizeReport& r) {
    return r.boards ? r.first_hint_seconds * 1e3 / r.boards : 0;
}

// In seconds; the tables multiply by 1e6 for microseconds. Without later hints the result is 0,
// which avoids a division by zero.
double LaterHintSeconds(const SizeReport& r) {
    return r.later_hints > 0 ? r.later_hint_seconds / static_cast<double>(r.later_hints) : 0;
}

}  // namespace

void PrintReport(std::ostream& out, const SizeReport& r, int first_seed, int last_seed) {
    // With no board restored the sums are 0 too, so dividing by 1 prints means of 0.0.
    const double restored = r.restored > 0 ? r.restored : 1;
    out << "| " << r.size << " | " << first_seed << ".." << last_seed << " | " << r.restored << " | "
        << r.most_hints << " | " << Fixed(static_cast<double>(r.hints) / restored, 1) << " | " << r.most_moves
        << " | " << Fixed(static_cast<double>(r.moves) / restored, 1) << " | " << r.over_budget << " | "
        << r.unfinished.size() << " | " << Fixed(PlanMilliseconds(r), 3) << " | "
        << Fixed(std::max(0.0, r.most_first_press_wait) * 1e3, 3) << " | " << Fixed(LaterHintSeconds(r) * 1e6, 2)
        << " |\n";
    for (const Unfinished& u : r.unfinished)
        out << "not finished: N=" << r.size << " seed " << u.seed << ": " << u.reason
            << "\n  shuffled: " << BoardText(u.shuffled) << "\n  last: " << BoardText(u.last) << "\n";
}

// The plan and wait columns at the end exist for the first strategy only, so the order of the two
// names matters. PrintCompare must get its reports in the same order.
void PrintCompareHeader(std::ostream& out, std::string_view a, std::string_view b) {
    const std::string x(a), y(b);
    out << "| N | seeds | both restored | " << x << " moves mean | " << x << " moves most | " << x
        << " over N² moves | " << y << " moves mean | " << y << " moves most | " << y << " over N² moves | " << x
        << " / " << y << " | " << x << " µs per later hint | " << y << " µs per later hint | " << x
        << " ms to plan | " << x << " ms first-press wait, most |\n|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
}

void PrintCompare(std::ostream& out, const SizeReport& a, const SizeReport& b, int first_seed, int last_seed) {
    const auto mean = [](const SizeReport& r) { return r.restored ? static_cast<double>(r.moves) / r.restored : 0; };
    // The share is taken of the strategy's own restored boards: 1 of 8 gives "12.5 %".
    const auto over = [](const SizeReport& r) {
        return Fixed(r.restored ? 100.0 * r.over_shuffle / r.restored : 0, 1) + " %";
    };
    // The ratio divides the first mean by the second: 12 against 16 moves prints 0.750, and a
    // value below 1 means the first strategy needed fewer. It is 0 when the second has no mean to
    // divide by.
    out << "| " << a.size << " | " << first_seed << ".." << last_seed << " | "
        << std::min(a.restored, b.restored) << " | " << Fixed(mean(a), 2) << " | " << a.most_moves << " | "
        << over(a) << " | " << Fixed(mean(b), 2) << " | " << b.most_moves << " | " << over(b) << " | "
        << Fixed(mean(b) > 0 ? mean(a) / mean(b) : 0, 3) << " | " << Fixed(LaterHintSeconds(a) * 1e6, 2) << " | "
        << Fixed(LaterHintSeconds(b) * 1e6, 2) << " | " << Fixed(PlanMilliseconds(a), 3) << " | "
        << Fixed(std::max(0.0, a.most_first_press_wait) * 1e3, 3) << " |\n";
}

}  // namespace tools

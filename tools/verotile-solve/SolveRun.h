#pragma once

#include <array>
#include <functional>
#include <optional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "core/Board.h"
#include "solver/Hint.h"
#include "solver/LineMoves.h"

namespace tools {

struct NamedStrategy {
    std::string_view name;
    solver::Strategy solve;
};

// The hint strategies by the names the tool takes; the first is the game's own.
const std::array<NamedStrategy, 3>& Strategies();
// The strategy of that name, or null.
const NamedStrategy* FindStrategy(std::string_view name);

// Hints one after another; may keep what it planned between calls. `known` is a way back
// to the whole picture that the caller remembers (the shuffle taken back), or nothing; only
// "fewest" uses it, as the game does.
using HintSource = std::function<solver::Hint(const core::Board&, const solver::MoveList& known)>;
// The hints of a strategy by name: the stateless ones and "fewest", which keeps its plan.
std::optional<HintSource> FindHints(std::string_view name);
// Whether the game makes this strategy's plan ahead, from the board it shows, rather than
// at the first press.
bool PlansAhead(std::string_view name);
inline constexpr char kStrategyNames[] = "smart, precise, columns or fewest";

// A board the hints did not restore, and why.
struct Unfinished {
    int seed = 0;
    std::string reason;
    core::Board shuffled;  // as the shuffle left it
    core::Board last;      // when the hints stopped
};

// Repeated hints over the shuffled boards of one size.
struct SizeReport {
    int size = 0;
    int boards = 0;
    int restored = 0;
    // Hints and moves of the restored boards.
    int most_hints = 0;
    long long hints = 0;
    int most_moves = 0;
    long long moves = 0;
    int over_budget = 0;   // restored, but with more than 5·N² moves
    int over_shuffle = 0;  // restored, but with more moves than the N² of the shuffle
    std::vector<Unfinished> unfinished;
    long long all_hints = 0;          // of every board
    double first_hint_seconds = 0;    // over the first hint of every board: the plan's time
    long long later_hints = 0;        // the hints after the first of each board
    double later_hint_seconds = 0;    // over later_hints
    double most_first_press_wait = 0;  // seconds, the board that waited longest
};

struct PlayResult {
    bool whole = false;
    int hints = 0;
    int moves = 0;       // moves that changed the board
    std::string reason;  // why it stopped short of whole
    double first_hint_seconds = 0;
};

// Hints until the board is whole, at most 50·N² moves; a hint that leaves the board as
// it was, a board seen before, or no solution stops it. `out`, when given, gets every
// hint's log lines and solution. `hint_seconds`, when given, gets the time in the solver added.
PlayResult PlayHints(const HintSource& strategy, core::Board& board, std::ostream* out,
                     double* hint_seconds = nullptr, const solver::MoveList& known = {});

// The board the game's random shuffle gives for this seed.
core::Board ShuffledBoard(int n, int seed);

// `known_route`: each board's hints know its shuffle, as the game's do. `ahead_seconds`:
// how long the strategy works before the first press (the player's thought, for one that
// plans ahead), which the press then does not wait for.
SizeReport RunSeeds(const HintSource& strategy, int n, int first_seed, int last_seed, bool known_route,
                    double ahead_seconds = 0);

void PrintReportHeader(std::ostream& out);
// Two strategies' reports over the same boards, side by side.
void PrintCompareHeader(std::ostream& out, std::string_view a, std::string_view b);
void PrintCompare(std::ostream& out, const SizeReport& a, const SizeReport& b, int first_seed, int last_seed);
void PrintReport(std::ostream& out, const SizeReport& report, int first_seed, int last_seed);

std::string BoardText(const core::Board& board);
// The hint's log lines (errors marked), then its solution's text.
void PrintHint(std::ostream& out, const solver::Hint& hint);

}  // namespace tools

#pragma once

#include <cstdint>

enum class GameStatus : std::int32_t {
    Enum_None = 0,     // a level is being (re)built
    Enum_Ready = 1,    // shuffled, waiting for the first player action
    Enum_Running = 2,  // the clock runs
    Enum_Over = 3,     // finished
};

// What Move does with the history besides permuting the board.
enum class MoveOprerationType : std::int32_t {
    Enum_None = 0,      // apply only
    Enum_UndoMove = 1,  // apply and drop the last recorded player move
    Enum_AddMove = 2,   // apply and record
};

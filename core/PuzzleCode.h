#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/random/Random.h"

namespace core {

// A practice puzzle named by a short code the player can copy and type in: the size,
// the picture and the seed the shuffle is drawn from.
//
// The code is Crockford base 32 (0-9 and A-Z without I, L, O, U; read case-insensitively,
// with I and L taken as 1, O as 0, and hyphens and blanks ignored): a version symbol,
// one symbol of size and picture source, the picture (2 symbols for the game's own
// picture number, 6 for an imported picture's pixel hash), 5 of seed, and a check
// symbol that catches any one mistyped symbol and any two neighbours swapped.
enum class PictureSource { BuiltIn, Imported };

struct PuzzleCode {
    int size = 3;  // the board's side, 3 to 9
    PictureSource source = PictureSource::BuiltIn;
    std::uint32_t picture = 1;  // the game's picture number, or the imported picture's hash
    std::int32_t seed = 0;      // 0 to kPuzzleSeedCount - 1

    bool operator==(const PuzzleCode&) const = default;
};

inline constexpr std::int32_t kPuzzleSeedCount = 1 << 25;
inline constexpr std::uint32_t kMaxBuiltInPicture = (1u << 10) - 1;
inline constexpr std::uint32_t kPictureHashMask = (1u << 30) - 1;

enum class PuzzleCodeError {
    Malformed,       // empty, a character outside the alphabet, or the wrong length
    WrongCheck,      // a mistyped or swapped symbol
    UnknownVersion,  // a later version of the code
    SizeOutOfRange,  // a side outside 3 to 9
};

// The code in groups of four ("1K03-7QM2-8Z"); nothing when a field does not fit
// (a size outside 3 to 9, a picture number of 0 or above kMaxBuiltInPicture, a seed
// outside its range).
std::optional<std::string> EncodePuzzleCode(const PuzzleCode& code);
std::variant<PuzzleCode, PuzzleCodeError> DecodePuzzleCode(std::string_view text);
// What is wrong, in English words for the log and the command line.
const char* DescribePuzzleCodeError(PuzzleCodeError error);

// A seed for a fresh puzzle (its shuffle: ShuffleFromSeed), drawn from the generator.
std::int32_t DrawPuzzleSeed(engine::Random& random);

}  // namespace core

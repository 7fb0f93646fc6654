/*
 * Packs a puzzle's size, picture and seed into five-bit symbols and prints them through a
 * 32-letter alphabet, and turns typed text back into the same fields. Encoding lays out the
 * version, the size and source, the picture and the seed in that order, then computes the check
 * over all of them, so the check has to come last. Decoding takes the opposite path and tests
 * length, check and version before it trusts a field. Both sides share the symbol counts below, so
 * changing one changes the format and needs a new version.
 */
#include "core/PuzzleCode.h"

#include <vector>

namespace core {
namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kVersion = 1;
constexpr int kSeedSymbols = 5;
constexpr int kBuiltInSymbols = 2;
constexpr int kHashSymbols = 6;
constexpr std::size_t kGroup = 4;

// Lower case is folded first, so that o, i and l reach the look-alike rules too. U is in neither
// the rules nor the alphabet and gives nothing.
std::optional<int> SymbolValue(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') return 0;
    if (c == 'I' || c == 'L') return 1;
    const std::size_t at = kAlphabet.find(c);
    if (at == std::string_view::npos) return std::nullopt;
    return static_cast<int>(at);
}

// Multiplication by x in GF(32) modulo x^5 + x^2 + 1. The check makes the symbols, read
// as a polynomial's coefficients, vanish at x: a changed symbol or two swapped
// neighbours change that value, so both are caught.
int TimesX(int value) {
    // Example: 16 doubles to 32, which leaves the five-bit range, and 32 xor 37 gives 5. The
    // result stays within 0 to 31 for any symbol.
    value <<= 1;
    if ((value & 32) != 0) value ^= 0b100101;
    return value;
}

int Evaluate(const std::vector<int>& symbols) {
    int value = 0;
    for (int symbol : symbols) value = TimesX(value) ^ symbol;
    return value;
}

// Most significant symbol first: 37 in two symbols is 1, 5. Bits above 5 * count are dropped
// silently, so the caller checks the range beforehand.
void AppendBits(std::vector<int>& symbols, std::uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) symbols.push_back(static_cast<int>((bits >> (5 * i)) & 31u));
}

std::uint32_t ReadBits(const std::vector<int>& symbols, std::size_t from, int count) {
    std::uint32_t bits = 0;
    for (int i = 0; i < count; ++i) bits = (bits << 5) | static_cast<std::uint32_t>(symbols[from + i]);
    return bits;
}

bool SizeInRange(int size) {
    return size >= 3 && size <= 9;
}

}  // namespace

std::optional<std::string> EncodePuzzleCode(const PuzzleCode& code) {
    const bool builtIn = code.source == PictureSource::BuiltIn;
    if (!SizeInRange(code.size) || code.seed < 0 || code.seed >= kPuzzleSeedCount) return std::nullopt;
    // Zero is refused only as a picture number; an imported picture may well hash to 0.
    if (builtIn ? code.picture == 0 || code.picture > kMaxBuiltInPicture : code.picture > kPictureHashMask)
        return std::nullopt;

    // The low bit tells the source: size 9 imported is 9 * 2 + 1 = 19, which still fits one
    // symbol.
    std::vector<int> symbols{kVersion, code.size << 1 | (builtIn ? 0 : 1)};
    AppendBits(symbols, code.picture, builtIn ? kBuiltInSymbols : kHashSymbols);
    AppendBits(symbols, static_cast<std::uint32_t>(code.seed), kSeedSymbols);
    // Evaluating the finished list multiplies the old value by x once more and xors this symbol,
    // which is that same product, so a whole code evaluates to 0.
    symbols.push_back(TimesX(Evaluate(symbols)));

    std::string text;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (i > 0 && i % kGroup == 0) text += '-';
        text += kAlphabet[static_cast<std::size_t>(symbols[i])];
    }
    return text;
}

std::variant<PuzzleCode, PuzzleCodeError> DecodePuzzleCode(std::string_view text) {
    std::vector<int> symbols;
    for (char c : text) {
        if (c == '-' || c == ' ' || c == '\t') continue;
        const std::optional<int> value = SymbolValue(c);
        if (!value) return PuzzleCodeError::Malformed;
        symbols.push_back(*value);
    }
    constexpr std::size_t kShortest = 3 + kBuiltInSymbols + kSeedSymbols;
    constexpr std::size_t kLongest = 3 + kHashSymbols + kSeedSymbols;
    if (symbols.size() != kShortest && symbols.size() != kLongest) return PuzzleCodeError::Malformed;
    // The check comes before the version, so a mistyped first symbol is reported as a typing error
    // and not as a newer game.
    if (Evaluate(symbols) != 0) return PuzzleCodeError::WrongCheck;
    // Versions count up from the first; a lower one was never written by any game.
    if (symbols[0] > kVersion) return PuzzleCodeError::UnknownVersion;
    if (symbols[0] < kVersion) return PuzzleCodeError::Malformed;

    PuzzleCode code;
    code.size = symbols[1] >> 1;
    code.source = (symbols[1] & 1) == 0 ? PictureSource::BuiltIn : PictureSource::Imported;
    const int pictureSymbols = code.source == PictureSource::BuiltIn ? kBuiltInSymbols : kHashSymbols;
    // The source bit decides the length: 10 symbols for a built-in picture, 14 for an imported
    // one. A code of the other length would shift the seed.
    if (symbols.size() != 3 + static_cast<std::size_t>(pictureSymbols + kSeedSymbols)) return PuzzleCodeError::Malformed;
    if (!SizeInRange(code.size)) return PuzzleCodeError::SizeOutOfRange;
    code.picture = ReadBits(symbols, 2, pictureSymbols);
    // Five symbols hold 25 bits, so the seed is below kPuzzleSeedCount without a test.
    code.seed = static_cast<std::int32_t>(ReadBits(symbols, 2 + static_cast<std::size_t>(pictureSymbols), kSeedSymbols));
    return code;
}

const char* DescribePuzzleCodeError(PuzzleCodeError error) {
    switch (error) {
        case PuzzleCodeError::WrongCheck: return "a character is wrong or two are swapped";
        case PuzzleCodeError::UnknownVersion: return "it comes from a newer version of the game";
        case PuzzleCodeError::SizeOutOfRange: return "it names a board size outside 3x3 to 9x9";
        case PuzzleCodeError::Malformed: break;
    }
    return "it is not a puzzle code";
}

std::int32_t DrawPuzzleSeed(engine::Random& random) {
    return random.Range(0, kPuzzleSeedCount);
}

}  // namespace core

/*
 * Exercises the text codes that name a puzzle: its size, where its picture comes from and the seed
 * of its shuffle. Codes are written by the encoder, changed as text and handed to the decoder,
 * which returns either the fields or one error. The first symbol is the version, the second packs
 * size and source, and the last is a check symbol; which error comes back depends on the order in
 * which these are tested. Seeds are also run through the shuffle, because a code has to bring back
 * the same board.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Board.h"
#include "core/PuzzleCode.h"
#include "core/RandomShuffle.h"

namespace {

using core::PictureSource;
using core::PuzzleCode;
using core::PuzzleCodeError;

std::string Encoded(const PuzzleCode& code) {
    const std::optional<std::string> text = core::EncodePuzzleCode(code);
    EXPECT_TRUE(text.has_value());
    return text.value_or("");
}

std::variant<PuzzleCode, PuzzleCodeError> Decoded(std::string_view text) {
    return core::DecodePuzzleCode(text);
}

// A seed gives a list of moves, not a board, so they are played in order on the whole picture.
core::Board Shuffled(int n, std::int32_t seed) {
    core::Board board = core::Board::Solved(n);
    for (const core::Move& move : core::ShuffleFromSeed(n, seed)) board.ApplyMove(move.mIndex, move.mDir, move.mOffset);
    return board;
}

// The code without its hyphens, so that single symbols can be changed.
std::string Bare(std::string text) {
    std::erase(text, '-');
    return text;
}

// The one check symbol that makes `body` a well-formed code: found by trying all 32, so
// that codes the encoder refuses to write can be built.
std::string WithCheckFound(const std::string& body) {
    std::string found;
    for (char c : std::string_view("0123456789ABCDEFGHJKMNPQRSTVWXYZ")) {
        // Any answer other than WrongCheck means that the check symbol fits, even if another error
        // is reported. This relies on the decoder testing the check before version, size and
        // source; otherwise all 32 symbols would seem to fit.
        if (!std::holds_alternative<PuzzleCodeError>(Decoded(body + c)) ||
            std::get<PuzzleCodeError>(Decoded(body + c)) != PuzzleCodeError::WrongCheck) {
            EXPECT_TRUE(found.empty()) << "two check symbols fit " << body;
            found = body + c;
        }
    }
    return found;
}

TEST(PuzzleCode, RoundTripsEverySizeAndSourceToTheSameBoard) {
    for (int n = 3; n <= 9; ++n) {
        // The values sit at the ends of their ranges: built-in pictures count from 1, an imported
        // picture's value may be 0, and the last seed is one below kPuzzleSeedCount.
        for (const PuzzleCode& code :
             {PuzzleCode{n, PictureSource::BuiltIn, 1, 0}, PuzzleCode{n, PictureSource::BuiltIn, 37, 123456 * n},
              PuzzleCode{n, PictureSource::BuiltIn, core::kMaxBuiltInPicture, core::kPuzzleSeedCount - 1},
              PuzzleCode{n, PictureSource::Imported, 0, 7}, PuzzleCode{n, PictureSource::Imported, 0x2BADF00Du, 99999},
              PuzzleCode{n, PictureSource::Imported, core::kPictureHashMask, core::kPuzzleSeedCount - 1}}) {
            const std::string text = Encoded(code);
            SCOPED_TRACE(text);
            const auto back = Decoded(text);
            ASSERT_TRUE(std::holds_alternative<PuzzleCode>(back));
            const PuzzleCode& decoded = std::get<PuzzleCode>(back);
            EXPECT_EQ(decoded, code);
            EXPECT_EQ(Shuffled(decoded.size, decoded.seed), Shuffled(n, code.seed));
            // Ten symbols are the version, the size with the source, seven for picture and seed,
            // and the check. An imported picture takes four more.
            EXPECT_EQ(Bare(text).size(), code.source == PictureSource::BuiltIn ? 10u : 14u);
        }
    }
}

TEST(PuzzleCode, SeedsGiveDistinctReproducibleBoards) {
    EXPECT_EQ(core::ShuffleFromSeed(6, 4242), core::ShuffleFromSeed(6, 4242));
    EXPECT_NE(Shuffled(6, 4242), Shuffled(6, 4243));
    // Drawn from the same generator state as the shuffle of a seeded generator.
    engine::Random random(4242);
    EXPECT_EQ(core::RandomShuffleMoves(6, random), core::ShuffleFromSeed(6, 4242));
}

TEST(PuzzleCode, ReadsAsTypedByAPerson) {
    const PuzzleCode code{5, PictureSource::BuiltIn, 12, 1001};
    const std::string text = Encoded(code);
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string spaced = Bare(text);
    spaced.insert(5, " ");
    std::string aliased = Bare(text);
    // The letters o and l are read as 0 and 1. The version symbol is 1, so at least one symbol is
    // replaced.
    for (char& c : aliased) c = c == '0' ? 'o' : c == '1' ? 'l' : c;
    for (const std::string& typed : {lower, Bare(text), spaced, aliased, " " + text + " "}) {
        SCOPED_TRACE(typed);
        const auto back = Decoded(typed);
        ASSERT_TRUE(std::holds_alternative<PuzzleCode>(back));
        EXPECT_EQ(std::get<PuzzleCode>(back), code);
    }
}

TEST(PuzzleCode, RefusesFieldsThatDoNotFit) {
    // Each entry breaks one limit by a single step: sides 2 and 10 lie just outside 3 to 9, and
    // pictures and seeds are one below their first value or one past their last.
    for (const PuzzleCode& code :
         {PuzzleCode{2, PictureSource::BuiltIn, 1, 0}, PuzzleCode{10, PictureSource::BuiltIn, 1, 0},
          PuzzleCode{4, PictureSource::BuiltIn, 0, 0}, PuzzleCode{4, PictureSource::BuiltIn, core::kMaxBuiltInPicture + 1, 0},
          PuzzleCode{4, PictureSource::Imported, core::kPictureHashMask + 1, 0},
          PuzzleCode{4, PictureSource::BuiltIn, 1, -1}, PuzzleCode{4, PictureSource::BuiltIn, 1, core::kPuzzleSeedCount}}) {
        EXPECT_FALSE(core::EncodePuzzleCode(code).has_value()) << code.size << " " << code.picture << " " << code.seed;
    }
}

TEST(PuzzleCode, EveryMistypedOrSwappedSymbolIsCaught) {
    for (const PuzzleCode& code :
         {PuzzleCode{3, PictureSource::BuiltIn, 5, 31337}, PuzzleCode{9, PictureSource::Imported, 0x1234567u, 42}}) {
        const std::string text = Bare(Encoded(code));
        for (std::size_t i = 0; i < text.size(); ++i) {
            for (char c : std::string_view("0123456789ABCDEFGHJKMNPQRSTVWXYZ")) {
                if (c == text[i]) continue;
                std::string typo = text;
                typo[i] = c;
                // For a changed symbol any error will do, while the swap below must give
                // WrongCheck, even where it moves the version symbol.
                EXPECT_TRUE(std::holds_alternative<PuzzleCodeError>(Decoded(typo))) << typo;
            }
            // Swapping two equal neighbours gives the same valid code, so such pairs are skipped.
            if (i + 1 < text.size() && text[i] != text[i + 1]) {
                std::string swapped = text;
                std::swap(swapped[i], swapped[i + 1]);
                ASSERT_TRUE(std::holds_alternative<PuzzleCodeError>(Decoded(swapped))) << swapped;
                EXPECT_EQ(std::get<PuzzleCodeError>(Decoded(swapped)), PuzzleCodeError::WrongCheck) << swapped;
            }
        }
    }
}

TEST(PuzzleCode, BadCodesSayWhatIsWrong) {
    const std::string good = Bare(Encoded({4, PictureSource::BuiltIn, 3, 777}));
    const std::string imported = Bare(Encoded({4, PictureSource::Imported, 0xABCDEu, 777}));
    std::string typo = good;
    typo[4] = typo[4] == 'Z' ? 'Y' : 'Z';
    // Size and source symbol: side 2, side 10 and side 15 of the game's pictures.
    const std::string side2 = WithCheckFound("1" + std::string(1, "0123456789ABCDEFGHJKMNPQRSTVWXYZ"[4]) + good.substr(2, 7));
    const std::string side10 = WithCheckFound("1M" + good.substr(2, 7));
    const std::string side15 = WithCheckFound("1Y" + good.substr(2, 7));
    // The check is found anew after changing the version symbol, so that the version is what gets
    // refused and not the check.
    const std::string version2 = WithCheckFound("2" + good.substr(1, 8));
    const std::string version0 = WithCheckFound("0" + good.substr(1, 8));

    // Ten symbols are a valid length, so the imported code cut to ten gets as far as the check and
    // fails there. The two-byte letter replaces two symbols, which keeps the text at 10 bytes and
    // leaves its content as the reason for the refusal.
    const struct {
        std::string text;
        PuzzleCodeError error;
    } cases[] = {
        {"", PuzzleCodeError::Malformed},
        {"----", PuzzleCodeError::Malformed},
        {good.substr(0, 9), PuzzleCodeError::Malformed},         // a symbol short
        {good + "0", PuzzleCodeError::Malformed},                // a symbol too many
        {good.substr(0, 4) + "U" + good.substr(5), PuzzleCodeError::Malformed},  // U is not in the alphabet
        {good.substr(0, 4) + "*" + good.substr(5), PuzzleCodeError::Malformed},
        {good.substr(0, 4) + "\xC3\xA9" + good.substr(6), PuzzleCodeError::Malformed},
        {imported.substr(0, 10), PuzzleCodeError::WrongCheck},   // an imported code cut to a built-in length
        {typo, PuzzleCodeError::WrongCheck},
        {side2, PuzzleCodeError::SizeOutOfRange},
        {side10, PuzzleCodeError::SizeOutOfRange},
        {side15, PuzzleCodeError::SizeOutOfRange},
        {version2, PuzzleCodeError::UnknownVersion},
        {version0, PuzzleCodeError::Malformed},  // no game ever wrote it: not "newer"
        // The source bit says imported, the length says the game's own picture.
        {WithCheckFound("19" + good.substr(2, 7)), PuzzleCodeError::Malformed},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.text);
        const auto decoded = Decoded(bad.text);
        ASSERT_TRUE(std::holds_alternative<PuzzleCodeError>(decoded));
        EXPECT_EQ(std::get<PuzzleCodeError>(decoded), bad.error);
    }
}

}  // namespace

/*
 * Writes a recorded game as text, reads it back and plays it to see whether the picture ends up
 * whole. One small game serves all the tests: its exact text is pinned, then damaged one spot at a
 * time to see which reason the parser gives, and finally cut short by a move. Parsing judges the
 * form of the text, while CheckReplayRestores judges what the moves do to the board.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Replay.h"

namespace {

using core::BlockMoveDirection;

// A 3x3 board two moves from whole, and the game that made it whole again: the first
// move went the wrong way and was undone.
core::Replay TwoMoveGame() {
    core::Replay replay;
    replay.mode = "practice";
    replay.picture = "picture-4";
    replay.start = core::Board::Solved(3);
    // The row through cell 4 goes right by one, 3 4 5 to 5 3 4. Then the column through cell 2
    // goes up by one, 2 4 8 to 4 8 2, which leaves the rows 0 1 4, 5 3 8 and 6 7 2.
    replay.start.ApplyMove(4, BlockMoveDirection::Enum_Horizontal, 1);
    replay.start.ApplyMove(2, BlockMoveDirection::Enum_Verticle, -1);
    // The first number is the time in tenths, which may repeat but not fall. The last two moves
    // take back the two above in reverse order: the column first, then the row.
    replay.moves = {{12, {5, BlockMoveDirection::Enum_Verticle, -1}},
                    {20, {5, BlockMoveDirection::Enum_Verticle, 1}},
                    {20, {2, BlockMoveDirection::Enum_Verticle, 1}},
                    {41, {3, BlockMoveDirection::Enum_Horizontal, -1}}};
    return replay;
}

const std::string kTwoMoveText =
    "verotile-replay 1\nmode practice\npicture picture-4\nsize 3\nboard 0 1 4 5 3 8 6 7 2\n"
    "moves 4\n12 column 5 -1\n20 column 5 1\n20 column 2 1\n41 row 3 -1\nend\n";

TEST(ReplayTest, ReadsBackWhatItWroteAndItsMovesMakeThePictureWhole) {
    const core::Replay replay = TwoMoveGame();
    const std::string text = core::FormatReplay(replay);
    EXPECT_EQ(text, kTwoMoveText);
    const auto read = core::ParseReplay(text);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, replay);
    EXPECT_FALSE(core::BoardAfter(*read, 3).IsWhole());
    EXPECT_TRUE(core::BoardAfter(*read, 4).IsWhole());
    EXPECT_TRUE(core::CheckReplayRestores(*read));
    EXPECT_EQ(read->LastTenths(), 41);
}

TEST(ReplayTest, DamagedReplaysAreRefusedWithTheirReason) {
    // Only the first match is replaced. If `from` is not in the text, replace throws, so a case
    // that no longer matches the format cannot pass unnoticed.
    const auto with = [](std::string from, std::string to) {
        std::string text = kTwoMoveText;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "not a replay"},
        {with("verotile-replay 1", "PNG"), "not a replay"},
        {with("verotile-replay 1", "verotile-replay 2"), "line 1: version 2 is not 1"},
        {with("mode practice", "mode arcade"), "line 2: the mode"},
        {with("picture-4", "../solves.csv"), "line 3: the picture is not a name"},
        {with("size 3", "size 10"), "line 4: size 10 is out of range"},
        {with("board 0 1 4 5", "board 0 1 4"), "line 5: 8 cells instead of 9"},
        {with("board 0 1 4 5 3 8", "board 0 1 4 5 3 3"), "line 5: cell"},
        {with("moves 4", "moves x"), "line 6: moves"},
        {with("12 column 5 -1", "12 diagonal 5 -1"), "line 7: line \"diagonal\" is neither row nor column"},
        {with("12 column 5 -1", "12 column 9 -1"), "line 7: index 9 is out of range"},
        {with("12 column 5 -1", "12 column 5 3"), "line 7: offset 3 is out of range"},
        {with("12 column 5 -1", "12 column 5 0"), "line 7: offset 0 moves nothing"},
        {with("20 column 5 1", "10 column 5 1"), "line 8: time 10 is out of range"},
        {with("41 row 3 -1\nend\n", ""), "line 9: the file ends after 3 of 4 moves"},
        {with("41 row 3 -1\nend\n", "41 row 3 -1\n"), "\"end\" expected"},
        {with("moves 4", "moves 3"), "line 10: \"end\" expected"},
        {kTwoMoveText + "more\n", "text after \"end\""},
        {std::string(core::Replay::kLargestText + 1, ' '), "larger than any replay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const auto read = core::ParseReplay(c.text);
        ASSERT_FALSE(read);
        EXPECT_NE(read.error().find(c.reason), std::string::npos) << read.error();
    }
}

TEST(ReplayTest, MovesThatLeaveThePictureBrokenSayWhere) {
    core::Replay replay = TwoMoveGame();
    // Without the last move the middle row is still 5 3 4. The message counts rows and columns
    // from 1 but blocks from 0, so block 5 stands in row 2, column 1.
    replay.moves.pop_back();
    const engine::Status whole = core::CheckReplayRestores(replay);
    ASSERT_FALSE(whole);
    EXPECT_EQ(whole.error(), "after its 3 moves the picture is not whole: row 2, column 1 holds block 5");
}

}  // namespace

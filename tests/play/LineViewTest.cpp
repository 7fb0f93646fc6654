/*
 * Checks the geometry of one sliding line on a 3x3 board of 100-unit blocks: which cells it
 * covers, where its places lie, and how a slide distance becomes wrapped positions, a backup copy
 * and a settled offset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "play/LineView.h"

namespace {

using Dir = core::BlockMoveDirection;

TEST(LineView, PlacesOfARowAndAColumnThroughTheSameCell) {
    const play::LineView row(3, 100.0f, 5, Dir::Enum_Horizontal);
    const play::LineView column(3, 100.0f, 5, Dir::Enum_Verticle);
    EXPECT_EQ((std::vector<int>{row.Cell(0), row.Cell(1), row.Cell(2)}), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ((std::vector<int>{column.Cell(0), column.Cell(1), column.Cell(2)}), (std::vector<int>{2, 5, 8}));
    // Off the board on both sides, for the copies beyond the edges.
    EXPECT_EQ(row.Slot(-1), (engine::Vector2{-200.0f, 0.0f}));
    // Cell 5 lies in column 2, hence x = 100. Place 3 is one beyond the top place at 100, so y is
    // 200 - 20 = 180.
    EXPECT_EQ(column.Slot(3, -20.0f), (engine::Vector2{100.0f, 180.0f}));
}

TEST(LineView, ColumnWrapsPastTheHalfBlockAndSettlesOnTheNearestPlace) {
    struct Case {
        float s;
        std::vector<float> y;  // the column's blocks by place
        int crossing;
        float backupY;
        int settled;
    };
    // With s = 60 the top block reaches 160, past the limit of 150, and wraps by 300 to -140 while
    // the backup stays at 160. With s = 350 a turn of 300 drops out.
    const Case cases[] = {
        {30.0f, {-70.0f, 30.0f, 130.0f}, 2, -170.0f, 0},
        {60.0f, {-40.0f, 60.0f, -140.0f}, 2, 160.0f, 1},
        {-260.0f, {-60.0f, 40.0f, 140.0f}, 2, -160.0f, 0},  // a whole turn back is no move
        {350.0f, {-50.0f, 50.0f, -150.0f}, 2, 150.0f, 1},   // past a turn: the rest counts
        {-120.0f, {80.0f, -120.0f, -20.0f}, 1, 180.0f, -1},
    };
    const play::LineView column(3, 100.0f, 4, Dir::Enum_Verticle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        const play::LineView::Layout layout = column.At(c.s);
        ASSERT_EQ(layout.count, 3);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(layout.blocks[k].x, 0.0f) << k;
            EXPECT_NEAR(layout.blocks[k].y, c.y[k], 1e-3f) << k;
        }
        EXPECT_EQ(layout.crossing, c.crossing);
        EXPECT_NEAR(layout.backup.y, c.backupY, 1e-3f);
        EXPECT_EQ(column.SettledOffset(c.s), c.settled);
    }
}

}  // namespace

/*
 * Checks the drawing on a picture of n by n blocks pixel by pixel: white grid lines along the
 * block borders and one small mark in the lower left corner of each block. Except in the blending
 * test the pictures start black, so any other colour was put there by the drawing. The test atlas
 * gives each block's mark a known colour, from which ExpectMarksOnly works out what each pixel
 * must be. Block rows are counted from the bottom.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TestContent.h"
#include "play/BlockPicture.h"

namespace {

using engine::Color;
using engine::Texture;
using engine::TextureFormat;

using test_content::MarkAtlas;
using test_content::MarkColor;

Texture BlackPicture(int side) {
    return Texture(side, side, TextureFormat::RGB24);
}

bool IsWhite(const Texture& texture, int x, int y) {
    return texture.GetPixel(x, y) == Color::White();
}

TEST(GridLines, WhiteExactlyAlongTheBlockBorders) {
    struct Case {
        int n, side;
        std::set<int> lines;  // columns (and rows) that are white
    };
    // Each block whitens its own outermost pixels, so an inner border is two pixels wide and an
    // outer edge one. With 200-pixel blocks the first covers 0 to 199 and the second starts at
    // 200.
    const Case cases[] = {
        {3, 600, {0, 199, 200, 399, 400, 599}},
        // b = 142: the rightmost and topmost 6 pixels belong to no block and stay as they were.
        {7, 1000, {0, 141, 142, 283, 284, 425, 426, 567, 568, 709, 710, 851, 852, 993}},
    };
    for (const Case& c : cases) {
        Texture picture = BlackPicture(c.side);
        play::DrawGridLines(picture, c.n);
        const int b = play::BlockPixelSize(picture, c.n);
        // The scan has to run through the inside of a block; along a border pixel such as 0 each
        // point within the blocks would be white.
        const int across = b / 2;  // inside the first block row and column
        for (int at = 0; at < c.side; ++at) {
            const bool line = c.lines.contains(at);
            EXPECT_EQ(IsWhite(picture, at, across), line) << c.n << "x" << c.n << " column " << at;
            EXPECT_EQ(IsWhite(picture, across, at), line) << c.n << "x" << c.n << " row " << at;
        }
        // Lines end where the blocks end.
        const int beyond = c.n * b;
        if (beyond < c.side) {
            EXPECT_FALSE(IsWhite(picture, 141, beyond));
            EXPECT_FALSE(IsWhite(picture, beyond, 141));
        }
    }
}

TEST(Marks, SizeGrowsFromAQuarterOfABlockUntilItCoversTooMuchOfIt) {
    struct Case {
        int n, block, spriteWidth, spriteHeight;
        engine::Vector2Int expected;
    };
    // The expected widths fit a share of the block that rises evenly from a quarter at 3x3 towards
    // a half at 9x9: 180 * 0.375 = 67.5 gives 67. The height follows the sprite's shape, also
    // rounded down: 67 * 40 / 80 = 33.5 gives 33. A sprite of width 0 has no shape to follow and
    // gets no size.
    const Case cases[] = {
        {3, 200, 40, 20, {50, 25}}, {3, 200, 97, 45, {50, 23}},  // a quarter of 200 stays 50 whatever the
                                                                 // sprite width
        {6, 180, 80, 40, {67, 33}}, {7, 142, 40, 20, {59, 29}},
        {9, 120, 97, 45, {52, 24}},  // half the block would cover 11 % of it
        {9, 120, 0, 45, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(play::MarkSize(c.n, c.block, c.spriteWidth, c.spriteHeight), c.expected)
            << c.n << " " << c.block << " " << c.spriteWidth;
    }
}

TEST(Marks, FromSevenBySevenUpAMarkCoversAtMostATenthOfItsBlock) {
    struct Shape {
        int width, height;
    };
    // Wide, squat and almost square marks; blocks of 1080- and 2048-pixel pictures.
    const Shape shapes[] = {{97, 45}, {40, 20}, {82, 64}};
    for (const int n : {7, 8, 9}) {
        for (const int side : {1080, 2048}) {
            const int b = side / n;
            for (const Shape& shape : shapes) {
                const engine::Vector2Int size = play::MarkSize(n, b, shape.width, shape.height);
                // A 52 by 24 mark on a 120-pixel block covers 1248 of 14400 pixels, 8.7 %. The
                // lower bound below keeps marks that are merely tiny from passing.
                const double share = static_cast<double>(size.x) * size.y / (static_cast<double>(b) * b);
                EXPECT_LE(share, 0.10) << n << "x" << n << " block " << b << " mark " << shape.width << "x" << shape.height;
                EXPECT_GE(share, 0.07) << n << "x" << n << " block " << b << " mark " << shape.width << "x" << shape.height;
            }
        }
    }
}

// Every pixel of the picture: inside the mark of its block 70 % of the mark's colour
// over black, black everywhere else.
void ExpectMarksOnly(const Texture& picture, int n, engine::Vector2Int size, int lastDrawn) {
    const int b = play::BlockPixelSize(picture, n);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int column = x / b;
            const int row = y / b;
            const engine::Vector2Int origin = play::MarkOrigin(column, row, b);
            // lastDrawn counts blocks from the lower left, row by row, and -1 means no mark at
            // all. The checks of column and row leave out the strip beyond the last block: with n
            // = 7 and b = 142, x = 995 gives column 7.
            const bool inMark = column < n && row < n && row * n + column <= lastDrawn && x >= origin.x &&
                                x < origin.x + size.x && y >= origin.y && y < origin.y + size.y;
            const Color mark = MarkColor(column, row);
            // The mark's colour was rounded to a byte in its texture before it was blended, so the
            // expected value goes through the same rounding first.
            const auto blended = [](float channel) {
                return 0.7f * engine::ByteToChannel(engine::ChannelToByte(channel));
            };
            const Color expected =
                inMark ? Color{blended(mark.r), blended(mark.g), blended(mark.b), 1.0f} : Color::Black();
            const Color actual = picture.GetPixel(x, y);
            ASSERT_EQ(engine::ChannelToByte(actual.r), engine::ChannelToByte(expected.r)) << x << "," << y;
            ASSERT_EQ(engine::ChannelToByte(actual.g), engine::ChannelToByte(expected.g)) << x << "," << y;
            ASSERT_EQ(engine::ChannelToByte(actual.b), engine::ChannelToByte(expected.b)) << x << "," << y;
        }
    }
}

TEST(Marks, EachBlockGetsItsOwnMarkInItsLowerLeftCorner) {
    struct Case {
        int n, side;
        engine::Vector2Int size;
    };
    const Case cases[] = {{3, 600, {50, 25}}, {7, 1000, {59, 29}}, {9, 1080, {50, 25}}};
    const engine::SpriteAtlas atlas = MarkAtlas();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + "x" + std::to_string(c.n));
        Texture picture = BlackPicture(c.side);
        EXPECT_EQ(play::DrawMarks(picture, atlas, c.n), std::nullopt);
        ExpectMarksOnly(picture, c.n, c.size, c.n * c.n - 1);
    }
    // The examples placed by hand, 8 % of 200 in from each corner: (16, 16), (216, 16), (416, 16), (16, 216).
    Texture picture = BlackPicture(600);
    ASSERT_EQ(play::DrawMarks(picture, atlas, 3), std::nullopt);
    for (const engine::Vector2Int corner : {engine::Vector2Int{16, 16}, {216, 16}, {416, 16}, {16, 216}}) {
        EXPECT_NE(picture.GetPixel(corner.x, corner.y), Color::Black());
        EXPECT_EQ(picture.GetPixel(corner.x - 1, corner.y), Color::Black());
        EXPECT_EQ(picture.GetPixel(corner.x, corner.y - 1), Color::Black());
    }
}

TEST(Marks, StopAtTheFirstMarkThatCannotBeDrawn) {
    Texture picture = BlackPicture(600);
    EXPECT_EQ(play::DrawMarks(picture, MarkAtlas("C2"), 3), "spr is null...");
    // C2 is index 5 on a 3x3 board (row 1, column 2), so marks 0 to 4 stay in the picture: a
    // failure does not take back what was already drawn.
    ExpectMarksOnly(picture, 3, {50, 25}, 4);  // A1 … B2 drawn

    engine::SpriteAtlas unreadable = MarkAtlas();
    unreadable.sprites().front()->texture()->SetReadable(false);
    Texture untouched = BlackPicture(600);
    EXPECT_EQ(play::DrawMarks(untouched, unreadable, 3), "A1(Clone) (Sprite) is not readable...");
    ExpectMarksOnly(untouched, 3, {50, 25}, -1);
}

TEST(Marks, BlendEveryChannelTransparentInkToo) {
    const Color grey{101 / 255.0f, 101 / 255.0f, 101 / 255.0f, 101 / 255.0f};
    Texture picture(4, 4, TextureFormat::RGBA32);
    picture.FillRect(0, 0, 4, 4, grey);
    Texture mark(1, 1, TextureFormat::RGBA32);
    mark.FillRect(0, 0, 1, 1, Color::Clear());
    ASSERT_TRUE(play::BlendMark(picture, mark, {1, 2}));
    const Color blended = picture.GetPixel(1, 2);
    // The mark is fully transparent, yet 70 % of its 0 is mixed with 30 % of 101: its alpha is not
    // used as coverage, and the picture's alpha is blended like a colour.
    for (const float channel : {blended.r, blended.g, blended.b, blended.a}) {
        EXPECT_EQ(engine::ChannelToByte(channel), 30);  // 101 * 0.3
    }
    EXPECT_EQ(picture.GetPixel(2, 2), grey);
    EXPECT_FALSE(play::BlendMark(picture, mark, {4, 0}));  // outside: refused, nothing written
}

}  // namespace

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/gfx/Texture.h"
#include "engine/math/Vector2Int.h"

// The pixel work of cutting a level picture into n x n blocks. Texture coordinates
// have their origin at the bottom-left pixel; block (column, row) is the square of
// side BlockPixelSize at (column * side, row * side).
namespace play {

// The side of one block in pixels: the picture's width / n, truncated. Pixels beyond
// n * side on the right and at the top belong to no block.
int BlockPixelSize(const engine::Texture& picture, int n);

// Blocks narrower than this show little but their grid lines and mark.
inline constexpr int kMinBlockPixels = 8;

// A copy of the picture to cut into n x n blocks. One too small to give every block
// kMinBlockPixels a side (a sliver, a tiny icon) is its centred square scaled up to
// that, so that no board is ever cut into empty blocks.
std::shared_ptr<engine::Texture> CuttablePicture(const engine::Texture& picture, int n);

// The sprite of block (column, row): its square of the picture, pivot at the centre.
std::shared_ptr<engine::Sprite> BlockSprite(const std::shared_ptr<engine::Texture>& picture, int column,
                                            int row, int blockPixels);

// White lines along every block border: 1 pixel wide at the outer edges, 2 pixels
// (one on each side of the border) inside.
void DrawGridLines(engine::Texture& picture, int n);

// The mark naming block (column, row): its column letter and row number, "A1" at the bottom-left.
std::string MarkName(int column, int row);

// The largest share of a block's area a mark may cover: small blocks on screen need a
// larger mark to be read, but beyond this it hides the picture it names.
inline constexpr double kMaxMarkArea = 0.09;

// The size a mark sprite of that size is drawn at: a quarter of the block width on a
// 3 x 3 board growing with the board, proportions kept, never over kMaxMarkArea of the block.
engine::Vector2Int MarkSize(int n, int blockPixels, int spriteWidth, int spriteHeight);

// How far a mark sits in from its block's lower-left corner, as a share of the block: clear
// of the keyboard cursor's ring, which lies inside the block's edge.
inline constexpr float kMarkInset = 0.08f;
// The keyboard cursor's ring, as a share of the block it outlines.
inline constexpr float kCursorRing = 0.06f;

// The lower-left corner of the mark of block (column, row), kMarkInset in from the corner
// and never on the grid lines.
engine::Vector2Int MarkOrigin(int column, int row, int blockPixels);

// Blends the mark 70 % into the picture with its lower-left corner at `origin`,
// every channel, transparent mark pixels too; only that rectangle is read and written.
bool BlendMark(engine::Texture& picture, const engine::Texture& mark, engine::Vector2Int origin);

// Draws the mark of every block, rows from the bottom, each from left to right.
// Stops at the first mark that cannot be drawn and returns the error to log: the mark
// is missing from the atlas, or its page cannot be read.
std::optional<std::string> DrawMarks(engine::Texture& picture, const engine::SpriteAtlas& marks, int n);

}  // namespace play

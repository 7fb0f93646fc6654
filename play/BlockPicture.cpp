/*
 * Prepares a level picture for the board: makes a copy large enough to cut, draws the grid lines
 * and block marks into it, and makes one sprite per block. The drawing functions change the
 * texture they are given, so they belong on a copy such as the one from CuttablePicture. Cuts,
 * lines and marks meet at the same borders because they share the block side from BlockPixelSize.
 */
#include "play/BlockPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gfx/TextureScale.h"
#include "shell/GalleryPictures.h"

namespace play {
namespace {

constexpr float kMarkBlend = 0.7f;
constexpr engine::Color kGridLine = engine::Color::White();

}  // namespace

int BlockPixelSize(const engine::Texture& picture, int n) {
    // 0 for an n that is not positive, which also avoids the division. A width of 203 with n = 4
    // gives 50 and leaves 3 pixels over.
    return n > 0 ? picture.width() / n : 0;
}

std::shared_ptr<engine::Texture> CuttablePicture(const engine::Texture& picture, int n) {
    const int side = std::min(picture.width(), picture.height());
    // The shorter side decides. With n = 10 the need is 80 pixels, so a 300 x 60 picture is
    // reduced to its 60 pixel square and scaled to 80 x 80.
    const int needed = n * kMinBlockPixels;
    if (side >= needed) return picture.Clone();
    const std::shared_ptr<engine::Texture> square = shell::CentredSquare(picture);
    if (!square) return nullptr;
    return engine::ScaleTexture(*square, needed, needed);
}

std::shared_ptr<engine::Sprite> BlockSprite(const std::shared_ptr<engine::Texture>& picture, int column,
                                            int row, int blockPixels) {
    const auto b = static_cast<float>(blockPixels);
    return engine::Sprite::Create(picture, {column * b, row * b, b, b}, {0.5f, 0.5f});
}

void DrawGridLines(engine::Texture& picture, int n) {
    const int b = BlockPixelSize(picture, n);
    const int extent = n * b;
    if (b < 1) return;
    for (int k = 0; k <= n; ++k) {
        // Inner lines start one pixel before the border to cover both sides of it. For n = 3 and b
        // = 10 they start at 0, 9, 19 and 29 with widths 1, 2, 2 and 1, so the last one stays
        // inside the extent of 30.
        const int at = k == 0 ? 0 : k * b - 1;
        const int width = k == 0 || k == n ? 1 : 2;
        picture.FillRect(at, 0, width, extent, kGridLine);
        picture.FillRect(0, at, extent, width, kGridLine);
    }
}

std::string MarkName(int column, int row) {
    // Gives a capital letter for columns 0 to 25; (2, 0) becomes "C1".
    std::string name(1, static_cast<char>('A' + column));
    name += std::to_string(row + 1);
    return name;
}

engine::Vector2Int MarkSize(int n, int blockPixels, int spriteWidth, int spriteHeight) {
    if (spriteWidth <= 0 || spriteHeight <= 0) return {};
    // The width share rises evenly with the board: 0.25 at n = 3, 0.5 at n = 9.
    const double share = (n - 3) * 0.25 / 6.0 + 0.25;
    const double grown = static_cast<double>(blockPixels) / spriteWidth * share;
    const double block = static_cast<double>(blockPixels) * blockPixels;
    // Scaling both sides by f multiplies the area by f squared, hence the root. For a 200 pixel
    // block and a 100 x 100 sprite the cap is 0.6: at n = 3 the growth factor 0.5 wins and gives
    // 50 pixels, at n = 9 it would be 1.0 and the cap gives 60.
    const double capped = std::sqrt(kMaxMarkArea * block / (static_cast<double>(spriteWidth) * spriteHeight));
    const double factor = std::min(grown, capped);
    // Sizes that are whole in exact arithmetic (a quarter of 200) must not lose a pixel to rounding.
    constexpr double kSlack = 1e-6;
    return {static_cast<int>(factor * spriteWidth + kSlack),
            static_cast<int>(factor * spriteHeight + kSlack)};
}

engine::Vector2Int MarkOrigin(int column, int row, int blockPixels) {
    // A grid line takes the first pixel row and column of a block, so the minimum of 2 keeps small
    // blocks clear of it: 8 pixels give ceil(0.64) = 1, raised to 2, while 60 give ceil(4.8) = 5.
    const int inset = std::max(2, static_cast<int>(std::ceil(static_cast<float>(blockPixels) * kMarkInset)));
    return {column * blockPixels + inset, row * blockPixels + inset};
}

bool BlendMark(engine::Texture& picture, const engine::Texture& mark, engine::Vector2Int origin) {
    std::vector<engine::Color> pixels = picture.GetPixels(origin.x, origin.y, mark.width(), mark.height());
    // Both reads are checked before anything is written, so a failure here leaves the picture
    // unchanged.
    if (pixels.empty()) return false;
    const std::vector<engine::Color> ink = mark.GetPixels(0, 0, mark.width(), mark.height());
    if (ink.size() != pixels.size()) return false;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = engine::Color::Lerp(pixels[i], ink[i], kMarkBlend);
    return picture.SetPixels(origin.x, origin.y, mark.width(), mark.height(), pixels);
}

std::optional<std::string> DrawMarks(engine::Texture& picture, const engine::SpriteAtlas& marks, int n) {
    const int b = BlockPixelSize(picture, n);
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            const std::string name = MarkName(column, row);
            const std::shared_ptr<engine::Sprite> sprite = marks.GetSprite(name);
            // An error return leaves the marks drawn so far in the picture.
            if (!sprite) return "spr is null...";
            const engine::Texture& page = *sprite->texture();
            if (!page.isReadable()) return sprite->ToString() + " is not readable...";
            const engine::Rect& rect = sprite->rect();
            const int width = static_cast<int>(std::lround(rect.width));
            const int height = static_cast<int>(std::lround(rect.height));
            // The sprite is one rectangle of its page, so that part is copied out before it is
            // scaled.
            const auto source = page.CopyRect(static_cast<int>(std::lround(rect.x)),
                                              static_cast<int>(std::lround(rect.y)), width, height);
            const engine::Vector2Int size = MarkSize(n, b, width, height);
            const auto scaled = source ? engine::ScaleTexture(*source, size.x, size.y) : nullptr;
            if (!scaled || !BlendMark(picture, *scaled, MarkOrigin(column, row, b))) {
                return "mark " + name + " does not fit a block of " + std::to_string(b) + " pixels...";
            }
            picture.Apply();
        }
    }
    return std::nullopt;
}

}  // namespace play

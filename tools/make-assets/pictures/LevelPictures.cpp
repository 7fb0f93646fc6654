/*
 * Draws a level picture from its number alone: the number picks a painter and a variant, the
 * painter fills a canvas, and grain is added before conversion to a named texture.
 */
#include "tools/make-assets/pictures/LevelPictures.h"

#include <array>
#include <string>

#include "engine/io/Log.h"
#include "tools/make-assets/pictures/Styles.h"

namespace art {
namespace {

using Painter = void (*)(Canvas&, int);

// Styles take turns, so neighbouring levels never look alike.
constexpr std::array<Painter, 10> kStyles{PaintLandscape, PaintStainedGlass, PaintMandala, PaintFractal,
                                          PaintSkyline,   PaintMosaic,       PaintFlowers, PaintGeometric,
                                          PaintSpace,     PaintLowPoly};
// Raising this adds pictures after the existing ones, while changing the number of styles
// reassigns most numbers.
constexpr int kVariants = 3;

}  // namespace

int LevelPictureCount() { return static_cast<int>(kStyles.size()) * kVariants; }

engine::Texture GenerateLevelPicture(int number, int size) {
    if (number < 1 || number > LevelPictureCount()) {
        engine::Log::Error("level picture " + std::to_string(number) + " does not exist, drawing picture 1");
        number = 1;
    }
    Canvas canvas(std::max(size, 1));
    const int index = number - 1;
    // Picture 14 has index 13, which gives style 3, PaintFractal, and variant 1.
    const auto style = static_cast<std::size_t>(index) % kStyles.size();
    kStyles[style](canvas, index / static_cast<int>(kStyles.size()));
    // The unsigned product may wrap; it only has to give each picture its own grain.
    canvas.AddGrain(0.012f, static_cast<std::uint32_t>(number) * 2654435761u);
    engine::Texture texture = canvas.ToTexture();
    texture.SetName(std::to_string(number));
    return texture;
}

}  // namespace art

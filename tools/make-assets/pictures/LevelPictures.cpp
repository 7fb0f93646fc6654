#include "tools/make-assets/pictures/LevelPictures.h"

#include <array>
#include <string>

#include "engine/io/Log.h"
#include "tools/make-assets/pictures/Styles.h"

namespace art {
namespace {

using Painter = void (*)(Canvas&, int);

struct Style {
    Painter paint;
    // How strongly a drifting wash of colour breaks up the style's calm areas (skies,
    // water, night), so that no two blocks there look alike.
    float wash;
    // Which of the style's variants each round of styles takes.
    std::array<int, 3> variants;
};

// Styles take turns, so neighbouring levels never look alike. The first is the bright
// and busy meadow: level 1 of every size, the tutorial's and practice's first picture.
constexpr std::array<Style, 10> kStyles{{
    {PaintFlowers, 0.26f, {0, 1, 2}},
    // The free panes first: the rose window would sit beside the mandala.
    {PaintStainedGlass, 0.0f, {1, 2, 0}},
    {PaintMandala, 0.0f, {0, 1, 2}},
    {PaintFractal, 0.32f, {0, 1, 2}},
    {PaintSkyline, 0.32f, {0, 1, 2}},
    {PaintMosaic, 0.36f, {0, 1, 2}},
    {PaintLandscape, 0.3f, {0, 1, 2}},
    {PaintGeometric, 0.0f, {0, 1, 2}},
    {PaintSpace, 0.32f, {0, 1, 2}},
    {PaintLowPoly, 0.26f, {0, 1, 2}},
}};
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
    const Style& style = kStyles[static_cast<std::size_t>(index) % kStyles.size()];
    style.paint(canvas, style.variants[static_cast<std::size_t>(index) / kStyles.size()]);
    if (style.wash > 0.0f) canvas.AddWash(style.wash, 4.0f, static_cast<std::uint32_t>(number) * 40503u);
    canvas.AddGrain(0.012f, static_cast<std::uint32_t>(number) * 2654435761u);
    engine::Texture texture = canvas.ToTexture();
    texture.SetName(std::to_string(number));
    return texture;
}

}  // namespace art

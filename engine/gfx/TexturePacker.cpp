/*
 * Packs several textures into one by trying canvases in order of growing area until stb_rect_pack
 * places every rectangle. PackTextures checks its inputs and collects their sizes, PackRectangles
 * picks the canvas and the places, and the pixels are then copied to those places. Input order is
 * kept throughout, so index i means the same picture in the sizes, the places and the resulting
 * rectangles. Failures come back as an empty optional or as an error text with a null texture.
 */
#include "engine/gfx/TexturePacker.h"

#include <algorithm>
#include <cstdlib>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace engine {
namespace {

struct Canvas {
    int width;
    int height;
};

// Power-of-two sides up to maxSide, plus maxSide itself, smallest area first and
// squarer shapes before flatter ones of the same area. Powers of two keep the
// normalised rectangles exact: x / side * side gives x back in floating point.
std::vector<Canvas> CandidateCanvases(int maxSide) {
    std::vector<int> sides;
    // The loop stops below maxSide, which is then added once, so a power of two is not listed
    // twice. A maxSide of 100 gives 1, 2, 4, 8, 16, 32, 64, 100.
    for (int side = 1; side < maxSide; side *= 2) sides.push_back(side);
    sides.push_back(maxSide);
    std::vector<Canvas> canvases;
    for (int width : sides) {
        for (int height : sides) canvases.push_back({width, height});
    }
    std::sort(canvases.begin(), canvases.end(), [](Canvas a, Canvas b) {
        const long long areaA = static_cast<long long>(a.width) * a.height;
        const long long areaB = static_cast<long long>(b.width) * b.height;
        if (areaA != areaB) return areaA < areaB;
        const int skewA = std::abs(a.width - a.height);
        const int skewB = std::abs(b.width - b.height);
        if (skewA != skewB) return skewA < skewB;
        // The last tie is between a shape and its transpose: 64 x 32 is tried before 32 x 64. With
        // this rule no two different canvases compare equal, so the order is fully determined.
        return a.width > b.width;
    });
    return canvases;
}

bool TryPack(std::span<const PixelRect> sizes, Canvas canvas, std::vector<PixelRect>& places) {
    // One node per column of width lets stb_rect_pack work at full horizontal resolution without
    // running out of nodes.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(canvas.width));
    stbrp_context context;
    stbrp_init_target(&context, canvas.width, canvas.height, nodes.data(), static_cast<int>(nodes.size()));
    std::vector<stbrp_rect> rects(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = sizes[i].width;
        rects[i].h = sizes[i].height;
    }
    // The result is 1 only when every rectangle was placed. On failure places stays untouched, so
    // the next canvas can reuse it.
    if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) != 1) return false;
    // stb_rect_pack hands the rectangles back in their input order.
    places.resize(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) places[i] = {rects[i].x, rects[i].y, sizes[i].width, sizes[i].height};
    return true;
}

}  // namespace

std::optional<PackLayout> PackRectangles(std::span<const PixelRect> sizes, int maxSide) {
    if (sizes.empty() || maxSide < 1) return std::nullopt;
    int widest = 0;
    int tallest = 0;
    long long area = 0;
    for (const PixelRect& size : sizes) {
        if (size.width < 0 || size.height < 0) return std::nullopt;
        widest = std::max(widest, size.width);
        tallest = std::max(tallest, size.height);
        // Summed in long long, because the total of many large pictures can exceed an int.
        area += static_cast<long long>(size.width) * size.height;
    }
    if (widest > maxSide || tallest > maxSide) return std::nullopt;
    PackLayout layout;
    for (const Canvas canvas : CandidateCanvases(maxSide)) {
        // Cheap lower bounds that spare a packing attempt. Two 3 x 3 squares need 18 pixels, so 4
        // x 4 is skipped; 8 x 4 is the first canvas that passes, and there they fit side by side.
        if (canvas.width < widest || canvas.height < tallest ||
            static_cast<long long>(canvas.width) * canvas.height < area) {
            continue;
        }
        if (TryPack(sizes, canvas, layout.places)) {
            layout.width = canvas.width;
            layout.height = canvas.height;
            return layout;
        }
    }
    return std::nullopt;
}

PackResult PackTextures(std::span<const std::shared_ptr<Texture>> textures, int maxSide) {
    if (textures.empty()) return {nullptr, {}, "no textures to pack"};
    std::vector<PixelRect> sizes;
    bool alpha = false;
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const Texture* texture = textures[i].get();
        if (texture == nullptr) return {nullptr, {}, "texture " + std::to_string(i) + " to pack is missing"};
        if (!texture->isReadable()) return {nullptr, {}, "texture " + texture->name() + " to pack is not readable"};
        sizes.push_back({0, 0, texture->width(), texture->height()});
        // One RGBA32 input is enough to make the whole page RGBA32; CopyPixelsFrom then gives the
        // RGB24 pictures an alpha of 255.
        alpha = alpha || texture->format() == TextureFormat::RGBA32;
    }
    const std::optional<PackLayout> layout = PackRectangles(sizes, maxSide);
    if (!layout) {
        return {nullptr, {},
                std::to_string(textures.size()) + " textures do not fit into " + std::to_string(maxSide) + " x " +
                    std::to_string(maxSide) + " pixels"};
    }
    PackResult result;
    result.texture = std::make_shared<Texture>(layout->width, layout->height,
                                               alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24);
    // Space between the pictures stays transparent rather than opaque black.
    if (alpha) std::fill(result.texture->mutableData().begin(), result.texture->mutableData().end(), std::uint8_t{0});
    const auto width = static_cast<float>(layout->width);
    const auto height = static_cast<float>(layout->height);
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const PixelRect& place = layout->places[i];
        // The result needs no check: each source was found readable, the rectangle is the whole
        // picture, and the layout keeps its place inside the canvas.
        result.texture->CopyPixelsFrom(*textures[i], 0, 0, place.width, place.height, place.x, place.y);
        // A picture 32 wide placed at x = 64 on a page 256 wide gets x = 0.25 and width = 0.125.
        result.rects.emplace_back(static_cast<float>(place.x) / width, static_cast<float>(place.y) / height,
                                  static_cast<float>(place.width) / width, static_cast<float>(place.height) / height);
    }
    result.texture->Apply();
    return result;
}

}  // namespace engine

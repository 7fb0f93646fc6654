#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/gfx/Texture.h"
#include "tools/make-assets/pictures/Paint.h"

namespace art {

// Runs body(i) for every i in [begin, end) on several threads; small ranges run inline.
void ParallelFor(int begin, int end, const std::function<void(int)>& body);

struct Box {
    V2 min;
    V2 max;
    static Box Around(V2 centre, float radius) {
        return {{centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius}};
    }
};

// A square float RGB picture that painters draw into in normalised coordinates
// (y downwards). Shapes are blended with analytic coverage from their signed
// distance, so edges are anti-aliased without supersampling.
class Canvas {
public:
    explicit Canvas(int size) : size_(size), pixels_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {}

    int size() const { return size_; }
    // One pixel in normalised units: the width of an anti-aliased edge.
    float pixel() const { return 1.0f / static_cast<float>(size_); }
    Rgb& At(int x, int y) { return pixels_[Index(x, y)]; }
    const Rgb& At(int x, int y) const { return pixels_[Index(x, y)]; }
    // Bilinear read at normalised coordinates, clamped to the picture.
    Rgb Sample(V2 p) const;

    // shade(p, colour) rewrites every pixel of the rows [y0, y1), p its centre.
    template <class F>
    void ShadeRows(int y0, int y1, F&& shade) {
        ParallelFor(std::max(y0, 0), std::min(y1, size_), [&](int y) {
            const float fy = (static_cast<float>(y) + 0.5f) * pixel();
            for (int x = 0; x < size_; ++x) shade(V2{(static_cast<float>(x) + 0.5f) * pixel(), fy}, At(x, y));
        });
    }
    template <class F>
    void Shade(F&& shade) {
        ShadeRows(0, size_, shade);
    }
    // colour(p) for shapes without a distance: one sample per pixel, then four more
    // where a pixel differs from its neighbours, so edges are smooth and flat areas cheap.
    template <class F>
    void ShadeAdaptive(F&& colour, float threshold = 0.03f) {
        const float px = pixel();
        ShadeRows(0, size_, [&](V2 p, Rgb& c) { c = colour(p); });
        std::vector<std::uint8_t> edge(pixels_.size());
        ParallelFor(0, size_, [&](int y) {
            for (int x = 0; x < size_; ++x) {
                const Rgb& c = At(x, y);
                float difference = 0.0f;
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                    const int nx = std::clamp(x + dx, 0, size_ - 1);
                    const int ny = std::clamp(y + dy, 0, size_ - 1);
                    const Rgb& n = At(nx, ny);
                    difference = std::max({difference, std::abs(n.r - c.r), std::abs(n.g - c.g), std::abs(n.b - c.b)});
                }
                edge[Index(x, y)] = difference > threshold ? 1 : 0;
            }
        });
        // A rotated grid of four samples inside the pixel, with the centre already taken.
        constexpr std::array<V2, 4> kOffsets{{{-0.125f, -0.375f}, {0.375f, -0.125f}, {0.125f, 0.375f}, {-0.375f, 0.125f}}};
        ParallelFor(0, size_, [&](int y) {
            for (int x = 0; x < size_; ++x) {
                if (edge[Index(x, y)] == 0) continue;
                const V2 centre{(static_cast<float>(x) + 0.5f) * px, (static_cast<float>(y) + 0.5f) * px};
                Rgb sum = At(x, y);
                for (const V2& o : kOffsets) sum += colour(centre + o * px);
                At(x, y) = sum * 0.2f;
            }
        });
    }
    // shade(p, colour) over the pixels that the box touches.
    template <class F>
    void Region(Box box, F&& shade) {
        const int x0 = std::max(0, static_cast<int>(std::floor(box.min.x * static_cast<float>(size_))) - 1);
        const int x1 = std::min(size_, static_cast<int>(std::ceil(box.max.x * static_cast<float>(size_))) + 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(box.min.y * static_cast<float>(size_))) - 1);
        const int y1 = std::min(size_, static_cast<int>(std::ceil(box.max.y * static_cast<float>(size_))) + 1);
        if (x0 >= x1 || y0 >= y1) return;
        auto row = [&](int y) {
            const float fy = (static_cast<float>(y) + 0.5f) * pixel();
            for (int x = x0; x < x1; ++x) shade(V2{(static_cast<float>(x) + 0.5f) * pixel(), fy}, At(x, y));
        };
        if ((x1 - x0) * (y1 - y0) < 8192) {
            for (int y = y0; y < y1; ++y) row(y);
        } else {
            ParallelFor(y0, y1, row);
        }
    }
    // Paints a shape: where sdf(p) < 0 the colour(p) covers, with a one-pixel soft edge.
    template <class Sdf, class Col>
    void Fill(Box box, Sdf&& sdf, Col&& colour, float opacity = 1.0f) {
        const float px = pixel();
        Region(box, [&](V2 p, Rgb& c) {
            const float coverage = Clamp01(0.5f - sdf(p) / px) * opacity;
            if (coverage > 0.0f) c = Mix(c, colour(p), coverage);
        });
    }
    // Coverage of a distance at this canvas's pixel size.
    float Coverage(float distance) const { return Clamp01(0.5f - distance / pixel()); }

    // Fine grain over everything, so no area of the picture is perfectly flat.
    void AddGrain(float amount, std::uint32_t seed);
    // A soft wash of colour that drifts across the picture at the scale of a few blocks,
    // so that no two blocks of a calm area (a sky, a lake) look alike.
    void AddWash(float amount, float scale, std::uint32_t seed);
    // An RGB24 texture, bottom row first as the engine stores it.
    engine::Texture ToTexture() const;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(x);
    }

    int size_;
    std::vector<Rgb> pixels_;
};

}  // namespace art

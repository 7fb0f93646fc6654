/*
 * Implements the canvas's work on whole pictures and the thread helper beneath it. ParallelFor
 * deals out rows to several threads, and grain, wash and the texture export run on it, each body
 * writing only to its own row. Grain and wash change the float pixels in place; ToTexture converts
 * them to bytes at the end.
 */
#include "tools/make-assets/pictures/Canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "tools/make-assets/pictures/Noise.h"

namespace art {

void ParallelFor(int begin, int end, const std::function<void(int)>& body) {
    const int count = end - begin;
    // hardware_concurrency may return 0 when the number is unknown; the clamp makes that one
    // thread.
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    if (count < 16 || threads == 1) {
        for (int i = begin; i < end; ++i) body(i);
        return;
    }
    std::atomic<int> next{begin};
    auto worker = [&] {
        // The shared counter hands out one index at a time, so a thread with cheap rows simply
        // takes more of them. The order of the calls is not fixed, and `body` must not depend on
        // it.
        for (int i = next++; i < end; i = next++) body(i);
    };
    // The jthreads join when the pool is destroyed, so the function returns only after every row
    // is done. The pool is declared after `next` and `worker`, which the threads use, and is
    // therefore destroyed first.
    std::vector<std::jthread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
}

Rgb Canvas::Sample(V2 p) const {
    // Pixel centres lie at half steps. On a canvas of 100 pixels, p.x = 0.5 gives fx = 49.5, an
    // equal mix of the columns 49 and 50.
    const float fx = std::clamp(p.x * static_cast<float>(size_) - 0.5f, 0.0f, static_cast<float>(size_ - 1));
    const float fy = std::clamp(p.y * static_cast<float>(size_) - 0.5f, 0.0f, static_cast<float>(size_ - 1));
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, size_ - 1);
    const int y1 = std::min(y0 + 1, size_ - 1);
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    return Mix(Mix(At(x0, y0), At(x1, y0), tx), Mix(At(x0, y1), At(x1, y1), tx), ty);
}

void Canvas::AddGrain(float amount, std::uint32_t seed) {
    ParallelFor(0, size_, [&](int y) {
        for (int x = 0; x < size_; ++x) {
            const float n = (Hash01(x, y, seed) + Hash01(x, y, seed + 1u) - 1.0f) * amount;
            Rgb& c = At(x, y);
            // One value for all three channels shifts the brightness without tinting the pixel.
            c = c + Rgb{n, n, n};
        }
    });
}

void Canvas::AddWash(float amount, float scale, std::uint32_t seed) {
    // How busy each cell of a coarse grid is: the spread of brightness inside it. Busy
    // areas already tell their blocks apart, so the wash stays faint there.
    constexpr int kCells = 48;
    const int cell = std::max(1, size_ / kCells);
    std::vector<float> calm(kCells * kCells, 1.0f);
    // This pass must finish before the next one starts, because it measures the picture that the
    // wash then changes.
    ParallelFor(0, kCells, [&](int cy) {
        for (int cx = 0; cx < kCells; ++cx) {
            float sum = 0.0f, squares = 0.0f;
            int count = 0;
            for (int y = cy * cell; y < std::min(size_, (cy + 1) * cell); ++y) {
                for (int x = cx * cell; x < std::min(size_, (cx + 1) * cell); ++x) {
                    const float l = Luma(At(x, y));
                    sum += l;
                    squares += l * l;
                    ++count;
                }
            }
            // On a canvas of fewer than 48 pixels some cells lie outside the picture; they keep
            // the value 1.
            if (count == 0) continue;
            const float mean = sum / static_cast<float>(count);
            // Rounding can push the variance of a flat cell slightly below zero, which the square
            // root could not take.
            const float spread = std::sqrt(std::max(0.0f, squares / static_cast<float>(count) - mean * mean));
            calm[static_cast<std::size_t>(cy * kCells + cx)] = 1.0f - Smoothstep(0.02f, 0.09f, spread);
        }
    });
    ParallelFor(0, size_, [&](int y) {
        const float fy = (static_cast<float>(y) + 0.5f) * pixel();
        for (int x = 0; x < size_; ++x) {
            const float fx = (static_cast<float>(x) + 0.5f) * pixel();
            // Bilinear between cell centres, so the mask has no steps.
            const float gx = std::clamp(fx * kCells - 0.5f, 0.0f, kCells - 1.001f);
            // The upper bound of 46.999 keeps iy at 46 or less, so the neighbour iy + 1 stays
            // inside the 48 cells.
            const float gy = std::clamp(fy * kCells - 0.5f, 0.0f, kCells - 1.001f);
            const int ix = static_cast<int>(gx);
            const int iy = static_cast<int>(gy);
            const float tx = gx - static_cast<float>(ix);
            const float ty = gy - static_cast<float>(iy);
            const auto at = [&](int cx, int cy) { return calm[static_cast<std::size_t>(cy * kCells + cx)]; };
            const float still = Lerp(Lerp(at(ix, iy), at(ix + 1, iy), tx), Lerp(at(ix, iy + 1), at(ix + 1, iy + 1), tx), ty);
            // The busiest areas still get 35 % of the amount, fully calm ones all of it.
            const float strength = amount * (0.35f + 0.65f * still);
            // A seed of its own for each channel lets the hue drift, not just the brightness.
            const Rgb drift{Fbm(fx * scale, fy * scale, seed, 3), Fbm(fx * scale, fy * scale, seed + 1u, 3),
                            Fbm(fx * scale, fy * scale, seed + 2u, 3)};
            Rgb& c = At(x, y);
            c = c + drift * strength;
        }
    });
}

engine::Texture Canvas::ToTexture() const {
    engine::Texture texture(size_, size_, engine::TextureFormat::RGB24);
    auto data = texture.mutableData();
    ParallelFor(0, size_, [&](int row) {
        const int y = size_ - 1 - row;  // the texture stores the bottom row first
        // Each row's start is computed from its index, so the threads write separate ranges; at a
        // size of 1080, row 2 starts at byte 6480.
        std::uint8_t* out = data.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(size_) * 3u;
        for (int x = 0; x < size_; ++x) {
            const Rgb& c = At(x, y);
            *out++ = engine::ChannelToByte(c.r);
            *out++ = engine::ChannelToByte(c.g);
            *out++ = engine::ChannelToByte(c.b);
        }
    });
    return texture;
}

}  // namespace art

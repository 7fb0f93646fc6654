/*
 * Spreads loops over threads and handles the canvas as a whole: smooth reads, grain and conversion
 * to bytes. Grain and conversion work row by row, and each row writes only its own pixels, so they
 * need no locks.
 */
#include "tools/make-assets/pictures/Canvas.h"

#include <atomic>
#include <thread>

#include "tools/make-assets/pictures/Noise.h"

namespace art {

void ParallelFor(int begin, int end, const std::function<void(int)>& body) {
    const int count = end - begin;
    // The hardware count may be reported as 0, which the clamp turns into 1.
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    if (count < 16 || threads == 1) {
        for (int i = begin; i < end; ++i) body(i);
        return;
    }
    std::atomic<int> next{begin};
    auto worker = [&] {
        // The atomic counter hands each index out once, so body may run in any order and at the
        // same time as itself.
        for (int i = next++; i < end; i = next++) body(i);
    };
    std::vector<std::jthread> pool;
    // The calling thread works too, so one thread fewer is started. The pool is destroyed first
    // and joins its threads while the counter still exists.
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
}

Rgb Canvas::Sample(V2 p) const {
    // Pixel centres lie at half steps: with size 4, x = 0.375 becomes exactly index 1.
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
            // Two uniform values minus 1 centre the grain on zero and favour small changes.
            const float n = (Hash01(x, y, seed) + Hash01(x, y, seed + 1u) - 1.0f) * amount;
            Rgb& c = At(x, y);
            c = c + Rgb{n, n, n};
        }
    });
}

engine::Texture Canvas::ToTexture() const {
    engine::Texture texture(size_, size_, engine::TextureFormat::RGB24);
    auto data = texture.mutableData();
    ParallelFor(0, size_, [&](int row) {
        const int y = size_ - 1 - row;  // the texture stores the bottom row first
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

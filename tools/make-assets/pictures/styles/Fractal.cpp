#include <array>
#include <cmath>

#include "tools/make-assets/pictures/Styles.h"

// Escape-time fractals with smooth colouring. Stripe averages add fine banding to
// the outside, an orbit trap colours the inside, so no part of the view is flat.
namespace art {
namespace {

struct FractalLook {
    bool julia;
    V2 centre;
    float width;
    V2 c;  // the Julia constant
    int iterations;
    float rotation;
    CosinePalette palette;
    Rgb inside;
};

const std::array<FractalLook, 3> kLooks{{
    {false, {-0.74364f, 0.13183f}, 0.0085f, {}, 450, 0.3f,
     {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f}, {0.0f, 0.1f, 0.2f}}, Rgb::Hex(0x10122E)},
    {true, {0.0f, 0.0f}, 2.5f, {-0.7269f, 0.1889f}, 400, 0.6f,
     {{0.55f, 0.45f, 0.5f}, {0.45f, 0.4f, 0.45f}, {1.0f, 0.9f, 0.8f}, {0.85f, 0.05f, 0.25f}}, Rgb::Hex(0x1B0B24)},
    {false, {-0.7453f, 0.1127f}, 0.0032f, {}, 450, -0.4f,
     {{0.5f, 0.5f, 0.5f}, {0.5f, 0.45f, 0.4f}, {1.0f, 1.0f, 0.7f}, {0.3f, 0.2f, 0.15f}}, Rgb::Hex(0x0B1E26)},
}};

Rgb Escape(const FractalLook& look, V2 p) {
    const V2 view = Rotate({p.x - 0.5f, 0.5f - p.y}, look.rotation) * look.width;
    double zx = look.julia ? look.centre.x + view.x : 0.0;
    double zy = look.julia ? look.centre.y + view.y : 0.0;
    const double cx = look.julia ? look.c.x : look.centre.x + view.x;
    const double cy = look.julia ? look.c.y : look.centre.y + view.y;
    double stripe = 0.0, lastStripe = 0.0, trap = 1e9;
    int i = 0;
    for (; i < look.iterations; ++i) {
        const double x2 = zx * zx, y2 = zy * zy;
        if (x2 + y2 > 1e4) break;
        const double nzx = x2 - y2 + cx;
        zy = 2.0 * zx * zy + cy;
        zx = nzx;
        lastStripe = stripe;
        // sin(5·arg z) from the fifth power of z's direction, cheaper than atan2 and sin.
        const double inv = 1.0 / std::sqrt(zx * zx + zy * zy + 1e-300);
        const double ux = zx * inv, uy = zy * inv;
        const double u2x = ux * ux - uy * uy, u2y = 2.0 * ux * uy;
        const double u4x = u2x * u2x - u2y * u2y, u4y = 2.0 * u2x * u2y;
        stripe += 0.5 + 0.5 * (u4x * uy + u4y * ux);
        trap = std::min(trap, std::abs(zx * zx + zy * zy - 0.25));
    }
    if (i == look.iterations) {
        const float glow = static_cast<float>(std::exp(-trap * 6.0));
        return Mix(look.inside, look.palette(0.15f + static_cast<float>(trap)) * 0.8f, glow);
    }
    const double modulus = std::sqrt(zx * zx + zy * zy);
    const double fraction = 1.0 + std::log2(std::log(1e4) / std::log(modulus));
    const double smooth = static_cast<double>(i) + fraction - 1.0;
    // Blend the last two stripe averages by the fractional escape, so the bands are continuous.
    const double n = static_cast<double>(std::max(i, 1));
    const double average = (lastStripe / std::max(n - 1.0, 1.0)) * (1.0 - fraction) + (stripe / n) * fraction;
    const float t = static_cast<float>(std::log(smooth + 1.0) * 0.9);
    Rgb colour = look.palette(t + 0.25f * static_cast<float>(average));
    return colour * (0.45f + 0.8f * static_cast<float>(average));
}

}  // namespace

void PaintFractal(Canvas& canvas, int variant) {
    const FractalLook& look = kLooks[static_cast<std::size_t>(variant) % kLooks.size()];
    // A soft light across the view tells apart the calm stretches far from the set.
    canvas.ShadeAdaptive([&](V2 p) { return Escape(look, p) * (1.15f - 0.45f * Length(p - V2{0.3f, 0.25f})); }, 0.08f);
}

}  // namespace art

/*
 * Turns an image into quads on the draw list, according to its type. AppendDrawItems resolves the
 * colour, texture and source rectangle once, and the type then decides how the target and source
 * are cut. Sliced images with a border go to AppendSliced; without one they end in the same single
 * stretched quad as Simple.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::AppendDrawItems(const DrawContext& context, DrawList& out) {
    const Color final = FinalColor();
    const std::shared_ptr<Texture> texture = sprite ? sprite->texture() : nullptr;
    const Rect source = sprite ? sprite->rect() : Rect{};
    Rect area = context.rect;
    switch (type) {
        case Type::Sliced:
            if (sprite && !sprite->border().empty()) {
                AppendSliced(context, out, final);
                return;
            }
            break;
        case Type::Filled: {
            const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
            // Target and source are cut by the same share, so the sprite is revealed and not
            // squeezed: at 0.25 its left quarter covers the left quarter of the rectangle.
            area.width *= amount;
            context.Add(out, area, texture, {source.x, source.y, source.width * amount, source.height},
                        final);
            return;
        }
        case Type::Simple:
            if (preserveAspect && sprite && source.width > 0.0f && source.height > 0.0f) {
                // The smaller ratio fits both ways: a 200 by 100 sprite in a 100 by 100 area gets
                // 0.5 and becomes 100 by 50.
                const float scale = std::min(area.width / source.width, area.height / source.height);
                const Vector2 size{source.width * scale, source.height * scale};
                area = {area.center().x - size.x * 0.5f, area.center().y - size.y * 0.5f, size.x, size.y};
            }
            break;
    }
    context.Add(out, area, texture, source, final);
}

void Image::AppendSliced(const DrawContext& context, DrawList& out, Color color) const {
    const Rect& r = context.rect;
    const Rect& s = sprite->rect();
    const SpriteBorder& b = sprite->border();
    // Borders shrink together when the rectangle is smaller than both of them.
    float left = b.left * borderScale, right = b.right * borderScale;
    float bottom = b.bottom * borderScale, top = b.top * borderScale;
    if (left + right > r.width && left + right > 0.0f) {
        // Keeps the borders' proportion while they exactly fill the width: 30 and 10 in a width of
        // 20 get k = 0.5 and become 15 and 5.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0.0f) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
    // The source cuts use the unscaled borders, so borderScale and the shrinking above change only
    // the drawn size, not which part of the sprite is shown.
    const float us[4] = {s.x, s.x + b.left, s.xMax() - b.right, s.xMax()};
    const float vs[4] = {s.y, s.y + b.bottom, s.yMax() - b.top, s.yMax()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect local{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            const Rect source{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
            // A side without a border has an empty source strip and adds no quad.
            if (source.width <= 0.0f || source.height <= 0.0f) continue;
            context.Add(out, local, sprite->texture(), source, color);
        }
    }
}

}  // namespace engine

/*
 * Checks that redrawing only the changed parts of a frame is both sparing and exact. The first
 * test hands pairs of draw lists to FindDamage and compares the boxes it returns with the items
 * that changed and with a pixel budget. The second draws a moving scene through one renderer that
 * lives across all frames, and compares each frame with the same list drawn by a fresh renderer
 * that has no earlier picture to build on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawDamage.h"
#include "engine/render/Renderer.h"

namespace {

using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::PixelBox;
using engine::Vector2;

constexpr int kWidth = 240, kHeight = 160;

DrawItem Quad(Vector2 centre, Vector2 size, Color colour = Color::White()) {
    DrawItem item;
    item.center = centre;
    item.size = size;
    item.color = colour;
    return item;
}

// A picture with a different colour in every pixel, some of them see-through.
std::shared_ptr<engine::Texture> Picture() {
    auto picture = std::make_shared<engine::Texture>(16, 16, engine::TextureFormat::RGBA32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Red follows x and green follows y, so a pixel taken from the wrong place shows up as
            // a difference. Every pixel whose x + y divides by 5, such as (2, 3), is see-through.
            picture->FillRect(x, y, 1, 1, Color{x / 15.0f, y / 15.0f, 0.5f, (x + y) % 5 == 0 ? 0.4f : 1.0f});
        }
    }
    picture->Apply();
    return picture;
}

DrawItem Pictured(const std::shared_ptr<engine::Texture>& picture, Vector2 centre, Vector2 size,
                  float angle = 0.0f) {
    DrawItem item = Quad(centre, size);
    item.texture = picture;
    // The version is copied as it stands now, so the picture has to be finished before items are
    // made from it.
    item.textureVersion = picture->version();
    item.source = {0, 0, 16, 16};
    item.angle = angle;
    return item;
}

// One area must hold the box by itself, shared edges included. A box covered only by two areas
// together counts as not covered, which is stricter than drawing needs.
bool Covers(const std::vector<PixelBox>& areas, const PixelBox& box) {
    for (const PixelBox& area : areas) {
        if (area.left <= box.left && area.bottom <= box.bottom && area.right >= box.right &&
            area.top >= box.top)
            return true;
    }
    return false;
}

TEST(DrawDamage, OnlyWhatCameWentOrChangedIsRedrawn) {
    const DrawItem back = Quad({120, 80}, {240, 160}, Color::Hex(0x223044));
    const DrawItem a = Quad({40, 40}, {20, 20}, Color::Hex(0xEF5B5B));
    const DrawItem b = Quad({200, 120}, {30, 10}, Color::Hex(0x2EC4B6));
    DrawItem moved = a;
    moved.center = {44, 40};
    DrawItem recoloured = b;
    recoloured.color = Color::White();
    struct Case {
        std::string name;
        DrawList before, after;
        std::vector<DrawItem> touched;  // whose old or new place must be redrawn
        // The budgets leave one pixel round each item. Item a spans x 30 to 50 and moves to 34 to
        // 54: 24 wide together and 20 high, so 26 * 22.
        long long most;                 // pixels redrawn at most
    };
    // The last case fails if both changes are put in one box: from a to b that would be about 187
    // * 97 = 18139 pixels, against 956 allowed.
    const Case cases[] = {
        {"unchanged", {back, a, b}, {back, a, b}, {}, 0},
        {"moved", {back, a, b}, {back, moved, b}, {a, moved}, 26 * 22},
        {"came", {back, a}, {back, a, b}, {b}, 32 * 12},
        {"went", {back, a, b}, {back, b}, {a}, 22 * 22},
        {"recoloured", {back, a, b}, {back, a, recoloured}, {b}, 32 * 12},
        {"moved and came far apart", {back, a}, {back, moved, b}, {a, moved, b}, 26 * 22 + 32 * 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Damage damage = engine::FindDamage(c.before, c.after, kWidth, kHeight);
        // A whole redraw may come with no areas, and the sums below would then prove nothing.
        ASSERT_FALSE(damage.whole);
        long long area = 0;
        for (const PixelBox& box : damage.areas) area += box.area();
        EXPECT_LE(area, c.most);
        for (const DrawItem& item : c.touched)
            EXPECT_TRUE(Covers(damage.areas, engine::ItemBounds(item, kWidth, kHeight)));
    }
    // Shared items drawn in another order may lie under each other differently anywhere.
    EXPECT_TRUE(engine::FindDamage({back, a, b}, {back, b, a}, kWidth, kHeight).whole);
    // Most of the screen changed: one pass over it is cheaper.
    DrawItem other = back;
    // The background fills all 240 * 160 pixels, so its new colour touches every one of them.
    other.color = Color::White();
    EXPECT_TRUE(engine::FindDamage({back, a}, {other, a}, kWidth, kHeight).whole);
}

// Each frame's list drawn over the picture of the one before it, against the same list drawn whole.
TEST(DrawDamage, DrawingOnlyWhatChangedGivesTheSamePixelsAsDrawingWhole) {
    const auto picture = Picture();
    std::vector<DrawList> frames;
    for (int frame = 0; frame < 8; ++frame) {
        // A step that is no whole number puts edges between pixels, at a different fraction from
        // frame to frame, where rounding a box too tightly would leave a trace.
        const float step = static_cast<float>(frame) * 7.3f;
        DrawList list{Quad({120, 80}, {240, 160}, Color::Hex(0x101826))};
        list.push_back(Pictured(picture, {60, 60}, {64, 64}));                 // still
        list.push_back(Pictured(picture, {30 + step, 100}, {48, 48}));         // sliding, over the still one
        list.push_back(Pictured(picture, {180, 50}, {40, 40}, 20.0f + step));  // turning
        // A negative width draws the picture mirrored, so its bounds must not be worked out as if
        // the size were positive.
        DrawItem mirrored = Pictured(picture, {170, 120}, {-36, 30});
        mirrored.center.y += step * 0.5f;
        list.push_back(mirrored);
        // Half see-through, so a spot blended twice or not cleared first changes its colour.
        DrawItem clipped = Quad({100 + step, 40}, {60, 30}, Color{1.0f, 1.0f, 1.0f, 0.35f});
        clipped.clipped = true;
        clipped.clip = {90, 20, 50, 50};
        list.push_back(clipped);
        // Missing in frames 1, 4 and 7, so the series has this item both going and coming back.
        if (frame % 3 != 1) list.push_back(Quad({20, 20}, {12, 12}, Color::Hex(0xF5A623)));  // blinks
        frames.push_back(list);
    }
    // Must stay the same renderer for all frames: the picture left from the last one is what the
    // partial redraw builds on.
    auto inParts = engine::Renderer::CreateOffscreen(kWidth, kHeight);
    ASSERT_TRUE(inParts);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        inParts->Draw(frames[i]);
        inParts->Present();
        auto whole = engine::Renderer::CreateOffscreen(kWidth, kHeight);
        ASSERT_TRUE(whole);
        whole->Draw(frames[i]);
        const auto expected = whole->ReadPixels();
        const auto actual = inParts->ReadPixels();
        ASSERT_TRUE(expected && actual);
        const auto e = expected->data();
        const auto a = actual->data();
        // The loop below indexes both buffers by the first one's size.
        ASSERT_EQ(e.size(), a.size());
        std::size_t differing = 0;
        // Counted rather than checked byte by byte, so a bad frame gives one failure with a
        // number. No rounding difference is allowed.
        for (std::size_t p = 0; p < e.size(); ++p) differing += e[p] != a[p] ? 1 : 0;
        EXPECT_EQ(differing, 0u);
    }
}

}  // namespace

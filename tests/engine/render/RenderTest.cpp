#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gfx/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Color;
using engine::Vector2;

// The screenshot's colour at a canvas point.
Color At(const engine::Texture& shot, float scale, Vector2 canvasPoint) {
    // The cast drops the fraction, so a point names the pixel it falls in: {450, 1550} at scale
    // 0.5 is pixel (225, 775).
    return shot.GetPixel(static_cast<int>(canvasPoint.x * scale), static_cast<int>(canvasPoint.y * scale));
}

// Alpha is not compared, so the alpha of an expected colour has no effect. The default tolerance
// is about five steps of an 8-bit channel, which leaves room for rounding in the blending.
void ExpectColor(Color actual, Color expected, const std::string& where, float tolerance = 0.02f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

TEST(Screenshot, KnownLayoutAtCanvasPoints) {
    // Half the reference resolution: every canvas unit is half a pixel.
    uitest::UiFixture ui({540.0f, 960.0f});
    const Color red = Color::Hex(0xEF5B5B), teal = Color::Hex(0x2EC4B6), blue = Color::Hex(0x223044);
    ui.Solid(ui.Box("Red", nullptr, 0, 0, 540, 960), red);
    ui.Solid(ui.Box("Blended", nullptr, 540, 0, 540, 960), Color{1, 1, 1, 0.5f});
    engine::GameObject* view = ui.Box("View", nullptr, 100, 1200, 400, 400);
    view->AddComponent<engine::RectMask>();
    // Positions count from the parent's lower left corner, so this box spans 300 to 700 across and
    // 1400 to 1800 up. The mask ends at 500 and 1600, which leaves a visible piece of 200 by 200.
    ui.Solid(ui.Box("Clipped", view, 200, 200, 400, 400), teal);  // pokes out right and top
    engine::GameObject* turned = ui.Box("Turned", nullptr, 700, 1300, 200, 200);
    // The turn is about the pivot. With the pivot in the middle, the position must name the
    // centre, and {800, 1400} keeps the unturned square at 700 to 900 by 1300 to 1500.
    turned->rect().pivot = {0.5f, 0.5f};
    turned->rect().anchoredPosition = {800, 1400};
    turned->rect().rotationZ = 45.0f;
    ui.Solid(turned, blue);
    // A picture whose bottom row is red and whose top row is teal, drawn the right way up.
    auto picture = std::make_shared<engine::Texture>(2, 2, engine::TextureFormat::RGB24);
    picture->FillRect(0, 0, 2, 1, red);
    picture->FillRect(0, 1, 2, 1, teal);
    picture->Apply();
    auto* image = ui.Box("Picture", nullptr, 100, 1700, 200, 200)->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::FromTexture(picture);

    const auto shot = ui.runner.Capture();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 540);
    ASSERT_EQ(shot->height(), 960);
    const float s = 0.5f;
    ExpectColor(At(*shot, s, {200, 200}), red, "opaque block");
    ExpectColor(At(*shot, s, {800, 200}), Color{0.5f, 0.5f, 0.5f, 1}, "half white over the black background");
    ExpectColor(At(*shot, s, {450, 1550}), teal, "inside the mask");
    ExpectColor(At(*shot, s, {550, 1550}), Color::Black(), "right of the mask");
    ExpectColor(At(*shot, s, {450, 1650}), Color::Black(), "above the mask");
    ExpectColor(At(*shot, s, {800, 1400}), blue, "centre of the turned square");
    // Half the diagonal of a 200 square is about 141, so the turned corner reaches up to about
    // 1541 and 1530 lies inside it. The old corner at {710, 1310} is 90 off in both directions; 90
    // + 90 is more than 141, so it lies outside.
    ExpectColor(At(*shot, s, {800, 1530}), blue, "its top corner reaches past the unturned edge");
    ExpectColor(At(*shot, s, {710, 1310}), Color::Black(), "its old corner is empty");
    // The picture spans 1700 to 1900, and its two rows meet at 1800. The samples lie ten units
    // from the bottom and the top, far from that seam.
    ExpectColor(At(*shot, s, {200, 1710}), red, "bottom row of the picture at the bottom");
    ExpectColor(At(*shot, s, {200, 1890}), teal, "top row at the top");

    // A picture fading in: half of it over the black background.
    image->color.a = 0.5f;
    // The earlier shot keeps its old pixels, so each change needs a capture of its own.
    ExpectColor(At(*ui.runner.Capture(), s, {200, 1710}), Color{red.r * 0.5f, red.g * 0.5f, red.b * 0.5f, 1},
                "half transparent picture");
    image->color.a = 1.0f;

    // A new version of a texture reaches the screen.
    picture->FillRect(0, 0, 2, 2, blue);
    // Sprite and texture are the same objects as before and only the pixels differ. A renderer
    // that recognised a picture by its address alone would still show red.
    picture->Apply();
    ExpectColor(At(*ui.runner.Capture(), s, {200, 1710}), blue, "after Apply");
}

TEST(Screenshot, SlicedCornersStayRoundAndTextIsDrawnInItsColour) {
    uitest::UiFixture ui;
    auto* panel = ui.Solid(ui.Box("Panel", nullptr, 100, 100, 800, 300), Color::White());
    // The lower left arc has its centre at {140, 140}. The sample at {102, 102} is about 54 units
    // from it, beyond the radius of 40, and must stay black.
    panel->sprite = engine::MakeRoundedRectSprite(40);
    panel->type = engine::Image::Type::Sliced;
    // The same sprite tinted: the software renderer keeps a tinted copy, the result must match.
    auto* tinted = ui.Solid(ui.Box("Tinted", nullptr, 100, 1300, 400, 300), Color::Hex(0x2EC4B6));
    tinted->sprite = panel->sprite;
    tinted->type = engine::Image::Type::Sliced;
    // Its one-colour middle is drawn as a filled rectangle: tint and alpha apply as to the picture.
    auto* faded = ui.Solid(ui.Box("Faded", nullptr, 550, 1300, 400, 300), Color{0.0f, 0.8f, 0.4f, 0.5f});
    faded->sprite = panel->sprite;
    faded->type = engine::Image::Type::Sliced;
    auto* fill = ui.Solid(ui.Box("Fill", nullptr, 100, 600, 800, 100), Color::White());
    fill->type = engine::Image::Type::Filled;
    // A quarter of 800 is 200, so the bar ends at x = 300, with one sample ten units before that
    // and one ten units after.
    fill->fillAmount = 0.25f;
    auto* label = ui.Box("Label", nullptr, 100, 900, 800, 200)->AddComponent<engine::Text>();
    label->text = "Moves";
    label->fontSize = 120;
    label->color = Color::Hex(0xF5A623);

    const auto shot = ui.runner.Capture();
    ASSERT_TRUE(shot);
    ExpectColor(At(*shot, 1, {102, 102}), Color::Black(), "outside the rounded corner");
    ExpectColor(At(*shot, 1, {140, 140}), Color::White(), "inside the corner");
    ExpectColor(At(*shot, 1, {500, 102}), Color::White(), "the straight edge is not rounded");
    ExpectColor(At(*shot, 1, {895, 395}), Color::Black(), "the opposite corner too");
    ExpectColor(At(*shot, 1, {300, 1450}), Color::Hex(0x2EC4B6), "tinted middle");
    ExpectColor(At(*shot, 1, {140, 1340}), Color::Hex(0x2EC4B6), "tinted corner");
    ExpectColor(At(*shot, 1, {102, 1302}), Color::Black(), "outside the tinted corner");
    // Over black, alpha 0.5 halves the tint: 0.8 becomes 0.4 and 0.4 becomes 0.2.
    ExpectColor(At(*shot, 1, {750, 1450}), Color{0.0f, 0.4f, 0.2f, 1.0f}, "half-transparent tinted middle");
    ExpectColor(At(*shot, 1, {750, 1302}), Color{0.0f, 0.4f, 0.2f, 1.0f}, "and its straight edge");
    ExpectColor(At(*shot, 1, {290, 650}), Color::White(), "the filled quarter");
    ExpectColor(At(*shot, 1, {310, 650}), Color::Black(), "past the fill amount");
    // The glyphs' solid strokes come out in the label's colour.
    bool amber = false;
    // Where strokes fall depends on the font, so the label's whole box is searched and the first
    // match ends both loops. Edge pixels blended with black come out darker, so a match means a
    // fully covered pixel.
    for (int x = 100; x < 900 && !amber; ++x) {
        for (int y = 900; y < 1100 && !amber; ++y) {
            const Color c = shot->GetPixel(x, y);
            amber = std::abs(c.r - 0.96f) < 0.02f && std::abs(c.g - 0.65f) < 0.02f &&
                    std::abs(c.b - 0.14f) < 0.03f;
        }
    }
    EXPECT_TRUE(amber);
}

TEST(Screenshot, TurnedPicturesKeepTheirCornersWhereTheTurnTakesThem) {
    // A picture of four colours, one a corner, in a rectangle twice as wide as high and on a
    // square, each turned a quarter clockwise and drawn a second time from part of a larger
    // texture, as atlas sprites are.
    const Color bottomLeft = Color::Hex(0xEF5B5B), bottomRight = Color::Hex(0x2EC4B6),
                topLeft = Color::Hex(0xF5A623), topRight = Color::Hex(0x223044);
    auto page = std::make_shared<engine::Texture>(8, 4, engine::TextureFormat::RGB24);
    // White fills the rest of the page, so taking the wrong part of it shows up as a colour that
    // none of the four corners has.
    page->FillRect(0, 0, 8, 4, Color::White());
    page->FillRect(4, 0, 2, 1, bottomLeft);
    page->FillRect(6, 0, 2, 1, bottomRight);
    page->FillRect(4, 1, 2, 1, topLeft);
    page->FillRect(6, 1, 2, 1, topRight);
    page->Apply();
    // The rectangle takes in just the four coloured cells, each two texels wide and one high.
    const auto sprite = std::make_shared<engine::Sprite>(page, engine::Rect{4, 0, 4, 2}, Vector2{0.5f, 0.5f});
    uitest::UiFixture ui;
    const struct {
        Vector2 centre, size;
    } cases[] = {{{300, 500}, {400, 200}}, {{800, 500}, {300, 300}}};
    for (const auto& c : cases) {
        engine::GameObject* object = ui.Box("Turned", nullptr, 0, 0, c.size.x, c.size.y);
        object->rect().pivot = {0.5f, 0.5f};
        object->rect().anchoredPosition = c.centre;
        // Positive angles turn counter-clockwise, so this is a quarter turn clockwise.
        object->rect().rotationZ = -90.0f;
        object->AddComponent<engine::Image>()->sprite = sprite;
    }
    const auto shot = ui.runner.Capture();
    ASSERT_TRUE(shot);
    // The turn swaps the sides, so dx comes from the height and dy from the width. The 400 by 200
    // case now covers 200 by 400, and its samples lie 60 and 80 from the centre, within half sides
    // of 100 and 200.
    for (const auto& c : cases) {
        // Turned clockwise, the top-left corner goes to the top right, and so on round.
        const float dx = c.size.y * 0.3f, dy = c.size.x * 0.2f;  // off the diagonals
        const std::string where = std::to_string(static_cast<int>(c.size.x)) + " wide: ";
        ExpectColor(At(*shot, 1, c.centre + Vector2{dx, dy}), topLeft, where + "top right");
        ExpectColor(At(*shot, 1, c.centre + Vector2{dx, -dy}), topRight, where + "bottom right");
        ExpectColor(At(*shot, 1, c.centre + Vector2{-dx, -dy}), bottomRight, where + "bottom left");
        ExpectColor(At(*shot, 1, c.centre + Vector2{-dx, dy}), bottomLeft, where + "top left");
    }
}

TEST(Screenshot, SavesAPngAndAGameRequestIsFulfilledAfterItsFrame) {
    uitest::UiFixture ui({216.0f, 384.0f});
    ui.Solid(ui.Box("Block", nullptr, 0, 0, 1080, 1920), Color::Hex(0x2EC4B6));
    const auto folder =
        std::filesystem::temp_directory_path() / ("verotile-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "frame.png").string();
    // The request is fulfilled with the next frame, so the folder must exist by then and the file
    // can be read only after RunFrames.
    engine::ScreenCapture::CaptureScreenshot(path);
    ui.runner.RunFrames(1);
    const auto decoded = engine::LoadImageFile(path);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ((*decoded)->width(), 216);
    EXPECT_EQ((*decoded)->height(), 384);
    ExpectColor((*decoded)->GetPixel(100, 100), Color::Hex(0x2EC4B6), "saved pixel");
    std::filesystem::remove_all(folder);
}

TEST(SoftwareRenderer, DrawsSpritesAtTheirSizeAndMirroredFromACopyOfJustTheirRectangle) {
    // An atlas page, clear but for one 8 × 4 sprite whose pixel colours tell where they are.
    constexpr int kLeft = 40, kBottom = 8, kWidth = 8, kHeight = 4;
    constexpr float kSide = kWidth, kHigh = kHeight;
    auto page = std::make_shared<engine::Texture>(64, 32, engine::TextureFormat::RGBA32);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p =
                &page->mutableData()[(static_cast<std::size_t>(kBottom + y) * 64 + kLeft + x) * 4];
            p[0] = static_cast<std::uint8_t>(30 * x);
            p[1] = static_cast<std::uint8_t>(60 * y);
            p[2] = 200;
            p[3] = 255;
        }
    }
    page->Apply();
    // SDL's triangles pick the nearest texel by their own rounding: a mirrored sprite's pixels
    // may come from a neighbour, but never from outside the sprite.
    const struct {
        const char* name;
        int left, bottom;  // on the screen
        bool mirroredX, mirroredY;
        int slack;  // texels
    } cases[] = {{"upright", 2, 2, false, false, 0},
                 {"mirrored across", 14, 2, true, false, 1},
                 {"mirrored up and down", 2, 10, false, true, 1}};
    engine::DrawList list;
    for (const auto& c : cases) {
        engine::DrawItem item;
        item.texture = page;
        item.textureVersion = page->version();
        item.source = {kLeft, kBottom, kWidth, kHeight};
        item.center = {c.left + kWidth * 0.5f, c.bottom + kHeight * 0.5f};
        item.size = {c.mirroredX ? -kSide : kSide, c.mirroredY ? -kHigh : kHigh};
        list.push_back(item);
    }
    auto renderer = engine::Renderer::CreateOffscreen(32, 16);
    ASSERT_TRUE(renderer);
    renderer->Draw(list);
    const auto shot = renderer->ReadPixels();
    ASSERT_TRUE(shot);
    for (const auto& c : cases) {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::uint8_t* got =
                    &shot->data()[(static_cast<std::size_t>(c.bottom + y) * shot->width() + c.left + x) * 3];
                const std::string where =
                    std::string(c.name) + " at " + std::to_string(x) + ", " + std::to_string(y);
                ASSERT_TRUE(got[0] % 30 == 0 && got[1] % 60 == 0 && got[2] == 200) << where;
                EXPECT_LE(std::abs(got[0] / 30 - (c.mirroredX ? kWidth - 1 - x : x)), c.slack) << where;
                EXPECT_LE(std::abs(got[1] / 60 - (c.mirroredY ? kHeight - 1 - y : y)), c.slack) << where;
            }
        }
    }
    // All three draw from one copy of the sprite, none from the page.
    EXPECT_EQ(renderer->cachedPixels(), std::size_t{kWidth * kHeight});
    // The copy goes with the page: the frame after the page's last draw lets go of it.
    list.clear();
    page.reset();
    renderer->Draw(list);
    renderer->Draw(list);
    EXPECT_EQ(renderer->cachedPixels(), 0u);
}

TEST(DrawList, UnchangedSceneGivesTheSameListSoIdleWindowsAreNotRedrawn) {
    uitest::UiFixture ui;
    auto* image = ui.Solid(ui.Box("Block", nullptr, 10, 10, 100, 100), Color::White());
    engine::DrawList before, after;
    ui.runner.ui().BuildDrawList(before);
    ui.runner.RunFrames(3);
    ui.runner.ui().BuildDrawList(after);
    EXPECT_EQ(before, after);
    // No frame runs between this change and the next list: BuildDrawList reads the components as
    // they are now.
    image->color.a = 0.5f;
    ui.runner.ui().BuildDrawList(after);
    EXPECT_NE(before, after);
    // Full alpha again, so that only the position can be the reason for an empty list.
    image->color.a = 1.0f;
    image->gameObject()->rect().anchoredPosition.x = 2000.0f;  // off the screen: nothing to draw
    // The list still holds the block from the call before, so it comes out empty only if
    // BuildDrawList replaces the old content.
    ui.runner.ui().BuildDrawList(after);
    EXPECT_TRUE(after.empty());
}

}  // namespace

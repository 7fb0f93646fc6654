/*
 * Checks where objects end up: the arithmetic of single rectangles, the scale and extent of a
 * canvas on a given screen, and components that place their children or themselves. Many tests
 * walk a table of cases whose labels name the one that failed. Where a hierarchy is needed, it is
 * built with UiFixture, the fields are set, and UpdateLayout works out the result before it is
 * read as a canvas or screen rectangle. A Rect is its lower-left corner with width and height, and
 * y grows upward.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/GrowWithParent.h"
#include "engine/ui/LineLayout.h"
#include "engine/ui/RectLayout.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// Allows 0.01 on each field, since scaling and rotation leave rounding errors that an exact
// comparison would reject. The checks do not stop the test, so one call can report all four
// fields.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << label;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << label;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << label;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << label;
}

TEST(RectLayout, RectangleInTheParentFollowsAnchorsPivotPositionSizeScaleAndRotation) {
    // The parent's own rectangle: 400 × 200 around its pivot at the centre.
    const Rect parent{-200.0f, -100.0f, 400.0f, 200.0f};
    struct Case {
        const char* label;
        Vector2 anchorMin, anchorMax, pivot, position, size, scale;
        float rotation;
        Rect expected;
    };
    // In the top-left case the anchor is the corner (-200, 100). The position moves it to (-190,
    // 90), and the pivot makes the box hang from there, so its bottom is 90 - 50 = 40. Where the
    // anchors lie apart, the size is added to the distance between them: the insets case is 400 -
    // 20 = 380 wide and 200 - 40 = 160 high.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {1, 1},
         0,
         {-50, -25, 100, 50}},
        {"moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, -20},
         {100, 50},
         {1, 1},
         0,
         {-20, -45, 100, 50}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -10},
         {100, 50},
         {1, 1},
         0,
         {-190, 40, 100, 50}},
        {"bottom-right, pivot centre",
         {1, 0},
         {1, 0},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {1, 1},
         0,
         {150, -125, 100, 50}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {5, 0},
         {-20, -40},
         {1, 1},
         0,
         {-185, -80, 380, 160}},
        {"stretched across, fixed height at top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 60},
         {1, 1},
         0,
         {-200, 40, 400, 60}},
        {"scaled about its pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 50},
         {2, 0.5f},
         0,
         {0, 0, 200, 25}},
        {"turned a quarter",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {1, 1},
         90,
         {-25, -50, 50, 100}},
    };
    for (const Case& c : cases) {
        RectTransform rect;
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.position;
        rect.sizeDelta = c.size;
        rect.localScale = c.scale;
        rect.rotationZ = c.rotation;
        // The result includes scale and rotation. Scaling 100 x 50 by (2, 0.5) about its
        // lower-left pivot gives 200 x 25 from the same corner; a quarter turn about the centre
        // gives the upright box around it, 50 x 100.
        ExpectRect(engine::RectInParent(rect, parent), c.expected, c.label);
    }
}

TEST(RectLayout, PlacementHelpersAndScreenRoundTrip) {
    // Half of 1080 x 1920 in both directions, so the canvas keeps that size in its own units and
    // is drawn at scale 0.5.
    uitest::UiFixture ui({540.0f, 960.0f});
    engine::GameObject* panel = ui.world.CreateObject("Panel", ui.canvas);
    // The insets take 48 from both sides, 100 from the bottom and 200 from the top: 1080 - 96 =
    // 984 wide and 1920 - 300 = 1620 high.
    engine::Stretch(panel->rect(), 48, 100, 48, 200);
    engine::GameObject* dot = ui.world.CreateObject("Dot", panel);
    engine::Place(dot->rect(), {1.0f, 1.0f}, {-10.0f, -10.0f}, {40.0f, 40.0f});
    // A turn on top of the canvas scale and the nested offsets makes the round trip below depend
    // on all of them; an inverse that left one out would miss the starting point.
    dot->rect().rotationZ = 30.0f;
    ui.runner.ui().UpdateLayout();

    ExpectRect(engine::RectOnCanvas(*panel), {48, 100, 984, 1620}, "stretched panel on the canvas");
    ExpectRect(engine::RectOnScreen(*panel), {24, 50, 492, 810}, "the same at half scale on the screen");
    const Vector2 local{5.0f, -7.0f};
    const Vector2 back = engine::ScreenToLocal(*dot, engine::LocalToScreen(*dot).Apply(local));
    EXPECT_NEAR(back.x, local.x, 1e-3f);
    EXPECT_NEAR(back.y, local.y, 1e-3f);
}

// A box placed from the top-left of a 400 x 200 parent keeps its place when anchored anew,
// and then follows the new anchors as the parent grows to 600 x 300.
TEST(RectLayout, ReanchoringKeepsThePlaceAndFollowsTheNewAnchors) {
    struct Case {
        const char* label;
        Vector2 anchorMin, anchorMax;
        Rect grown;
    };
    // At 400 x 200 the box spans x 40..140 and y 120..170 from the bottom-left.
    const Case cases[] = {
        {"top-left", {0, 1}, {0, 1}, {40, 220, 100, 50}},
        {"bottom-right", {1, 0}, {1, 0}, {240, 120, 100, 50}},
        {"top-centre", {0.5f, 1}, {0.5f, 1}, {140, 220, 100, 50}},
        {"stretched across, kept to the top", {0, 1}, {1, 1}, {40, 220, 300, 50}},
        {"stretched both ways", {0, 0}, {1, 1}, {40, 120, 300, 150}},
    };
    for (const Case& c : cases) {
        RectTransform rect;
        engine::Place(rect, {0, 1}, {40, -30}, {100, 50});
        // Place had used the anchor as the pivot too, so the box hung from its top-left corner at
        // (40, -30). Half its size further, at (40 + 50, -30 - 25) = (90, -55), is its centre, so
        // these two lines describe the same box by its middle.
        rect.pivot = {0.5f, 0.5f};
        rect.anchoredPosition = {90, -55};
        // Takes the size of the parent as it is now, since the offsets that keep the box in place
        // depend on it.
        engine::Reanchor(rect, {400, 200}, c.anchorMin, c.anchorMax);
        ExpectRect(engine::RectInParent(rect, {0, 0, 400, 200}), {40, 120, 100, 50}, std::string(c.label) + " in place");
        // The parent gains 200 in width and 100 in height, and the anchors decide who gets it.
        // Held to the top, the box moves up from 120 to 220; held to the right, it moves from 40
        // to 240; stretched, it grows to 300 or 150 instead.
        ExpectRect(engine::RectInParent(rect, {0, 0, 600, 300}), c.grown, std::string(c.label) + " grown");
    }
}

TEST(CanvasScaler, ScaleFollowsTheMatchBetweenWidthAndHeight) {
    struct Case {
        Vector2 screen;
        float match;
        engine::CanvasScaler::ScreenMatchMode mode;
        float expected;
    };
    using Mode = engine::CanvasScaler::ScreenMatchMode;
    // The expected values compare the screen with 1080 x 1920. For 2160 x 1920 the width ratio is
    // 2 and the height ratio 1: match 0 takes the first, and match 0.5 gives the square root of 2
    // x 1. Expand takes the smaller ratio and Shrink the larger.
    const Case cases[] = {
        {{1080, 1920}, 0.0f, Mode::MatchWidthOrHeight, 1.0f},
        {{540, 960}, 0.5f, Mode::MatchWidthOrHeight, 0.5f},
        {{1080, 2340}, 0.0f, Mode::MatchWidthOrHeight, 1.0f},  // narrow phone, width matched
        {{1200, 1920}, 1.0f, Mode::MatchWidthOrHeight, 1.0f},  // wide screen, height matched
        {{2160, 1920}, 0.0f, Mode::MatchWidthOrHeight, 2.0f},
        {{2160, 1920}, 0.5f, Mode::MatchWidthOrHeight, 1.41421f},  // halfway on the logarithmic scale
        {{2160, 1920}, 0.0f, Mode::Expand, 1.0f},                  // the whole reference stays visible
        {{2160, 1920}, 0.0f, Mode::Shrink, 2.0f},
    };
    for (const Case& c : cases) {
        engine::CanvasScaler scaler;
        scaler.matchWidthOrHeight = c.match;
        scaler.screenMatchMode = c.mode;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(CanvasScaler, CanvasRectangleIsTheScreenInCanvasUnits) {
    uitest::UiFixture ui({1080.0f, 2340.0f});
    // Already holds after construction, without a call to UpdateLayout here. The width ratio is 1,
    // so the extra screen height becomes extra canvas height.
    EXPECT_EQ(ui.canvas->rect().sizeDelta, (Vector2{1080.0f, 2340.0f}));
    // Both sides are halved, so the scale drops to 0.5 and the canvas keeps its size in its own
    // units: 540 / 0.5 = 1080 and 1170 / 0.5 = 2340.
    ui.runner.ui().SetScreenSize({540.0f, 1170.0f});
    ui.runner.ui().UpdateLayout();
    EXPECT_EQ(ui.canvas->rect().sizeDelta, (Vector2{1080.0f, 2340.0f}));
    EXPECT_FLOAT_EQ(ui.canvas->rect().localScale.x, 0.5f);
}

// A notch or a status bar: the canvas keeps out of the covered edges, and scales to what is left.
TEST(CanvasScaler, CanvasKeepsInsideTheSafeArea) {
    struct Case {
        const char* what;
        Vector2 screen;
        engine::SafeAreaInsets insets;
        engine::Rect expected;  // the whole canvas on the screen
    } cases[] = {
        {"none", {1080, 2340}, {}, {0, 0, 1080, 2340}},
        {"status bar and gesture bar", {1080, 2340}, {0, 120, 0, 60}, {0, 60, 1080, 2160}},
        {"landscape notch on the left", {2340, 1080}, {90, 0, 30, 40}, {90, 40, 2220, 1040}},
        {"more than the screen: ignored", {1080, 1920}, {0, 1500, 0, 0}, {0, 0, 1080, 1920}},
        {"negative: ignored", {1080, 1920}, {-10, 0, 0, 0}, {0, 0, 1080, 1920}},
    };
    for (const Case& c : cases) {
        uitest::UiFixture ui(c.screen);
        // A child stretched without insets shows the area the canvas gives its contents, whatever
        // scale was chosen for it.
        engine::GameObject* whole = ui.world.CreateObject("Whole", ui.canvas);
        engine::Stretch(whole->rect(), 0, 0, 0, 0);
        ui.runner.ui().SetSafeArea(c.insets);
        ui.runner.ui().UpdateLayout();
        ExpectRect(engine::RectOnScreen(*whole), c.expected, c.what);
    }
}

// Edges told for a screen that has since shrunk under them: the whole screen is used until new ones come.
TEST(CanvasScaler, InsetsThatNoLongerFitAreSetAside) {
    uitest::UiFixture ui({1080.0f, 2340.0f});
    // Together 900, which fits a height of 2340 but is too much for the 1200 set next. There is no
    // layout between the two calls, so the insets have to be judged against the screen size at
    // layout time and not when they are set.
    ui.runner.ui().SetSafeArea({0, 500, 0, 400});
    ui.runner.ui().SetScreenSize({1080.0f, 1200.0f});
    ui.runner.ui().UpdateLayout();
    ExpectRect(engine::RectOnScreen(*ui.canvas), {0, 0, 1080, 1200}, "shrunk screen");
}

TEST(GridLayout, LaysOutActiveChildrenInOrderAndFitsItsHeight) {
    uitest::UiFixture ui;
    engine::GameObject* content = ui.Box("Content", nullptr, 0, 1000, 500, 10);
    auto* grid = content->AddComponent<engine::GridLayout>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 20};
    // Left, right, top, bottom: the first column starts at x 15, and the first row 30 below the
    // top edge.
    grid->padding = {15, 0, 30, 5};
    grid->columnCount = 3;
    grid->fitHeight = true;
    std::vector<engine::GameObject*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(ui.world.CreateObject(std::to_string(i + 1), content));
    // A hidden child takes no cell, so the one after it moves up into the second column.
    cells[1]->SetActive(false);
    ui.runner.ui().UpdateLayout();

    // Five active cells: two rows; the height is top padding + rows + spacing + bottom padding.
    EXPECT_FLOAT_EQ(content->rect().sizeDelta.y, 30 + 80 + 20 + 80 + 5);
    // Box put the lower edge at 1000 and the fitted height is added above it: 1000 + 215 = 1215.
    // The second row then ends at 1215 - 130 - 80 = 1005, just the bottom padding above that edge.
    const float top = 1000 + content->rect().sizeDelta.y;
    // Indices count from 0 in creation order, while the names start at 1. Columns are 100 + 10
    // apart, which gives x 15, 125 and 235.
    const std::vector<std::pair<int, Vector2>> expected{{0, {15, top - 30 - 80}},
                                                        {2, {125, top - 30 - 80}},
                                                        {3, {235, top - 30 - 80}},
                                                        {4, {15, top - 130 - 80}},
                                                        {5, {125, top - 130 - 80}}};
    for (const auto& [index, corner] : expected) {
        const Rect onCanvas = engine::RectOnCanvas(*cells[static_cast<std::size_t>(index)]);
        ExpectRect(onCanvas, {corner.x, corner.y, 100, 80},
                   "cell " + cells[static_cast<std::size_t>(index)]->name());
        EXPECT_LT(cells[static_cast<std::size_t>(index)]->rect().anchoredPosition.y, 0.0f)
            << "below the top edge";
    }
}

// A 600 x 600 block laid out 100 above the centre of a 1080 x 1920 parent.
TEST(GrowWithParent, GrowsAsFarAsBothSidesOfTheParentAllowAndKeepsItsPlace) {
    struct Case {
        const char* label;
        Vector2 parent;
        bool fillHeight;
        float scale;
        Vector2 size;
    };
    // The scale is the smaller of the two ratios to 1080 x 1920, held between 1 and maxScale. For
    // 1680 x 2240 the width would allow about 1.56, but the height only 2240 / 1920, about 1.17.
    // When filling the height, what the scale leaves over goes to the block: 2340 - 1920 = 420, so
    // 600 becomes 1020. At 1.17 nothing is left over.
    const Case cases[] = {
        {"as laid out", {1080, 1920}, false, 1.0f, {600, 600}},
        {"taller only: the width holds it", {1080, 2340}, false, 1.0f, {600, 600}},
        {"taller, filling the height", {1080, 2340}, true, 1.0f, {600, 1020}},
        {"wider and taller", {1680, 2240}, false, 2240.0f / 1920.0f, {600, 600}},
        {"wider and taller, filling the height", {1680, 2240}, true, 2240.0f / 1920.0f, {600, 600}},
        {"much larger: capped", {4000, 8000}, false, 1.5f, {600, 600}},
        {"smaller: never shrinks", {900, 1600}, false, 1.0f, {600, 600}},
    };
    for (const Case& c : cases) {
        uitest::UiFixture ui;
        engine::GameObject* parent = ui.Box("Parent", nullptr, 0, 0, c.parent.x, c.parent.y);
        engine::GameObject* block = ui.world.CreateObject("Block", parent);
        // The component sets the block's size and scale itself, so the test gives the rect none
        // and fills in these fields instead.
        auto* grow = block->AddComponent<engine::GrowWithParent>();
        grow->position = {0, 100};
        grow->size = {600, 600};
        grow->maxScale = 1.5f;
        grow->fillHeight = c.fillHeight;
        ui.runner.ui().UpdateLayout();
        EXPECT_FLOAT_EQ(block->rect().localScale.x, c.scale) << c.label;
        EXPECT_FLOAT_EQ(block->rect().localScale.y, c.scale) << c.label;
        // The size is in units before scaling, so it stays 600 when the block only grows by its
        // scale.
        EXPECT_NEAR(block->rect().sizeDelta.x, c.size.x, 0.01f) << c.label;
        EXPECT_NEAR(block->rect().sizeDelta.y, c.size.y, 0.01f) << c.label;
        const Rect onCanvas = engine::RectOnCanvas(*block);
        // The block is compared by its centre, which must stay 100 scaled units above the parent's
        // centre. With filling the extra height therefore spreads to both sides: at 2340 the
        // centre is 1170 + 100 = 1270, the same as without it.
        EXPECT_NEAR(onCanvas.x + onCanvas.width * 0.5f, c.parent.x * 0.5f, 0.01f) << c.label;
        EXPECT_NEAR(onCanvas.y + onCanvas.height * 0.5f, c.parent.y * 0.5f + 100.0f * c.scale, 0.01f) << c.label;
    }
}

TEST(LineLayout, SharesTheRectangleAmongActiveChildrenInOrder) {
    struct Case {
        engine::LineLayout::Axis axis;
        std::vector<Rect> expected;  // the active cells on the canvas, in child order
    };
    // Edge is 400 x 40 with its corner at (100, 500). Four active cells get 400 / 4 = 100 in width
    // side by side, or 40 / 4 = 10 in height. Stacked, the first child is on top at y 530 and the
    // last at 500.
    const Case cases[] = {
        {engine::LineLayout::Axis::Horizontal,
         {{100, 500, 100, 40}, {200, 500, 100, 40}, {300, 500, 100, 40}, {400, 500, 100, 40}}},
        {engine::LineLayout::Axis::Vertical,
         {{100, 530, 400, 10}, {100, 520, 400, 10}, {100, 510, 400, 10}, {100, 500, 400, 10}}},
    };
    for (const Case& c : cases) {
        uitest::UiFixture ui;
        engine::GameObject* edge = ui.Box("Edge", nullptr, 100, 500, 400, 40);
        edge->AddComponent<engine::LineLayout>()->axis = c.axis;
        std::vector<engine::GameObject*> cells;
        for (int i = 0; i < 5; ++i) cells.push_back(ui.world.CreateObject(std::to_string(i), edge));
        cells[3]->SetActive(false);
        // Moves the cell made last to second place, so a layout that went by creation order would
        // fail. The hidden cell gets no share and leaves no gap.
        cells[4]->SetSiblingIndex(1);  // order: 0, 4, 1, 2 (3 hidden)
        ui.runner.ui().UpdateLayout();
        // Must list as many cells as the expected rectangles of a case, since both are read with
        // the same index.
        const int order[] = {0, 4, 1, 2};
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            ExpectRect(engine::RectOnCanvas(*cells[static_cast<std::size_t>(order[k])]), c.expected[k],
                       "cell " + std::to_string(order[k]));
        }
    }
}

}  // namespace

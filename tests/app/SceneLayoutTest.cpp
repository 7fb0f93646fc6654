#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/DemoScene.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "screens/GameScenes.h"
#include "tests/screens/GameSceneFixture.h"
#include "tests/shell/GameFixture.h"

namespace {

// What a scene draws, apart from what spans the whole screen width (backgrounds, bars):
// its left and right extent in screen pixels.
struct Extent {
    // Starts inside out, so the first counted item replaces both ends. If nothing is counted, left
    // stays greater than right, which the test reads as an empty scene.
    float left = 1e9f;
    float right = -1e9f;
};

Extent DrawnExtent(engine::HeadlessRunner& runner, float screenWidth) {
    engine::DrawList list;
    runner.ui().BuildDrawList(list);
    Extent extent;
    for (const engine::DrawItem& item : list) {
        const float radians = item.angle * 3.14159265f / 180.0f;
        // Half the width of the rotated item's bounding box: an item 100 by 40 turned 90 degrees
        // reaches 20 to each side.
        const float halfWidth = 0.5f * (std::fabs(item.size.x * std::cos(radians)) +
                                        std::fabs(item.size.y * std::sin(radians)));
        // A full-width item would set both ends by itself and hide content that is off centre. On
        // a 1080 wide screen the cut is at 1069.2 pixels.
        if (2.0f * halfWidth >= 0.99f * screenWidth) continue;
        extent.left = std::min(extent.left, item.center.x - halfWidth);
        extent.right = std::max(extent.right, item.center.x + halfWidth);
    }
    return extent;
}

using SceneLayoutTest = GameFixture;

// Every scene keeps its layout centred on screens of any shape, as the canvas scaler does.
TEST_F(SceneLayoutTest, EveryScenesContentIsCentredOnTheScreen) {
    for (const engine::Vector2 screen : {engine::Vector2{1536, 2048}, {2048, 1536}, {1080, 2340}}) {
        engine::World world;
        RegisterGameScenes(world);
        app::RegisterDemoScene(world);
        for (const std::string& scene : world.SceneNames()) {
            engine::HeadlessRunner runner(world, screen);
            world.LoadSceneNow(scene);
            runner.RunFrames(2);
            const Extent extent = DrawnExtent(runner, screen.x);
            const std::string where = scene + " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
                                      std::to_string(static_cast<int>(screen.y));
            ASSERT_LT(extent.left, extent.right) << where << " draws nothing";
            EXPECT_GE(extent.left, 0.0f) << where;
            EXPECT_LE(extent.right, screen.x) << where;
        }
    }
}

// The width is matched on screens narrower than 9:16, the height on wider ones.
float ExpectedScale(engine::Vector2 screen) { return std::min(screen.x / 1080.0f, screen.y / 1920.0f); }

std::string ShapeName(const std::string& scene, engine::Vector2 from, engine::Vector2 to) {
    const auto text = [](engine::Vector2 size) {
        return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
    };
    return scene + " turned from " + text(from) + " to " + text(to);
}

using SceneTurnTest = GameSceneFixture;

// A phone turned or a window resized while a scene shows: the very next frame is scaled for
// the new shape, with nothing cut off at the sides, in every scene and on every turn back.
TEST_F(SceneTurnTest, EverySceneFollowsTheScreensShapeAtOnce) {
    ASSERT_TRUE(StartGame([&] { return Game::mIsReady && InScene("beginner"); }, 600));
    const engine::Vector2 shapes[] = {{1080, 1920}, {1920, 1080}, {1080, 2340}, {2340, 1080}, {2048, 1536}, {720, 1280}};
    for (const std::string& scene : world_->SceneNames()) {
        runner_->Resize(shapes[0]);
        world_->LoadSceneNow(scene);
        runner_->RunFrames(3);
        for (std::size_t i = 1; i < std::size(shapes); ++i) {
            const engine::Vector2 screen = shapes[i];
            runner_->Resize(screen);
            runner_->RunFrames(1);
            const std::string where = ShapeName(world_->sceneName(), shapes[i - 1], screen);
            EXPECT_FLOAT_EQ(runner_->ui().CanvasScale(), ExpectedScale(screen)) << where;
            const Extent extent = DrawnExtent(*runner_, screen.x);
            ASSERT_LT(extent.left, extent.right) << where << " draws nothing";
            EXPECT_GE(extent.left, 0.0f) << where;
            EXPECT_LE(extent.right, screen.x) << where;
        }
    }
}

using BoardGrowthTest = GameSceneFixture;

// The board grows where the screen has room both ways (an upright tablet) and keeps its size
// where only the height is spare (a tall phone): the game area's edge in screen pixels.
TEST_F(BoardGrowthTest, TheBoardGrowsIntoATabletsRoom) {
    ASSERT_TRUE(StartGame([&] { return Game::mIsReady && InScene("beginner"); }, 600));
    const struct {
        const char* scene;
        engine::Vector2 screen;
        float edge;
    } cases[] = {
        {"main", {1080, 1920}, 900.0f},     {"main", {1080, 2340}, 900.0f},     {"main", {1536, 2048}, 1039.0f},
        {"beginner", {1080, 1920}, 900.0f}, {"beginner", {1080, 2340}, 900.0f}, {"beginner", {1536, 2048}, 1021.2f},
        {"practice", {1080, 1920}, 900.0f}, {"practice", {1080, 2340}, 900.0f}, {"practice", {1536, 2048}, 1022.4f},
    };
    for (const auto& c : cases) {
        runner_->Resize(c.screen);
        world_->LoadSceneNow(c.scene);
        runner_->RunFrames(2);
        const std::string where = std::string(c.scene) + " at " + std::to_string(static_cast<int>(c.screen.x)) + "x" +
                                  std::to_string(static_cast<int>(c.screen.y));
        engine::GameObject* area = world_->Find("GameArea");
        ASSERT_NE(area, nullptr) << where;
        const engine::Rect board = engine::RectOnScreen(*area);
        EXPECT_NEAR(board.width, c.edge, 1.0f) << where;
        EXPECT_NEAR(board.height, c.edge, 1.0f) << where;
    }
}

// Home's page on each shape: its cards share the spare height of a tall phone or a tablet,
// their pictures growing, and the spare width up to a tablet's; nothing of it overlaps.
// Sizes in screen pixels.
TEST_F(BoardGrowthTest, HomesCardsTakeTheScreensRoom) {
    ASSERT_TRUE(StartGame([&] { return Game::mIsReady && InScene("beginner"); }, 600));
    const struct {
        engine::Vector2 screen;
        float cardWidth, cardHeight, picture;
    } cases[] = {
        {{1080, 1920}, 474.0f, 572.0f, 248.0f},
        {{1080, 2340}, 474.0f, 782.0f, 347.2f},
        {{1536, 2048}, 654.0f * 2048.0f / 2240.0f, 732.0f * 2048.0f / 2240.0f, 347.2f * 2048.0f / 2240.0f},
        {{915, 412}, 654.0f * 412.0f / 1920.0f, 572.0f * 412.0f / 1920.0f, 248.0f * 412.0f / 1920.0f},
    };
    const char* parts[] = {"PreferencesButton", "SoundButton", "MusicButton", "StatisticsButton", "DailyButton",
                           "GameTitleEn",       "Card3x3",     "Card4x4",     "Card5x5",          "Card6x6",
                           "PracticeButton",    "MapSizeChooser"};
    for (const auto& c : cases) {
        runner_->Resize(c.screen);
        world_->LoadSceneNow("home");
        runner_->RunFrames(2);
        const std::string where = std::to_string(static_cast<int>(c.screen.x)) + "x" +
                                  std::to_string(static_cast<int>(c.screen.y));
        const engine::Rect card = engine::RectOnScreen(*world_->Find("Card3x3", true));
        EXPECT_NEAR(card.width, c.cardWidth, 1.0f) << where;
        EXPECT_NEAR(card.height, c.cardHeight, 1.0f) << where;
        const engine::Rect picture = engine::RectOnScreen(*world_->Find("Card3x3/PictureRoom/PreviewFrame/PreviewImage", true));
        EXPECT_NEAR(picture.width, c.picture, 1.0f) << where;
        std::vector<std::pair<std::string, engine::Rect>> placed;
        for (const char* part : parts) {
            engine::GameObject* object = world_->Find(part, true);
            ASSERT_NE(object, nullptr) << part;
            const engine::Rect rect = engine::RectOnScreen(*object);
            EXPECT_GE(rect.x, 0.0f) << part << " at " << where;
            EXPECT_GE(rect.y, 0.0f) << part << " at " << where;
            EXPECT_LE(rect.xMax(), c.screen.x + 0.5f) << part << " at " << where;
            EXPECT_LE(rect.yMax(), c.screen.y + 0.5f) << part << " at " << where;
            for (const auto& [other, there] : placed) {
                const bool apart = rect.xMax() <= there.x + 0.5f || there.xMax() <= rect.x + 0.5f ||
                                   rect.yMax() <= there.y + 0.5f || there.yMax() <= rect.y + 0.5f;
                EXPECT_TRUE(apart) << part << " overlaps " << other << " at " << where;
            }
            placed.emplace_back(part, rect);
        }
    }
}

// The picture lists take a tall phone's spare height and grow with a tablet's canvas: each
// list's height in screen pixels.
TEST_F(BoardGrowthTest, TheListsTakeTheSpareHeight) {
    ASSERT_TRUE(StartGame([&] { return Game::mIsReady && InScene("beginner"); }, 600));
    const float tablet = 2048.0f / 1920.0f;  // the canvas's scale, 2048 / 2240, times the panels' growth, 2240 / 1920
    const struct {
        const char* scene;
        const char* list;
        engine::Vector2 screen;
        float height;
    } cases[] = {
        {"home", "ChoosePanel/ListPanel/ScrollView_0", {1080, 1920}, 1228.0f},
        {"home", "ChoosePanel/ListPanel/ScrollView_0", {1080, 2340}, 1648.0f},
        {"home", "ChoosePanel/ListPanel/ScrollView_0", {1536, 2048}, 1228.0f * tablet},
        {"practice", "ChoosePanel/Panel/ScrollView_0", {1080, 1920}, 980.0f},
        {"practice", "ChoosePanel/Panel/ScrollView_0", {1080, 2340}, 1400.0f},
        {"practice", "ChoosePanel/Panel/ScrollView_0", {1536, 2048}, 980.0f * tablet},
    };
    for (const auto& c : cases) {
        runner_->Resize(c.screen);
        world_->LoadSceneNow(c.scene);
        runner_->RunFrames(2);
        world_->Find("ChoosePanel", true)->SetActive(true);
        runner_->RunFrames(1);
        const std::string where = std::string(c.list) + " at " + std::to_string(static_cast<int>(c.screen.x)) + "x" +
                                  std::to_string(static_cast<int>(c.screen.y));
        engine::GameObject* list = world_->Find(c.list);
        ASSERT_NE(list, nullptr) << where;
        EXPECT_NEAR(engine::RectOnScreen(*list).height, c.height, 1.0f) << where;
    }
}

// The demo's controls wear the game's own icons, not stand-in glyphs and squares.
TEST_F(SceneLayoutTest, DemoControlsUseTheAtlasSprites) {
    engine::World world;
    app::RegisterDemoScene(world);
    world.LoadSceneNow("ui-demo");
    // Toggles appear twice, as their own image carries the off sprite and their Checkmark child
    // the on sprite.
    const std::pair<const char*, const char*> expected[] = {
        {"BackButton/Icon", "back"},          {"MusicToggle", "switch_off"}, {"MusicToggle/Checkmark", "switch_on"},
        {"SoundToggle", "check_off"},         {"SoundToggle/Checkmark", "check_on"},
    };
    for (const auto& [path, sprite] : expected) {
        engine::GameObject* object = world.Find(path, true);
        ASSERT_NE(object, nullptr) << path;
        const auto* image = object->GetComponent<engine::Image>();
        // Guards the name lookup that follows, which needs both the image and its sprite.
        ASSERT_TRUE(image != nullptr && image->sprite) << path;
        // Only the start of the name has to match, so a suffix after it is accepted.
        EXPECT_TRUE(image->sprite->name().starts_with(sprite)) << path << ": " << image->sprite->name();
    }
}

}  // namespace

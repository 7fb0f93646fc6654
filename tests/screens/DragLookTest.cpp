/*
 * Drives practice boards through a headless runner with queued finger events and checks the drag
 * visuals found under GameArea/DragLook, then checks the keyboard cursor by comparing two screen
 * captures. SetUp brings the game to home, and each test calls Open, which fills logic_ and look_
 * from the scene it loads, so Open has to come before W, CentreOf or Hold. Hold stores the press
 * point in from_ and Release lifts relative to it, so the two go in pairs with the same travel.
 * Positions are in canvas units, except in the cursor test, which works in screen pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameSceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "play/BlockPicture.h"
#include "play/DragLook.h"
#include "play/KeyboardPlay.h"
#include "screens/practice/PracticeController.h"
#include "shell/Game.h"
#include "shell/Verotile_UserData.h"

namespace {

using engine::Vector2;

// Practice boards with the overlay on, pressed and dragged as a finger would.
class DragLookTest : public GameSceneFixture {
protected:
    // Both user settings are written before the game starts, so every scene opened later already
    // sees them.
    void SetUp() override {
        GameSceneFixture::SetUp();
        Verotile_UserData::SetBeginnerPassed(true);
        Verotile_UserData::SetShowABC123(true);
        ASSERT_TRUE(StartGame([&] { return InScene(GameConstValue::SceneNameHome); }, 240));
    }
    void Open(int n) {
        Verotile_UserData::SetPracticeMapSize(n);
        world_->LoadSceneNow(GameConstValue::SceneNamePractice);
        ASSERT_TRUE(runner_->RunUntil(
            [&] {
                // Looked up again on each frame, because loading the scene replaces its objects;
                // logic_ from an earlier Open must not survive into the new board. The wait ends
                // once the controller exists and reports Enum_Ready.
                engine::GameObject* camera = world_->Find(GameLogicBase::kMainCameraName);
                logic_ = camera != nullptr ? camera->GetComponent<GameLogicBase>() : nullptr;
                return logic_ != nullptr && logic_->mGameStatus == GameStatus::Enum_Ready;
            },
            400));
        runner_->RunFrames(80);  // the fade-in
        look_ = logic_->gameObject()->GetComponent<DragLook>();
        ASSERT_NE(look_, nullptr);
    }
    float W() const { return logic_->mBlockSize.x; }
    // Reads where the block is now, not its resting place, so a press has to take this point
    // before the drag moves the block.
    Vector2 CentreOf(int listIndex) const {
        return runner_->CenterOnCanvas(*logic_->mBlockList[static_cast<std::size_t>(listIndex)]);
    }
    // Runs one frame for each event, so a press, each move and the lift reach the game in separate
    // frames, as they would from a real finger.
    void Pointer(engine::PointerInput::Phase phase, Vector2 at) {
        runner_->ui().Queue(engine::PointerInput{phase, 0, runner_->CanvasToScreen(at), true});
        runner_->RunFrames(1);
    }
    // Presses the block at `listIndex` and holds it `travel` canvas units away.
    void Hold(int listIndex, Vector2 travel) {
        // Kept for Release. The drag then goes in six equal steps, the last of which (6/6) lands
        // exactly on from_ + travel, so a lift with the same travel adds no movement of its own.
        from_ = CentreOf(listIndex);
        Pointer(engine::PointerInput::Phase::Down, from_);
        for (int i = 1; i <= 6; ++i)
            Pointer(engine::PointerInput::Phase::Move, from_ + travel * (static_cast<float>(i) / 6.0f));
    }
    void Release(Vector2 travel) { Pointer(engine::PointerInput::Phase::Up, from_ + travel); }
    engine::GameObject* Shown(const std::string& name) const {
        return runner_->Find("GameArea/DragLook/" + name);
    }

    GameLogicBase* logic_ = nullptr;
    DragLook* look_ = nullptr;
    Vector2 from_;
};

TEST_F(DragLookTest, TheDraggedLineIsLiftedWhileTheFingerIsDownAndSettlesOnRelease) {
    Open(9);
    const int n = 9;
    struct Case {
        int listIndex;
        Vector2 travel;  // in blocks
        bool row;
    };
    // List indexes run along the rows: on 9x9, 40 is 4 * 9 + 4, the middle block, and 8 is the
    // last block of row 0. The travels cover less than a block, more than one, and both axes.
    const Case cases[] = {{40, {0.4f, 0.0f}, true}, {40, {0.0f, -1.3f}, false}, {8, {-2.6f, 0.0f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.listIndex) + (c.row ? " row" : " column"));
        EXPECT_FALSE(look_->lineLifted());
        Hold(c.listIndex, c.travel * W());
        ASSERT_TRUE(look_->lineLifted());
        const engine::GameObject* lift = Shown("Lift");
        ASSERT_NE(lift, nullptr);
        const Vector2 place = logic_->GetBlockStandardPositionByListIndex(c.listIndex);
        const Vector2 at = lift->rect().anchoredPosition;
        // Only the coordinate across the line is compared with the pressed block's place. Along
        // the line the lift has to be centred on 0 and n blocks long, which holds whatever the
        // travel was.
        const Vector2 size = lift->rect().sizeDelta;
        // Over the whole line where it lies, whatever has slid along it.
        EXPECT_NEAR(c.row ? at.y : at.x, c.row ? place.y : place.x, 1e-3f);
        EXPECT_NEAR(c.row ? at.x : at.y, 0.0f, 1e-3f);
        EXPECT_NEAR(c.row ? size.x : size.y, static_cast<float>(n) * W(), 1e-3f);
        EXPECT_NEAR(c.row ? size.y : size.x, W(), 1e-3f);
        EXPECT_NE(Shown("Shadow"), nullptr);
        Release(c.travel * W());
        EXPECT_FALSE(look_->lineLifted());
        EXPECT_EQ(Shown("Lift"), nullptr);
        EXPECT_EQ(Shown("Shadow"), nullptr);
        runner_->RunFrames(14);  // the drop
    }
    // A press that has not chosen its line yet lifts none.
    Pointer(engine::PointerInput::Phase::Down, CentreOf(40));
    EXPECT_FALSE(look_->lineLifted());
    Pointer(engine::PointerInput::Phase::Up, CentreOf(40));
}

TEST_F(DragLookTest, TheBlockComingInAtTheLeftOrBottomEdgeShowsItsMarkInsideTheBoard) {
    for (const int n : {3, 9}) {
        SCOPED_TRACE(std::to_string(n) + "x" + std::to_string(n));
        Open(n);
        const float w = W();
        // The board is centred on 0, so its left and bottom edges both lie half its side below
        // zero: for n = 3, at -1.5 w.
        const float edge = -static_cast<float>(n) * w * 0.5f;
        struct Case {
            int listIndex;
            Vector2 travel;  // in blocks
            int crossing;    // the list index whose block comes in at the left or the bottom
        };
        // Rightwards and upwards the block wraps in at the left and the bottom edge, where its
        // own mark would lie outside the board; a quarter block in, and most of one.
        const Case cases[] = {
            {0, {0.25f, 0.0f}, n - 1}, {0, {0.75f, 0.0f}, n - 1}, {n + 1, {0.0f, 0.8f}, (n - 1) * n + 1}};
        // For n = 3 the column case presses index 4 (row 1, column 1) and moves up, so the block
        // wrapping in at the bottom is the top one of column 1, index 2 * 3 + 1 = 7.
        for (const Case& c : cases) {
            // Asked for before the press and afresh in each case, since an earlier drag may have
            // changed which block lies at this index.
            const int home = logic_->HomeAt(c.crossing);
            Hold(c.listIndex, c.travel * w);
            EXPECT_EQ(look_->edgeMarkHome(), home);
            const engine::GameObject* mark = Shown("EdgeMark");
            ASSERT_NE(mark, nullptr);
            const Vector2 at = mark->rect().anchoredPosition;
            const Vector2 size = mark->rect().sizeDelta;
            const bool row = c.travel.x != 0.0f;
            const float inside = (row ? c.travel.x : c.travel.y) * w;  // of the coming block
            const auto* image = mark->GetComponent<engine::Image>();
            ASSERT_TRUE(image->sprite);
            // At the size the picture has it, on the coming block's part inside the board; a
            // part too small for it shows what the board's edge leaves of it.
            const int b = play::BlockPixelSize(*logic_->mImageTextureWithoutABC123, n);
            const engine::Vector2Int pixels =
                play::MarkSize(n, b, static_cast<int>(std::lround(image->sprite->rect().width)),
                               static_cast<int>(std::lround(image->sprite->rect().height)));
            // Mark sizes come in picture pixels, b to a block; w / b turns them into canvas units.
            EXPECT_NEAR(size.x, static_cast<float>(pixels.x) * w / static_cast<float>(b), 1e-3f);
            EXPECT_NEAR(size.y, static_cast<float>(pixels.y) * w / static_cast<float>(b), 1e-3f);
            const float extent = row ? size.x : size.y;
            const float low = (row ? at.x : at.y) - extent * 0.5f;
            const float inset = static_cast<float>(play::MarkOrigin(0, 0, b).x) * w / static_cast<float>(b);
            // The mark's far end keeps the inset from the coming block's far side. When inside is
            // exactly extent + 2 * inset, this bound and the next check meet: the mark starts at
            // edge + inset and fills the room left.
            EXPECT_LE(low + extent, edge + inside - inset + 1e-3f);
            if (inside >= extent + 2.0f * inset) {
                EXPECT_NEAR(low, edge + inset, 1e-3f);
            }
            const float across = (row ? at.y : at.x) - (row ? size.y : size.x) * 0.5f;
            EXPECT_NEAR(across, edge + inset + (row ? 0.0f : w), 1e-3f);  // row 0, or column 1
            // rfind with position 0 tests for a prefix, so the sprite's name may carry a suffix
            // after the mark's name.
            EXPECT_EQ(image->sprite->name().rfind(play::MarkName(home % n, home / n), 0), 0u)
                << image->sprite->name();
            Release(c.travel * w);
            runner_->RunFrames(14);  // the drop
            EXPECT_EQ(look_->edgeMarkHome(), -1);
            EXPECT_EQ(Shown("EdgeMark"), nullptr);
        }
    }
    // With the overlay off no block shows a mark.
    logic_->OnABC123ButtonClicked();
    runner_->RunFrames(3);
    // Still the 9x9 board, the last one opened by the loop.
    Hold(0, {0.3f * W(), 0.0f});
    EXPECT_EQ(Shown("EdgeMark"), nullptr);
    Release({0.3f * W(), 0.0f});
}

TEST_F(DragLookTest, TheKeyboardCursorLeavesTheMarkOfItsBlockAsItWas) {
    for (const int n : {3, 9}) {
        SCOPED_TRACE(std::to_string(n) + "x" + std::to_string(n));
        Open(n);
        const auto* keys = logic_->gameObject()->GetComponent<KeyboardPlay>();
        const auto before = runner_->Capture();
        runner_->PressKey(engine::Key::D);  // shows the cursor on the middle block
        const int at = keys->cursor();
        ASSERT_GE(at, 0);
        const auto after = runner_->Capture();
        ASSERT_TRUE(before && after);
        const engine::Rect block = engine::RectOnScreen(*logic_->mBlockList[static_cast<std::size_t>(at)]);
        const int b = play::BlockPixelSize(*logic_->mImageTextureWithoutABC123, n);
        // A1 supplies the mark's size here, whichever block the cursor stands on.
        const auto mark = Game::Instance()->mABCSpriteAtlas->GetSprite("A1");
        ASSERT_NE(mark, nullptr);
        const engine::Vector2Int size =
            play::MarkSize(n, b, static_cast<int>(mark->rect().width), static_cast<int>(mark->rect().height));
        const float scale = block.width / static_cast<float>(b);
        const float inset = static_cast<float>(play::MarkOrigin(0, 0, b).x) * scale;
        int differing = 0, pixels = 0;
        // Rounding up at the low side and stopping a pixel early at the high side leaves out the
        // mark's blended border. A mark from 10.3 to 30.3 is compared over pixels 11 to 28.
        for (int y = static_cast<int>(std::ceil(block.y + inset));
             y < static_cast<int>(block.y + inset + size.y * scale) - 1; ++y) {
            for (int x = static_cast<int>(std::ceil(block.x + inset));
                 x < static_cast<int>(block.x + inset + size.x * scale) - 1; ++x) {
                ++pixels;
                if (before->GetPixel(x, y) != after->GetPixel(x, y)) ++differing;
            }
        }
        // Guards the next check: an empty or tiny region would show no difference without proving
        // anything.
        EXPECT_GT(pixels, 100);
        EXPECT_EQ(differing, 0) << "of " << pixels;
        // The cursor is drawn, only not over the mark.
        const int edgeX = static_cast<int>(block.x + block.width * 0.5f),
                  edgeY = static_cast<int>(block.yMax()) - 2;
        EXPECT_NE(before->GetPixel(edgeX, edgeY), after->GetPixel(edgeX, edgeY));
    }
}

}  // namespace

/*
 * Checks the letter and number labels round the board and the switch between marked and plain
 * block textures. The first test builds a 4×4 board with the setting off and then on, and compares
 * the labels' names, text and place with the blocks. The second takes snapshots of the sprites,
 * presses the button twice and compares again. Both set the static Verotile_UserData::mShowABC123
 * before Open, and read the board once RunUntilBuilt has succeeded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/io/Log.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "shell/Verotile_UserData.h"

namespace {

using engine::GameObject;
using Dir = GameLogicBase::BlockMoveDirection;

std::vector<std::string> ChildNames(const GameObject& container) {
    std::vector<std::string> names;
    for (const auto& child : container.children()) names.push_back(child->name());
    return names;
}

TEST_F(BoardTest, EdgeLabelsNameTheColumnsAndRowsBesideThem) {
    for (const bool visible : {false, true}) {
        SCOPED_TRACE(visible ? "overlay on" : "overlay off");
        Content();
        Verotile_UserData::mShowABC123 = visible;
        // The log is emptied on each pass, so the "Finished" line found below must come from this
        // build and not from the one before.
        engine::Log::Clear();
        BoardTestController* board = Open(4);
        ASSERT_TRUE(RunUntilBuilt());
        EXPECT_TRUE(engine::Log::Contains("Create123ABC Finished ..."));

        // Letters run in column order, but the first number child is the highest: rows count from
        // the bottom, so 4 stands for the top row of a 4×4 board.
        const std::vector<std::string> letters{"A", "B", "C", "D"}, numbers{"4", "3", "2", "1"};
        EXPECT_EQ(ChildNames(*board->mABC_1), letters);
        EXPECT_EQ(ChildNames(*board->mABC_2), letters);
        EXPECT_EQ(ChildNames(*board->m123_1), numbers);
        EXPECT_EQ(ChildNames(*board->m123_2), numbers);
        ASSERT_EQ(board->m123ABCList.size(), 16u);  // hidden ones exist all the same
        // Four containers with four labels each give the 16 entries.
        for (const GameLogicBase::ObjectRef& label : board->m123ABCList) {
            EXPECT_EQ(label->activeSelf(), visible) << label->name();
            const auto* text = label->GetComponent<engine::Text>();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text, label->name());
            EXPECT_TRUE(text->bestFit);
            EXPECT_EQ(text->alignment, engine::TextAnchor::MiddleCenter);
        }
        if (!visible) continue;
        // Every letter over its column and every number level with its row, on both sides.
        runner_->ui().UpdateLayout();
        for (int k = 0; k < 4; ++k) {
            // Index k * 5 walks the diagonal 0, 5, 10, 15 of a 4×4 board, so one block gives both
            // the x of column k and the y of row k.
            const engine::Vector2 block =
                engine::RectOnCanvas(*board->mBlockList[static_cast<std::size_t>(k * 5)]).center();
            for (GameObject* container : {board->mABC_1.get(), board->mABC_2.get()}) {
                const GameObject* letter = container->FindChild(letters[static_cast<std::size_t>(k)]);
                EXPECT_NEAR(engine::RectOnCanvas(*letter).center().x, block.x, 0.01f) << letter->name();
            }
            for (GameObject* container : {board->m123_1.get(), board->m123_2.get()}) {
                // Looked up by name because the children are in the opposite order: row 0 belongs
                // to "1", which is the last child.
                const GameObject* number = container->FindChild(std::to_string(k + 1));
                EXPECT_NEAR(engine::RectOnCanvas(*number).center().y, block.y, 0.01f) << number->name();
            }
        }
    }
}

// Compares a sprite by its texture's address and its rect, so two sprite objects that cut the same
// area from the same texture count as equal. The pointer doesn't own the texture.
struct SpriteOf {
    const engine::Texture* texture;
    engine::Rect rect;
    bool operator==(const SpriteOf&) const = default;
};

std::vector<SpriteOf> Sprites(const std::vector<GameLogicBase::ObjectRef>& blocks) {
    std::vector<SpriteOf> sprites;
    for (const auto& block : blocks) {
        const auto& sprite = ImageOf(block)->sprite;
        sprites.push_back({sprite->texture().get(), sprite->rect()});
    }
    return sprites;
}

TEST_F(BoardTest, ToggledTwiceTheOverlayRestoresEverySprite) {
    Content();
    Verotile_UserData::mShowABC123 = false;
    BoardTestController* board = Open(3);
    ASSERT_TRUE(RunUntilBuilt());
    // Blocks away from home: the sprite follows the home index, not the place.
    board->Move(4, Dir::Enum_Horizontal, 1, MoveOprerationType::Enum_None, true);
    board->Move(4, Dir::Enum_Verticle, -1, MoveOprerationType::Enum_None, true);
    // The first move turns row 1 from 3, 4, 5 into 5, 3, 4; the second shifts column 1 (1, 3, 7
    // from the bottom) down, which leaves block 7 at index 4.
    ASSERT_NE(board->mBlockList[4]->name(), "4");
    const auto blocks = Sprites(board->mBlockList);
    const auto backups = Sprites(board->mBackUpBlockList);
    const engine::Texture* plain = board->mImageTextureWithoutABC123.get();
    const engine::Texture* marked = board->mImageTextureWithABC123.get();

    board->OnABC123ButtonClicked();
    EXPECT_TRUE(Verotile_UserData::mShowABC123);
    EXPECT_EQ(ImageOf(board->mABC123Button)->sprite->name(), "on(Clone)");
    EXPECT_TRUE(board->mABC123ButtonOnText->activeSelf());
    EXPECT_FALSE(board->mABC123ButtonOffText->activeSelf());
    // Labels at once, blocks one frame later.
    for (const auto& label : board->m123ABCList) EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(Sprites(board->mBlockList), blocks);
    runner_->RunFrames(1);
    const auto markedBlocks = Sprites(board->mBlockList);
    for (std::size_t p = 0; p < markedBlocks.size(); ++p) {
        EXPECT_EQ(markedBlocks[p].texture, marked) << p;
        // Switching changes the texture alone. The rect must stay, or a block would show another
        // part of the picture.
        EXPECT_EQ(markedBlocks[p].rect, blocks[p].rect) << p;
    }
    // The backup copies stand in for wrapping blocks during a slide, so they have to change along
    // with the board.
    for (const SpriteOf& backup : Sprites(board->mBackUpBlockList)) EXPECT_EQ(backup.texture, marked);

    board->OnABC123ButtonClicked();
    runner_->RunFrames(1);
    EXPECT_FALSE(Verotile_UserData::mShowABC123);
    EXPECT_EQ(ImageOf(board->mABC123Button)->sprite->name(), "off(Clone)");
    EXPECT_FALSE(board->mABC123ButtonOnText->activeSelf());
    EXPECT_TRUE(board->mABC123ButtonOffText->activeSelf());
    for (const auto& label : board->m123ABCList) EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(Sprites(board->mBlockList), blocks);
    EXPECT_EQ(Sprites(board->mBackUpBlockList), backups);
    // Ties the first snapshot to the plain texture; without this, the equal snapshots would show
    // just that the sprites came back to where they started.
    EXPECT_EQ(blocks.front().texture, plain);
}

}  // namespace

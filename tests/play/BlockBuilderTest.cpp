/*
 * Builds boards in the board test scene and checks the blocks, the edge labels and the log, first
 * with good content and then with content spoiled in one place. Content comes before Open, because
 * the scene's controller builds from the bundle, atlases and statics that Content sets. One test
 * steps the frames itself to watch the list grow, the other runs straight to the end of the build.
 * The log is cleared before each build, so a message found later belongs to that build.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "TestContent.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "shell/Verotile_UserData.h"

namespace {

using engine::GameObject;

TEST_F(BoardTest, BlocksAreBuiltARowPerFrameEachNamedByItsHomeCell) {
    for (const bool marks : {false, true}) {
        SCOPED_TRACE(marks ? "marks on" : "marks off");
        Content(1000);
        // Decides which of the two pictures the blocks are cut from, so it is set before Open
        // starts the build.
        Verotile_UserData::mShowABC123 = marks;
        engine::Log::Clear();
        BoardTestController* board = Open(7);
        std::vector<std::size_t> sizes;
        while (!board->mBuilt && sizes.size() < 50) {
            runner_->RunFrames(1);
            // A size is noted only when it differs from the last one, so the frames spent on
            // backup blocks and labels after the list is full add no entries.
            if (sizes.empty() || board->mBlockList.size() != sizes.back())
                sizes.push_back(board->mBlockList.size());
        }
        EXPECT_EQ(sizes, (std::vector<std::size_t>{7, 14, 21, 28, 35, 42, 49}));
        EXPECT_TRUE(engine::Log::Contains("CreateBlockList ..."));
        EXPECT_TRUE(engine::Log::Contains("CreateBlockList Finished ..."));

        const auto& picture = marks ? board->mImageTextureWithABC123 : board->mImageTextureWithoutABC123;
        ASSERT_TRUE(picture);
        EXPECT_NE(board->mImageTextureWithABC123, board->mImageTextureWithoutABC123);
        for (int p = 0; p < 49; ++p) {
            const GameLogicBase::ObjectRef& block = board->mBlockList[static_cast<std::size_t>(p)];
            ASSERT_TRUE(block);
            EXPECT_EQ(block->name(), std::to_string(p));
            EXPECT_EQ(block->parent(), board->mGameAreaImage.get());
            // Block 10, for example, has column 10 % 7 = 3 and row 10 / 7 = 1, so its rectangle
            // starts at (426, 142). The division is done in integers before the multiplication by
            // a float.
            const auto& sprite = ImageOf(block)->sprite;
            EXPECT_EQ(sprite->texture(), picture);
            // b = 1000 / 7 = 142: the top and right 6 pixels are in no block.
            EXPECT_EQ(sprite->rect(), (engine::Rect(p % 7 * 142.0f, p / 7 * 142.0f, 142.0f, 142.0f))) << p;
            EXPECT_EQ(block->rect().anchoredPosition, board->GetBlockStandardPositionByListIndex(p));
            EXPECT_EQ(block->rect().sizeDelta, (engine::Vector2{900.0f / 7, 900.0f / 7}));
        }
        EXPECT_EQ(ImageOf(board->mPreviewImage)->sprite->texture()->width(), 1000);
    }
}

TEST_F(BoardTest, BuildingEndsEarlyOnContentItCannotUse) {
    // One way to spoil the content and what the build still yields. A null error means that no
    // particular message is looked for.
    struct Case {
        const char* what;
        std::function<void(Game&, BoardTestController&)> spoil;
        const char* error;
        bool blocks;  // built all the same
        bool labels;
    };
    // The first two cases stop the block list but not the labels. Setting mLevelCount to 0 puts
    // level 1, chosen by Content, out of range, yet both are still built.
    const Case cases[] = {
        {"picture not readable",
         [](Game& game, BoardTestController&) {
             game.mLargeImageAssetBundle->LoadSprite("1")->texture()->SetReadable(false);
         },
         "1 (Sprite) is not readable...", false, true},
        {"a mark missing",
         [](Game& game, BoardTestController&) {
             game.mABCSpriteAtlas = std::make_shared<engine::SpriteAtlas>(test_content::MarkAtlas("B2"));
         },
         "spr is null...", false, true},
        {"level beyond the catalogue", [](Game&, BoardTestController&) { Game::mLevelCount = 0; },
         "Level Number Out Of Range...", true, true},
        {"template without a label",
         [this](Game&, BoardTestController& board) {
             world_->Destroy(board.mTextPrefab->GetComponent<engine::Text>());
         },
         nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game* game = Content();
        engine::Log::Clear();
        BoardTestController* board = Open(3);
        // Runs after Open, when the scene's objects exist and the label template can be changed,
        // and before RunUntilBuilt steps the frames of the build.
        c.spoil(*game, *board);
        // Holds in the failing cases too: the controller sets mBuilt after its last step, whether
        // or not a step gave up early.
        ASSERT_TRUE(RunUntilBuilt());
        if (c.error != nullptr) {
            EXPECT_TRUE(engine::Log::ContainsError(c.error));
        }
        EXPECT_EQ(board->mBlockList.size(), c.blocks ? 9u : 0u);
        EXPECT_EQ(engine::Log::Contains("CreateBlockList Finished ..."), c.blocks);
        // Three labels on each of the four edges make 12.
        EXPECT_EQ(board->m123ABCList.size(), c.labels ? 12u : 0u);
        EXPECT_EQ(engine::Log::Contains("Create123ABC Finished ..."), c.labels);
    }
}

}  // namespace

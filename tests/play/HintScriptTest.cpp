/*
 * Repeats the hint run through script commands: seven drags pull the board apart, then a second
 * script calls Hint 40 times and compares the final order. Both scripts go through one helper,
 * which returns an empty string on success and the error text otherwise. The number of hints that
 * cost something is read from the coins afterwards.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Script.h"
#include "core/Board.h"
#include "shell/Verotile_UserData.h"
#include "tests/play/DragFixture.h"

namespace {

class HintScript : public DragFixture {};

TEST_F(HintScript, RepeatedHintsRestoreADraggedApart5x5Board) {
    ColourBoardController& logic = Start(5, 500.0f);
    Verotile_UserData::mUserCoins = 1000;
    const auto run = [this](const std::string& script) {
        const auto parsed = app::ParseScript(script, "hints.script");
        if (!parsed) return parsed.error();
        std::ostringstream errors;
        return app::RunScript(*parsed, *runner_, "hints.script", errors) == 0 ? std::string() : errors.str();
    };
    EXPECT_EQ(run("drag-block 7 1 0 8\nframes 13\n"
        "drag-block 12 0 2 8\nframes 13\n"
        "drag-block 3 -2 0 8\nframes 13\n"
        "drag-block 20 0 -1 8\nframes 13\n"
        "drag-block 9 2 0 8\nframes 13\n"
        "drag-block 16 0 1 8\nframes 13\n"
        "drag-block 1 0 -2 8\nframes 13\n"),
              "");
    ASSERT_EQ(logic.mLevelData.mUserMoveList.size(), 7u);
    ASSERT_EQ(logic.mLevelFinishedCount, 0);

    std::string script;
    // A hint plays at most 16 moves of 26 frames; on a whole board it plays nothing.
    for (int hint = 0; hint < 40; ++hint) script += "call GameLogicBase.Hint\nframes 420\n";
    script += "expect-board ";
    for (int p = 0; p < 25; ++p) script += std::to_string(p) + (p < 24 ? "," : "\n");

    EXPECT_EQ(run(script), "");
    EXPECT_EQ(logic.mLevelFinishedCount, 1);
    // The surplus hints on the whole board must not trigger the win a second time.
    EXPECT_EQ(logic.mWinShownCount, 1);
    const int hintsUsed = 1000 - Verotile_UserData::mUserCoins;
    EXPECT_GT(hintsUsed, 1);
    EXPECT_LT(hintsUsed, 40);  // the last hints found the picture whole and cost nothing
    EXPECT_TRUE(engine::Log::Contains("No need to solve, return ..."));
}

}  // namespace

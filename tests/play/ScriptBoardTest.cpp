/*
 * Runs short text scripts against a live board and checks both their effect and their error
 * messages. Run parses a text and executes it on the fixture's runner, with messages collected in
 * errors_. Start must come first in tests that execute a script, as the commands act on the open
 * board.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Script.h"
#include "tests/play/DragFixture.h"

namespace {

class BoardScript : public DragFixture {
protected:
    // Returns -1 when the text can't be parsed, which keeps that apart from the 1 of a script that
    // fails while running.
    int Run(const std::string& text) {
        const auto parsed = app::ParseScript(text, "board.script");
        if (!parsed) {
            ADD_FAILURE() << parsed.error();
            return -1;
        }
        return app::RunScript(*parsed, *runner_, "board.script", errors_);
    }
    std::ostringstream errors_;
};

TEST_F(BoardScript, DragsBlocksByHomeIndexChecksTheBoardAndCallsBoundOperations) {
    ColourBoardController& logic = Start(4, 400.0f);
    // A drag of 1.4 blocks settles at 1, so row 1 becomes 7, 4, 5, 6 with block 5 in column 2. The
    // second drag finds it there by home index and shifts the column down by 2: 2, 5, 10, 14
    // becomes 10, 14, 2, 5.
    EXPECT_EQ(Run("drag-block 5 1.4 0 8\n"
                  "drag-block 5 0 -2 8\n"
                  "frames 13\n"
                  "expect-board 0,1,10,3,7,4,14,6,8,9,2,11,12,13,5,15\n"
                  "call GameLogicBase.ReStart\n"),
              0)
        << errors_.str();
    EXPECT_EQ(logic.mRestartCount, 1);
    EXPECT_EQ(logic.mLevelData.mUserMoveList.size(), 2u);
}

TEST_F(BoardScript, FailuresSayWhatIsWrong) {
    Start(3, 300.0f);
    const std::pair<const char*, const char*> cases[] = {
        {"expect-board 1,0,2,3,4,5,6,7,8\n", "the board is 0,1,2,3,4,5,6,7,8, expected 1,0,2,3,4,5,6,7,8"},
        {"drag-block 9 1 0 4\n", "no active block has home index 9"},
        {"call GameLogicBase.Fly\n", "no operation \"GameLogicBase.Fly\" is bound"},
        {"call GameLogicBase.ReStart 3\n", "takes no number"},
        {"call HomeController.OnPlayButtonClicked 3\n", "no operation"},
    };
    for (const auto& [script, message] : cases) {
        // Emptied for each case, or an earlier message could satisfy the search.
        errors_.str({});
        EXPECT_EQ(Run(script), 1) << script;
        EXPECT_NE(errors_.str().find(message), std::string::npos) << errors_.str();
    }
    const std::pair<const char*, const char*> malformed[] = {
        {"expect-board 1,,2\n", "comma-separated"},
        {"drag-block 2.5 1 0 4\n", "not a home index"},
        {"call Hint\n", "COMPONENT.OPERATION"},
        {"call GameLogicBase.Hint x\n", "whole number"},
    };
    for (const auto& [script, message] : malformed) {
        // These texts are refused by the parser, before a board is needed, and the message starts
        // with the script name and line.
        const auto parsed = app::ParseScript(script, "board.script");
        ASSERT_FALSE(parsed) << script;
        EXPECT_TRUE(parsed.error().starts_with("board.script:1: ")) << parsed.error();
        EXPECT_NE(parsed.error().find(message), std::string::npos) << parsed.error();
    }
}

}  // namespace

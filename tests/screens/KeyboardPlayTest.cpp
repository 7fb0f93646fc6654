/*
 * These tests run the game without a window and play it by keyboard, checking the cursor, line
 * shifts, undo and redo, hints, the keys panel, screenshots and full screen. SetUp brings the game
 * to its home scene; a test that needs a board then calls OpenPractice or OpenMain, which load the
 * scene and refresh the shared pointers logic_ and keys_. Input goes in through runner_, frames
 * are run so that animations can finish, and the result is read from the game logic, the scene
 * objects or static user data. The first arrow press on a fresh board only shows the cursor, so
 * many tests begin with one extra press.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "core/Board.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "play/KeyboardPlay.h"
#include "screens/GameScenes.h"
#include "screens/main/MainController.h"
#include "screens/practice/PracticeController.h"
#include "screens/widgets/KeysPanel.h"
#include "screens/widgets/ScreenShot.h"
#include "shell/GameConstValue.h"
#include "shell/Preferences.h"
#include "shell/Verotile_UserData.h"
#include "solver/SmartSolver.h"

namespace {

using engine::Key;
using engine::kModCtrl;
using engine::kModNone;
using engine::kModShift;

// The real game from its loading screen to home, then a play screen driven by keys only.
class KeyboardPlayTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // The flag is set before the start, so it is already in place while the game finds its way
        // to home. If the ASSERT below fails, gtest skips the test body.
        Verotile_UserData::SetBeginnerPassed(true);
        ASSERT_TRUE(StartGame([&] { return InScene(GameConstValue::SceneNameHome); }, 240));
    }

    void OpenPractice(int size) {
        // The size has to be stored before the load, because the scene builds its board while
        // loading. The helper returns void since an ASSERT macro returns without a value.
        Verotile_UserData::SetPracticeMapSize(size);
        world_->LoadSceneNow(GameConstValue::SceneNamePractice);
        ASSERT_TRUE(RunUntilReady());
    }
    void OpenMain(core::LevelType type, int number) {
        // Level type and number are static state that the main scene starts from, so they are set
        // before it loads.
        Game::mCurrentLevelType = type;
        Game::mCurrentLevelNumber = number;
        world_->LoadSceneNow(GameConstValue::SceneNameMain);
        ASSERT_TRUE(RunUntilReady());
    }
    // Polls until the scene's camera carries a GameLogicBase whose status is ready, storing the
    // pointer in logic_ on the way. KeyboardPlay is then looked up on that same object. The result
    // is false when the limit runs out or the component is absent, so callers can go on to use
    // both pointers after a true result.
    bool RunUntilReady() {
        const bool ready = runner_->RunUntil(
            [&] {
                engine::GameObject* camera = world_->Find(GameLogicBase::kMainCameraName);
                logic_ = camera != nullptr ? camera->GetComponent<GameLogicBase>() : nullptr;
                return logic_ != nullptr && logic_->mGameStatus == GameStatus::Enum_Ready;
            },
            400);
        runner_->RunFrames(2);
        keys_ = logic_ != nullptr ? logic_->gameObject()->GetComponent<KeyboardPlay>() : nullptr;
        return ready && keys_ != nullptr;
    }

    void Press(Key key, unsigned modifiers = kModNone) { runner_->PressKey(key, modifiers); }
    // A line shift and its drop.
    void Shift(Key arrow) {
        // One press moves the line by one cell. The frames after it let the drop finish, so the
        // next check sees a board at rest.
        Press(arrow, kModShift);
        runner_->RunFrames(GameConstValue::BlockDropFrames + 2);
    }
    // Plain arrows until the cursor is on `cell`.
    void SteerTo(int cell) {
        const int n = logic_->mColumnCount;
        // The column is put right first, then the row, without using the wrap at the edges. On a
        // 4x4 board, going from cell 3 to cell 12 takes three Left and three Up presses. The
        // longest way is 2 * (n - 1) steps, here six, so the guard of 2 * n ends the loop only
        // when the cursor fails to follow.
        for (int guard = 0; keys_->cursor() != cell && guard < 2 * n; ++guard) {
            const int at = keys_->cursor();
            // A hidden cursor reads -1, which has no row or column to steer from. Callers must
            // have shown it first.
            ASSERT_GE(at, 0);
            if (at % n != cell % n) {
                Press(at % n < cell % n ? Key::Right : Key::Left);
            } else {
                Press(at / n < cell / n ? Key::Up : Key::Down);
            }
        }
        ASSERT_EQ(keys_->cursor(), cell);
    }
    bool Enabled(const GameLogicBase::ObjectRef& button) const {
        // An empty reference counts as not enabled, and the check also keeps the component lookup
        // from going through it.
        return button && button->GetComponent<engine::Button>()->interactable;
    }

    // Both pointers are null until RunUntilReady fills them, and they belong to the scene it
    // waited for. After another scene load they must be fetched again before use.
    GameLogicBase* logic_ = nullptr;
    KeyboardPlay* keys_ = nullptr;
};

TEST_F(KeyboardPlayTest, AFourByFourLevelIsSolvedFromTheKeyboardAlone) {
    OpenPractice(4);
    ASSERT_EQ(logic_->mColumnCount, 4);
    EXPECT_EQ(keys_->cursor(), -1);
    Press(Key::D);  // the first press only shows the cursor
    ASSERT_GE(keys_->cursor(), 0);
    ASSERT_NE(world_->Find("GameArea/KeyCursor"), nullptr);

    // Counts across all rounds, because the move count it is compared with also runs on through
    // the whole game.
    int shifts = 0;
    // Each round solves the board as it stands now, so a solution that covers only part of the way
    // is followed by another. The limit of 40 stops a game that makes no progress.
    for (int round = 0; round < 40 && logic_->mGameStatus != GameStatus::Enum_Over; ++round) {
        auto board = core::Board::FromList(logic_->HomeIndices());
        ASSERT_TRUE(board);
        const solver::Hint hint = solver::SolveSmart(*board);
        ASSERT_TRUE(hint.solution);
        for (const core::Step& step : hint.solution->mStepList) {
            // A step names the start cell once, and each later move begins where the one before
            // ended. With start (1, 2) and moves (2, 0) and (0, -1), the cursor goes to cell 9,
            // Right is pressed twice, then the block is at (3, 2), cell 11, and Down is pressed
            // once.
            engine::Vector2Int cell = step.mPos;
            for (std::size_t i = 0; i < step.mMoveList.size(); ++i) {
                if (i > 0) cell += step.mMoveList[i - 1];
                const engine::Vector2Int move = step.mMoveList[i];
                SteerTo(cell.y * 4 + cell.x);
                // A move runs along one axis, so the part that is not zero gives the number of
                // single shifts, and its sign picks the arrow.
                const int amount = move.x != 0 ? move.x : move.y;
                const Key arrow = move.x > 0 ? Key::Right : move.x < 0 ? Key::Left : move.y > 0 ? Key::Up : Key::Down;
                for (int k = 0; k < std::abs(amount); ++k) {
                    // The cursor rides with its block, so the same key goes on with the same line.
                    Shift(arrow);
                    ++shifts;
                    if (logic_->mGameStatus == GameStatus::Enum_Over) break;  // the win clears the history
                    // Every shift is one recorded move of one block.
                    ASSERT_EQ(logic_->PlayerMoveCount(), shifts);
                    ASSERT_EQ(std::abs(logic_->mLevelData.mUserMoveList.back().mOffset), 1);
                }
            }
        }
    }
    EXPECT_EQ(logic_->mGameStatus, GameStatus::Enum_Over);
    EXPECT_EQ(logic_->HomeIndices(), core::Board::Solved(4).mCells);
    EXPECT_NE(world_->Find("WinPanel"), nullptr);
}

TEST_F(KeyboardPlayTest, TheCursorWrapsAtTheEdgesWalksWhileHeldAndHidesOnAPointerPress) {
    OpenPractice(3);
    Press(Key::Left);
    ASSERT_EQ(keys_->cursor(), 4);  // shown in the middle
    struct Case {
        Key key;
        int expected;
    };
    // Cells count from the bottom left, row by row, so Up adds 3 and Right adds 1. From 4 the
    // cursor goes left to 3, wraps to 5, goes down to 2, wraps to 8, wraps up to 2 and wraps right
    // to 0. The letters stand in for arrows.
    const Case cases[] = {{Key::Left, 3}, {Key::A, 5}, {Key::Down, 2}, {Key::S, 8}, {Key::W, 2}, {Key::Right, 0}};
    for (const Case& c : cases) {
        Press(c.key);
        EXPECT_EQ(keys_->cursor(), c.expected) << static_cast<int>(c.key);
    }
    // A held arrow walks on with the system's repeats; a held Shift+arrow shifts only once.
    const auto queue = [&](Key key, bool down, bool repeat, unsigned modifiers = kModNone) {
        // Raw events are queued one per frame, which lets a key stay down between them and marks
        // repeats explicitly.
        runner_->ui().Queue(engine::KeyInput{key, down, repeat, modifiers});
        runner_->RunFrames(1);
    };
    // One press and two repeats make three steps along the bottom row, 0 to 1 to 2 and round to 0;
    // the release adds none.
    queue(Key::Right, true, false);
    queue(Key::Right, true, true);
    queue(Key::Right, true, true);
    queue(Key::Right, false, false);
    EXPECT_EQ(keys_->cursor(), 0);
    // A single shift of the left column carries the cursor from 0 to 3. If the repeat counted too,
    // there would be two moves and the cursor would be on 6.
    queue(Key::Up, true, false, kModShift);
    queue(Key::Up, true, true, kModShift);
    queue(Key::Up, false, false, kModShift);
    runner_->RunFrames(GameConstValue::BlockDropFrames + 2);
    EXPECT_EQ(logic_->PlayerMoveCount(), 1);
    EXPECT_EQ(keys_->cursor(), 3);

    runner_->Tap(runner_->CenterOnCanvas(*world_->Find("GameArea")));
    EXPECT_EQ(keys_->cursor(), -1);
    EXPECT_FALSE(world_->Find("GameArea/KeyCursor") != nullptr);
    // This press only shows the cursor again. Had it also moved, the cursor would be on 6 instead
    // of 3.
    Press(Key::Up);
    EXPECT_EQ(keys_->cursor(), 3);  // back where it was
}

TEST_F(KeyboardPlayTest, ShiftingALineSlidesItAndTheCursorFollowsItsBlock) {
    OpenPractice(3);
    Press(Key::Right);
    const std::vector<int> before = logic_->HomeIndices();
    // The value belongs to the block in the middle, so it can be found again after the shifts by
    // looking for the same number.
    const int home = before[4];
    Press(Key::Right, kModShift);
    // Drawn one block back first, then sliding in over the drop frames.
    runner_->RunFrames(GameConstValue::BlockDropFrames / 2);
    EXPECT_NE(logic_->mBlockList[5]->rect().anchoredPosition.x, logic_->GetBlockStandardPositionByListIndex(5).x);
    runner_->RunFrames(GameConstValue::BlockDropFrames);
    for (int p = 0; p < 9; ++p) {
        const engine::Vector2 at = logic_->mBlockList[static_cast<std::size_t>(p)]->rect().anchoredPosition;
        EXPECT_NEAR(at.x, logic_->GetBlockStandardPositionByListIndex(p).x, 0.01f) << p;
        EXPECT_NEAR(at.y, logic_->GetBlockStandardPositionByListIndex(p).y, 0.01f) << p;
    }
    EXPECT_EQ(logic_->HomeIndices()[5], home);
    EXPECT_EQ(keys_->cursor(), 5);
    EXPECT_EQ(logic_->PlayerMoveCount(), 1);
    const core::Move last = logic_->mLevelData.mUserMoveList.back();
    EXPECT_EQ(last.mDir, core::BlockMoveDirection::Enum_Horizontal);
    EXPECT_EQ(last.mOffset, 1);

    // Keys quicker than the drop: each one still lands its line on its places.
    Press(Key::Up, kModShift);
    // With no wait for the drop between these presses, the cursor rides its block from 5 to 8,
    // wraps to 2 and ends on 1. Together with the first shift that makes four moves.
    Press(Key::Up, kModShift);
    Press(Key::Left, kModShift);
    runner_->RunFrames(GameConstValue::BlockDropFrames + 2);
    EXPECT_EQ(logic_->PlayerMoveCount(), 4);
    for (int p = 0; p < 9; ++p) {
        const engine::Vector2 at = logic_->mBlockList[static_cast<std::size_t>(p)]->rect().anchoredPosition;
        EXPECT_NEAR(at.x, logic_->GetBlockStandardPositionByListIndex(p).x, 0.01f) << p;
        EXPECT_NEAR(at.y, logic_->GetBlockStandardPositionByListIndex(p).y, 0.01f) << p;
    }
    EXPECT_EQ(logic_->HomeIndices()[static_cast<std::size_t>(keys_->cursor())], home);
}

TEST_F(KeyboardPlayTest, UndoAndRedoFromKeysAndRedoEndsWithANewMove) {
    OpenPractice(3);
    Press(Key::Right);
    // The cursor appeared in the middle, so this shift takes it from 4 to 5 and the next one from
    // 5 to 8.
    Shift(Key::Right);
    const std::vector<int> afterOne = logic_->HomeIndices();
    Shift(Key::Up);
    const std::vector<int> afterTwo = logic_->HomeIndices();
    const core::Move second = logic_->mLevelData.mUserMoveList.back();
    EXPECT_FALSE(Enabled(logic_->mRedoButton));

    Press(Key::Z, kModCtrl);
    runner_->RunFrames(40);
    EXPECT_EQ(logic_->PlayerMoveCount(), 1);
    EXPECT_EQ(logic_->HomeIndices(), afterOne);
    EXPECT_TRUE(Enabled(logic_->mRedoButton));

    Press(Key::Y, kModCtrl);
    runner_->RunFrames(GameConstValue::BlockDropFrames + 2);
    EXPECT_EQ(logic_->PlayerMoveCount(), 2);
    EXPECT_EQ(logic_->HomeIndices(), afterTwo);
    EXPECT_EQ(logic_->mLevelData.mUserMoveList.back().mIndex, second.mIndex);
    EXPECT_EQ(logic_->mLevelData.mUserMoveList.back().mOffset, second.mOffset);
    EXPECT_FALSE(Enabled(logic_->mRedoButton));

    // Two undone, one played again with the other redo key, then a new move ends the list.
    Press(Key::Z, kModCtrl);
    runner_->RunFrames(40);
    Press(Key::Z, kModCtrl);
    runner_->RunFrames(40);
    EXPECT_EQ(logic_->PlayerMoveCount(), 0);
    // Only the first of the two undone moves is played again, so one is still waiting and CanRedo
    // stays true until the new shift below.
    Press(Key::Z, kModCtrl | kModShift);
    runner_->RunFrames(GameConstValue::BlockDropFrames + 2);
    EXPECT_EQ(logic_->HomeIndices(), afterOne);
    EXPECT_TRUE(logic_->CanRedo());
    Shift(Key::Left);
    EXPECT_FALSE(logic_->CanRedo());
    EXPECT_FALSE(Enabled(logic_->mRedoButton));
    const std::vector<int> afterNew = logic_->HomeIndices();
    Press(Key::Y, kModCtrl);
    // The direct call checks that the logic itself refuses an empty redo list, not just the key
    // handling.
    logic_->RedoMove();
    runner_->RunFrames(GameConstValue::BlockDropFrames + 2);
    EXPECT_EQ(logic_->HomeIndices(), afterNew);
    EXPECT_EQ(logic_->PlayerMoveCount(), 2);

    // Plain Z and Y are no undo or redo.
    Press(Key::Z);
    runner_->RunFrames(40);
    EXPECT_EQ(logic_->PlayerMoveCount(), 2);
}

TEST_F(KeyboardPlayTest, RedoInTheCampaignIsFreeAndAHintOneIsPaid) {
    Verotile_UserData::mUserCoins = 20;
    OpenMain(core::LevelType::Enum_3x3, 1);
    Press(Key::Right);
    Shift(Key::Right);
    EXPECT_EQ(Verotile_UserData::mUserCoins, 20);
    Press(Key::Z, kModCtrl);
    runner_->RunFrames(40);
    const int afterUndo = Verotile_UserData::mUserCoins;
    EXPECT_EQ(afterUndo, 19);  // an undo costs a hint in the campaign
    Press(Key::Y, kModCtrl);
    runner_->RunFrames(GameConstValue::BlockDropFrames + 2);
    EXPECT_EQ(logic_->PlayerMoveCount(), 1);
    EXPECT_EQ(Verotile_UserData::mUserCoins, afterUndo);

    // H asks for a hint as the hint button does: it is paid, and a hint move ends the redo list.
    Press(Key::Z, kModCtrl);
    runner_->RunFrames(40);
    ASSERT_TRUE(logic_->CanRedo());
    // Read after the second undo, so that the price of that undo is not mistaken for the price of
    // the hint.
    const int beforeHint = Verotile_UserData::mUserCoins;
    Press(Key::H);
    runner_->RunUntil([&] { return !logic_->mOprLocked; }, 600);
    runner_->RunFrames(2);
    EXPECT_LT(Verotile_UserData::mUserCoins, beforeHint);
    EXPECT_FALSE(logic_->CanRedo());
}

// Whatever the animation speed, once a move has played out every block is drawn at the
// place of its list index and no wrap-around copy is left showing.
TEST_F(KeyboardPlayTest, AtEveryAnimationSpeedEveryKindOfMoveLeavesTheBlocksWhereTheBoardSays) {
    struct Action {
        const char* name;
        std::function<void()> play;
        int moves;  // player moves it adds; a hint adds at least one
    };
    const auto drag = [&] {
        const engine::Vector2 from = runner_->CenterOnCanvas(*logic_->mBlockList[5]);
        runner_->Drag(from, from + engine::Vector2{logic_->mBlockSize.x * 1.3f, 0.0f}, 8);
    };
    // The table is built once, before a board is open. The actions reach logic_ through the test
    // object when they run, so at each speed they act on the newly loaded scene. Their order
    // matters: an undo needs the move before it, and the redo needs the undo. If the first hint
    // adds 3 moves, the counts go 3, 4, 3, 4, 3, 4, 5 and then at least 6.
    const std::vector<Action> actions = {
        {"hint", [&] { Press(Key::H); }, 1},
        {"drag after a hint", drag, 1},
        {"undo", [&] { Press(Key::Z, kModCtrl); }, -1},
        {"drag after an undo", drag, 1},
        {"undo again", [&] { Press(Key::Z, kModCtrl); }, -1},
        {"redo", [&] { Press(Key::Y, kModCtrl); }, 1},
        {"keys", [&] { Press(Key::Up); Press(Key::Up, kModShift); }, 1},
        {"hint after keys", [&] { Press(Key::H); }, 1},
    };
    for (const shell::AnimationSpeed speed :
         {shell::AnimationSpeed::Off, shell::AnimationSpeed::Fast, shell::AnimationSpeed::Normal}) {
        shell::PreferenceValues values = shell::Preferences::Current();
        values.animation = speed;
        shell::Preferences::Change(values);
        OpenPractice(4);
        for (const Action& action : actions) {
            SCOPED_TRACE(std::string(action.name) + " at speed " + std::to_string(static_cast<int>(speed)));
            const int before = logic_->PlayerMoveCount();
            action.play();
            // A hint or an undo may hold the lock while it plays, so the wait is for its release
            // first and then for the last drop.
            runner_->RunUntil([&] { return !logic_->mOprLocked; }, 600);
            runner_->RunFrames(GameConstValue::BlockDropFrames + 2);
            // A win would clear the history and make the counts below meaningless, so the test
            // stops here with a clear message.
            ASSERT_EQ(logic_->mGameStatus, GameStatus::Enum_Running) << "the board was solved on the way";
            if (action.moves > 0) {
                EXPECT_GE(logic_->PlayerMoveCount(), before + action.moves);
            } else {
                EXPECT_EQ(logic_->PlayerMoveCount(), before + action.moves);
            }
            for (std::size_t p = 0; p < logic_->mBlockList.size(); ++p) {
                const engine::Vector2 at = logic_->mBlockList[p]->rect().anchoredPosition;
                const engine::Vector2 place =
                    logic_->GetBlockStandardPositionByListIndex(static_cast<int>(p));
                EXPECT_NEAR(at.x, place.x, 0.01f) << "block at " << p;
                EXPECT_NEAR(at.y, place.y, 0.01f) << "block at " << p;
            }
            for (const GameLogicBase::ObjectRef& backup : logic_->mBackUpBlockList) {
                EXPECT_FALSE(backup->activeSelf()) << "copy of " << backup->name();
            }
        }
    }
}

TEST_F(KeyboardPlayTest, TheOverlayKeyTogglesTheLettersAndKeysWaitWhileADialogCoversTheBoard) {
    OpenMain(core::LevelType::Enum_3x3, 1);
    // The starting value is kept because the test asks only for a change, whichever way the
    // setting stood.
    const bool shown = Verotile_UserData::mShowABC123;
    Press(Key::O);
    runner_->RunFrames(30);
    EXPECT_NE(Verotile_UserData::mShowABC123, shown);

    runner_->Tap(runner_->CenterOnCanvas(*world_->Find("ResetButton")));
    runner_->RunFrames(30);
    ASSERT_NE(world_->Find("ResetPanel"), nullptr);
    const std::vector<int> before = logic_->HomeIndices();
    // The plain arrow would show the cursor and the shifted one would then move a line, so a key
    // that got through the dialog would show up in the move count.
    Press(Key::Right);
    Shift(Key::Right);
    Press(Key::Right);
    Shift(Key::Right);
    EXPECT_EQ(logic_->HomeIndices(), before);
    EXPECT_EQ(logic_->PlayerMoveCount(), 0);
}

TEST_F(KeyboardPlayTest, TheKeysPanelTakesEveryKeyUntilEscapeOrItsCloseButton) {
    // The reference form of the cast throws if the current platform is not the headless one, whose
    // quitRequested flag is needed below.
    auto& platform = dynamic_cast<engine::HeadlessPlatform&>(engine::Platform::Current());
    // Home: F1 opens it, and the Escape that closes it does not quit.
    Press(Key::F1);
    ASSERT_NE(world_->Find("KeysScreen/Panel"), nullptr);
    EXPECT_EQ(world_->Find("KeysScreen/Panel/Title")->GetComponent<engine::Text>()->text, "Keys");
    EXPECT_EQ(world_->Find("KeysScreen/Panel/keys_redo")->GetComponent<engine::Text>()->text, "Redo an undone move");
    Press(Key::Escape);
    runner_->RunFrames(1);
    EXPECT_EQ(world_->Find("KeysScreen"), nullptr);
    EXPECT_FALSE(platform.quitRequested);
    EXPECT_EQ(world_->sceneName(), GameConstValue::SceneNameHome);

    // A play screen: ? opens it; the board under it takes no key until it is closed.
    OpenPractice(3);
    // Shows the cursor before the panel opens. Without it, the shift under the panel might do
    // nothing for lack of a cursor, and the move count would prove little.
    Press(Key::Right);
    Press(Key::Slash, kModShift);
    ASSERT_NE(world_->Find("KeysScreen"), nullptr);
    Shift(Key::Right);
    Press(Key::Escape);  // its release reaches the screen in the next frame: no back either
    runner_->RunFrames(2);
    EXPECT_EQ(world_->sceneName(), GameConstValue::SceneNamePractice);
    EXPECT_EQ(logic_->PlayerMoveCount(), 0);

    KeysPanel::Open(*world_);
    runner_->RunFrames(1);
    engine::GameObject* close = world_->Find("KeysScreen/Panel/CloseButton");
    ASSERT_NE(close, nullptr);
    runner_->Tap(runner_->CenterOnCanvas(*close));
    runner_->RunFrames(1);
    EXPECT_EQ(world_->Find("KeysScreen"), nullptr);
    Press(Key::Right);  // the tap hid the cursor
    Shift(Key::Right);
    // Exactly one move also shows that the shift pressed under the panel was dropped and not kept
    // for later.
    EXPECT_EQ(logic_->PlayerMoveCount(), 1);

    // Elsewhere it stays shut.
    world_->LoadSceneNow("design");
    runner_->RunFrames(2);
    Press(Key::F1);
    EXPECT_EQ(world_->Find("KeysScreen"), nullptr);
}

TEST_F(KeyboardPlayTest, CSavesAScreenshotOnEveryScreenWithKeysButNotWhenTypedIntoAField) {
    const auto pictures = [&] {
        int count = 0;
        // Counts the .png files lying directly in the test's folder. Callers compare the number
        // before and after a press, so pictures from earlier scenes do not matter.
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            count += entry.path().extension() == ".png" ? 1 : 0;
        }
        return count;
    };
    for (const char* scene : {"home", "main", "practice"}) {
        world_->LoadSceneNow(scene);
        runner_->RunFrames(30);
        const int before = pictures();
        Press(Key::C);
        EXPECT_EQ(pictures(), before + 1) << scene;
    }
    world_->LoadSceneNow("design");
    runner_->RunFrames(5);
    // The component is added by hand so that something is there to answer the key; the unchanged
    // count then comes from the field having the focus after the tap.
    world_->CreateObject("ScreenShot")->AddComponent<ScreenShot>();
    const std::vector<engine::TextField*> fields = world_->FindComponents<engine::TextField>();
    ASSERT_FALSE(fields.empty());
    runner_->Tap(runner_->CenterOnCanvas(*fields.front()->gameObject()));
    const int before = pictures();
    Press(Key::C);
    EXPECT_EQ(pictures(), before);
}

TEST_F(KeyboardPlayTest, F11WithoutAWindowOnlySaysSo) {
    // The headless run has no window, so the log line is the visible sign that the key reached its
    // handler.
    Press(Key::F11);
    EXPECT_TRUE(engine::Log::Contains("ToggleFullScreen: no window to switch"));
}

}  // namespace

/*
 * Drives practice mode through its puzzle codes in the headless game: a code is read off the
 * screen, typed back in or handed over at start, and the resulting board is compared with one
 * computed apart from the game. That expected board comes from replaying the seed's shuffle on a
 * solved board, so size, picture and seed must survive the trip through the text. A scene has to
 * be opened and run until ready before its code or board is read. The later tests hand a code over
 * through shell::gStartPuzzleCode, which must be set before the scene that consumes it is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PracticeSession.h"
#include "core/Board.h"
#include "core/PuzzleCode.h"
#include "core/RandomShuffle.h"
#include "engine/ui/TextField.h"
#include "shell/LanguageManager.h"
#include "shell/DailyStart.h"
#include "shell/FormatText.h"
#include "shell/PictureHash.h"
#include "shell/SolveLog.h"
#include "shell/StartPuzzleCode.h"
#include "screens/widgets/KeysPanel.h"

namespace {

class PracticeCodeTest : public PracticeSession {
protected:
    // Reads the label the player sees rather than controller state. If the label is missing,
    // TextOf returns a "(missing ...)" text, which then fails to decode instead of crashing.
    std::string Code() const { return TextOf("PuzzleCodeButton/Code"); }
    // Compared directly with core::Board::mCells, so both must list the cells in the same order.
    std::vector<int> Board() const { return practice_->HomeIndices(); }

    // Typed into the code entry as a player does, then Play.
    void TypeAndPlay(const std::string& text) {
        // The order matters: the entry has to be open before its field can be tapped, and the
        // field takes the typed text once it has been tapped. A failed ASSERT here leaves just
        // this helper, and the calling test carries on.
        runner_->Tap(runner_->CenterOnCanvas(*runner_->Find("EnterCodeButton")));
        ASSERT_TRUE(practice_->mCodePanel->activeSelf());
        runner_->Tap(runner_->CenterOnCanvas(*runner_->Find("CodePanel/Panel/CodeField")));
        runner_->Type(text);
        runner_->Tap(runner_->CenterOnCanvas(*runner_->Find("CodePanel/Panel/PlayButton")));
    }

    // The reference board: the moves drawn from the seed are applied in order to a solved n by n
    // board. Equal n and seed give equal cells, which is what lets a short code stand for a whole
    // shuffle.
    static std::vector<int> ShuffledBoard(int n, std::int32_t seed) {
        core::Board board = core::Board::Solved(n);
        for (const core::Move& move : core::ShuffleFromSeed(n, seed)) board.ApplyMove(move.mIndex, move.mDir, move.mOffset);
        return board.mCells;
    }
    static core::PuzzleCode Decoded(const std::string& text) {
        // ASSERT macros need a void function, so a failed decode is reported with EXPECT and a
        // default code is returned. Calling std::get on the wrong alternative would throw instead.
        const auto decoded = core::DecodePuzzleCode(text);
        EXPECT_TRUE(std::holds_alternative<core::PuzzleCode>(decoded)) << text;
        return std::holds_alternative<core::PuzzleCode>(decoded) ? std::get<core::PuzzleCode>(decoded) : core::PuzzleCode{};
    }
};

// The code shown names the board: typed in after another game, at another size and with
// another picture, it plays the same picture at the same size with the same shuffle.
TEST_F(PracticeCodeTest, TheCodeShownPlaysTheSameBoardAgainAtEverySizeFromBothSources) {
    // Picture k is marked 0.3 times k, so each has its own hash. Picture 2 gets 0.6, the mark used
    // for the expected hash below.
    for (int k = 1; k <= 3; ++k) StoreGalleryPicture(k, 0.3f * static_cast<float>(k));
    Open();
    for (bool imported : {false, true}) {
        for (int n = 3; n <= 9; ++n) {
            SCOPED_TRACE((imported ? "imported, " : "built-in, ") + std::to_string(n));
            // Sets the size one step before n so that AddMapSize lands on it. The step wraps at
            // the top: for n = 3 it starts from 9 and comes round to 3, for n = 7 it starts from
            // 6.
            practice_->mMapSize = n == 3 ? 9 : n - 1;
            practice_->AddMapSize();
            imported ? practice_->OnChoosePanelGalleryLevelButtonClicked(2) : practice_->OnChoosePanelAssetLevelButtonClicked(2);
            ASSERT_TRUE(RunUntilReady());
            const std::string code = Code();
            const std::vector<int> board = Board();
            const core::PuzzleCode named = Decoded(code);
            EXPECT_EQ(named.size, n);
            EXPECT_EQ(named.source, imported ? core::PictureSource::Imported : core::PictureSource::BuiltIn);
            // A built-in picture is named by its number, an imported one by the hash of its
            // pixels. The hash of the picture made in memory must therefore equal that of the
            // stored PNG read back.
            EXPECT_EQ(named.picture, imported ? PictureHash(*Picture(64, 64, 0.6f)) : 2u);
            EXPECT_EQ(board, ShuffledBoard(n, named.seed));

            // Somewhere else first: the other source's picture 1, one size up.
            practice_->AddMapSize();
            imported ? practice_->OnChoosePanelAssetLevelButtonClicked(1) : practice_->OnChoosePanelGalleryLevelButtonClicked(1);
            ASSERT_TRUE(RunUntilReady());
            // Without a real change of game in between, the checks after typing the code would
            // pass even if Play did nothing.
            ASSERT_NE(Code(), code);

            TypeAndPlay(code);
            ASSERT_TRUE(RunUntilReady());
            EXPECT_FALSE(practice_->mCodePanel->activeSelf());
            EXPECT_EQ(practice_->mColumnCount, n);
            EXPECT_EQ(TextOf("TopBar/LevelTypeText"), std::to_string(n) + "x" + std::to_string(n));
            EXPECT_EQ(Board(), board);
            EXPECT_EQ(Code(), code);
            EXPECT_EQ(Verotile_UserData::mPracticeLevelImageIsFromAsset, !imported);
            // For an imported picture the code holds just the hash, so number 2 has to be found
            // again among the stored pictures.
            EXPECT_EQ(Verotile_UserData::mPracticeLevelNumber, 2);
            EXPECT_EQ(Verotile_UserData::mPracticeMapSize, n);
        }
    }
}

// A restart keeps the size, here 3, but draws a new seed. The second check shows that the label
// follows the new shuffle and is not left over from the old one.
TEST_F(PracticeCodeTest, EveryNewGameHasANewCode) {
    Open();
    const std::string first = Code();
    practice_->ReStart();
    ASSERT_TRUE(RunUntilReady());
    EXPECT_NE(Code(), first);
    EXPECT_EQ(Board(), ShuffledBoard(3, Decoded(Code()).seed));
}

TEST_F(PracticeCodeTest, BadCodesGetTheirToastAndLeaveTheGameAsItWas) {
    StoreGalleryPicture(1, 0.3f);
    Open();
    const std::string code = Code();
    const std::vector<int> board = Board();
    std::string typo = code;
    // Changes one character of the middle group, as 18Z7-0000-5H would become 18Z7-0Z00-5H. A
    // character that is already Z becomes Y, so the text is sure to differ from the real code.
    typo[6] = typo[6] == 'Z' ? 'Y' : 'Z';
    // A well-formed code for a picture marked 0.7, while the one stored above is marked 0.3, so
    // its hash matches nothing in the gallery.
    const std::string notMine = *core::EncodePuzzleCode(
        {4, core::PictureSource::Imported, PictureHash(*Picture(64, 64, 0.7f)), 5});

    // The cases run from text that is no code, through a failed check and unusable contents, to
    // pictures that cannot be found. Each must be refused for its own reason, so the later ones
    // need valid check characters or they would stop at code_wrong_check.
    const struct {
        std::string typed;
        const char* toast;
    } cases[] = {
        {"", "code_malformed"},
        {"hello", "code_malformed"},
        {code + "7", "code_malformed"},
        {"\xE4\xBB\xA3\xE7\xA0\x81", "code_malformed"},  // Chinese characters
        {typo, "code_wrong_check"},
        {"1M01-0000-55", "code_bad_size"},                 // 10x10
        {"1401-0000-5B", "code_bad_size"},                 // 2x2
        {"2801-0000-5P", "code_newer"},
        {"18Z7-0000-5H", "code_no_picture"},               // game picture 999
        {notMine, "code_no_own_picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each case so that the count of one below belongs to this code alone.
        platform_->toasts.clear();
        TypeAndPlay(c.typed);
        runner_->RunFrames(2);
        ASSERT_EQ(platform_->toasts.size(), 1u);
        EXPECT_EQ(platform_->toasts[0].text, LanguageManager::GetStringByKey(c.toast));
        // The entry stays open to be corrected; the game goes on.
        EXPECT_TRUE(practice_->mCodePanel->activeSelf());
        EXPECT_EQ(practice_->mGameStatus, GameStatus::Enum_Ready);
        EXPECT_EQ(Board(), board);
        EXPECT_EQ(Code(), code);
        runner_->PressKey(engine::Key::Escape);  // closes the entry, not the scene
        EXPECT_FALSE(practice_->mCodePanel->activeSelf());
        EXPECT_EQ(world_->sceneName(), GameConstValue::SceneNamePractice);
    }
}

// The hashes of the player's pictures are kept for the visit, but not past a change of
// the file under a number.
TEST_F(PracticeCodeTest, AnImportedPictureReplacedUnderItsNumberIsHashedAgain) {
    StoreGalleryPicture(1, 0.2f);
    Open();
    runner_->Tap(runner_->CenterOnCanvas(*runner_->Find("EnterCodeButton")));  // hashes picture 1
    runner_->RunFrames(2);
    runner_->PressKey(engine::Key::Escape);
    // Same number and same dimensions, new pixels. A hash remembered by number alone would still
    // be that of the 0.2 picture, and the code typed next would be refused.
    StoreGalleryPicture(1, 0.8f);

    TypeAndPlay(*core::EncodePuzzleCode({5, core::PictureSource::Imported, PictureHash(*Picture(64, 64, 0.8f)), 99}));
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(practice_->mColumnCount, 5);
    EXPECT_EQ(Board(), ShuffledBoard(5, 99));
    EXPECT_FALSE(Verotile_UserData::mPracticeLevelImageIsFromAsset);
    EXPECT_EQ(Verotile_UserData::mPracticeLevelNumber, 1);
}

// A keyboard sends a key press with every character typed: the keys of keyboard play
// and of the keys panel must not act while the code is being typed.
TEST_F(PracticeCodeTest, KeysTypedIntoTheCodeEntryDoNotPlay) {
    Open();
    const std::vector<int> board = Board();
    runner_->Tap(runner_->CenterOnCanvas(*runner_->Find("EnterCodeButton")));
    runner_->Tap(runner_->CenterOnCanvas(*runner_->Find("CodePanel/Panel/CodeField")));
    for (engine::Key key : {engine::Key::H, engine::Key::W, engine::Key::A, engine::Key::S, engine::Key::D,
                            engine::Key::O, engine::Key::Slash}) {
        // Each key goes in both plain and with Shift, since a shortcut may listen for either.
        runner_->PressKey(key);
        runner_->PressKey(key, engine::kModShift);
    }
    // Leaves time for a wrongly started move or panel to show before the state is checked.
    runner_->RunFrames(30);
    EXPECT_FALSE(KeysPanel::Install(*world_).isOpen());
    EXPECT_TRUE(practice_->mCodePanel->activeSelf());
    EXPECT_FALSE(practice_->mOprLocked);
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(practice_->PlayerMoveCount(), 0);
}

// Return in the focused field must do the same as tapping the Play button, including closing the
// entry.
TEST_F(PracticeCodeTest, ReturnPlaysTheTypedCode) {
    const std::string code = *core::EncodePuzzleCode({6, core::PictureSource::BuiltIn, 4, 31337});
    Open();
    runner_->Tap(runner_->CenterOnCanvas(*runner_->Find("EnterCodeButton")));
    runner_->Tap(runner_->CenterOnCanvas(*runner_->Find("CodePanel/Panel/CodeField")));
    runner_->Type(code);
    runner_->PressKey(engine::Key::Return);
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(Board(), ShuffledBoard(6, 31337));
    EXPECT_FALSE(practice_->mCodePanel->activeSelf());
}

TEST_F(PracticeCodeTest, TappingTheCodeCopiesIt) {
    Open();
    runner_->Tap(runner_->CenterOnCanvas(*runner_->Find("PuzzleCodeButton")));
    EXPECT_EQ(platform_->clipboard, Code());
    ASSERT_EQ(platform_->toasts.size(), 1u);
    EXPECT_EQ(platform_->toasts.back().text, LanguageManager::GetStringByKey("code_copied"));

    // With no clipboard the player must be told of the failure. The toasts are not cleared in
    // between, so the second one is counted on top of the first.
    platform_->clipboardAvailable = false;
    practice_->OnCopyCodeButtonClicked();
    ASSERT_EQ(platform_->toasts.size(), 2u);
    EXPECT_EQ(platform_->toasts.back().text, LanguageManager::GetStringByKey("code_copy_failed"));
}

// The program's --code: the loading screen goes to practice on that puzzle, or home
// (and says why) when the picture is not there.
TEST_F(PracticeCodeTest, AStartCodeOpensPracticeOnItsPuzzle) {
    const std::string text = *core::EncodePuzzleCode({5, core::PictureSource::BuiltIn, 3, 424242});
    shell::gStartPuzzleCode = shell::StartPuzzleCode{text, Decoded(text), std::nullopt};
    world_->LoadSceneNow(GameConstValue::SceneNameLoading);
    ASSERT_TRUE(runner_->RunUntil([&] { return world_->sceneName() == GameConstValue::SceneNamePractice; }, 400));
    // The controller belongs to the scene just loaded, so it has to be looked up again before
    // RunUntilReady reads its status through practice_.
    practice_ = world_->Find(GameLogicBase::kMainCameraName)->GetComponent<PracticeController>();
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(Board(), ShuffledBoard(5, 424242));
    EXPECT_EQ(Code(), text);
    EXPECT_EQ(Verotile_UserData::mPracticeLevelNumber, 3);
    // The start code is used up by the visit it opened. If it stayed set, the next visit would
    // play the same puzzle again.
    EXPECT_FALSE(shell::gStartPuzzleCode.has_value());
    EXPECT_FALSE(shell::gStartPuzzleCodeRefused.has_value());

    // Only the first visit: the next one is a fresh game.
    Open();
    EXPECT_NE(Code(), text);
}

// A day's board plays as practice does, with its hints free, but its solve counts for the
// day and says that hints helped; the next game of the visit is practice again.
TEST_F(PracticeCodeTest, ADailyBoardIsPlayedAsPracticeAndItsSolveIsTheDays) {
    const core::CalendarDate date{2028, 2, 29};
    const std::optional<shell::StartPuzzleCode> daily = shell::DailyStartCode(date, 4);
    ASSERT_TRUE(daily.has_value());
    shell::gStartPuzzleCode = daily;
    // Loads practice directly, without the loading screen, so the scene itself has to pick up the
    // start code.
    world_->LoadSceneNow(GameConstValue::SceneNamePractice);
    practice_ = world_->Find(GameLogicBase::kMainCameraName)->GetComponent<PracticeController>();
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(Code(), daily->text);
    EXPECT_EQ(Board(), ShuffledBoard(4, daily->code.seed));

    // Plays hints until the game is over, with a cap of 60 so that a hint making no progress fails
    // the test instead of looping forever.
    const auto solveWithHints = [&] {
        for (int hints = 0; hints < 60 && practice_->mGameStatus != GameStatus::Enum_Over; ++hints) {
            practice_->OnHintButtonClicked();
            // These frames let the hint take the lock first. Waiting at once could find mOprLocked
            // still false and end before the move has begun.
            runner_->RunFrames(2);
            ASSERT_TRUE(runner_->RunUntil([&] { return !practice_->mOprLocked; }, 2000));
        }
        ASSERT_EQ(practice_->mGameStatus, GameStatus::Enum_Over);
        runner_->RunFrames(60);
    };
    solveWithHints();
    EXPECT_EQ(practice_->mLevelTypeTextWinPanel->GetComponent<engine::Text>()->text,
              FormatText(LanguageManager::GetStringByKey("daily_won_hinted"), {"425", "4x4"}));
    std::vector<shell::SolveRecord> solves = shell::ReadSolves()->records;
    ASSERT_EQ(solves.size(), 1u);
    EXPECT_EQ(solves.back().mode, shell::SolveMode::Daily);
    EXPECT_EQ(solves.back().picture, "picture-" + std::to_string(daily->code.picture));
    EXPECT_TRUE(solves.back().hinted);

    // The restart must drop the day along with its code, otherwise the second solve would be
    // logged as Daily again.
    practice_->ReStart();
    ASSERT_TRUE(RunUntilReady());
    EXPECT_NE(Code(), daily->text);
    solveWithHints();
    // The log is read afresh and holds both solves, so back() is the one just made.
    solves = shell::ReadSolves()->records;
    ASSERT_EQ(solves.size(), 2u);
    EXPECT_EQ(solves.back().mode, shell::SolveMode::Practice);
}

TEST_F(PracticeCodeTest, AStartCodeWithoutItsPictureGoesHome) {
    // Both texts decode without error and fail later, when the picture is looked up: one names a
    // built-in picture that does not exist, the other a hash of 77 although this test stores no
    // imported picture.
    for (const std::string& text : {std::string("18Z7-0000-5H"), *core::EncodePuzzleCode({4, core::PictureSource::Imported, 77, 5})}) {
        SCOPED_TRACE(text);
        platform_->toasts.clear();
        // Left over from the first round, the refusal would satisfy the second round's check by
        // itself.
        shell::gStartPuzzleCodeRefused.reset();
        shell::gStartPuzzleCode = shell::StartPuzzleCode{text, Decoded(text), std::nullopt};
        world_->LoadSceneNow(GameConstValue::SceneNameLoading);
        ASSERT_TRUE(runner_->RunUntil([&] { return world_->sceneName() == GameConstValue::SceneNameHome; }, 400));
        ASSERT_TRUE(shell::gStartPuzzleCodeRefused.has_value());
        // The refusal has to quote the code, so whoever started the program can tell which one was
        // turned down.
        EXPECT_NE(shell::gStartPuzzleCodeRefused->find(text), std::string::npos);
        ASSERT_FALSE(platform_->toasts.empty());
        EXPECT_EQ(platform_->toasts.back().text,
                  LanguageManager::GetStringByKey(text.starts_with("18Z7") ? "code_no_picture" : "code_no_own_picture"));
    }
}

}  // namespace

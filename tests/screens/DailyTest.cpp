/*
 * Plays the daily boards through the real scenes, headless, from home's panel and calendar through
 * practice to the win panel, the stored results and the shared text. The playing tests run
 * OpenPanel, PlayFromPanel and SolveByUndoingTheShuffle in that order, since each starts on the
 * scene the one before leaves. Expected days, dates and codes are worked out from the local date,
 * because the game reads the same clock and no board can be fixed in advance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../shell/GameTestSupport.h"
#include "GameSceneFixture.h"
#include "HomeSession.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/home/DailyController.h"
#include "screens/practice/PracticeController.h"
#include "shell/DailyResults.h"
#include "shell/DailyShare.h"
#include "shell/DailyStart.h"
#include "shell/LanguageManager.h"
#include "shell/LocalDate.h"
#include "shell/StartPuzzleCode.h"
#include "solver/LineMoves.h"
#include "solver/RowCycles.h"

namespace {

class DailyTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        ASSERT_TRUE(StartReady());
    }
    // The start code and the language are globals that outlive the fixture, so a test that changes
    // them would otherwise decide the board or the wording of the next one.
    void TearDown() override {
        shell::gStartPuzzleCode.reset();
        LanguageManager::mSystemLanguage = "English";
        GameSceneFixture::TearDown();
    }
    // A wrong path gives a text that names it, so the comparison fails with a readable message
    // instead of a null dereference.
    std::string TextAt(const std::string& path) const {
        engine::GameObject* object = runner_->Find(path);
        return object != nullptr ? object->GetComponent<engine::Text>()->text : "(missing " + path + ")";
    }
    static int Today() { return core::DailyNumber(shell::LocalDateToday()); }
    // The daily panel open on home.
    DailyController* OpenPanel() {
        // Null tells the caller that home did not open, and the caller must assert on it before
        // using the panel.
        if (OpenHome(*runner_, {}) == nullptr) return nullptr;
        Tap("TopBar/DailyButton");
        return world_->Find("Canvas")->GetComponent<DailyController>();
    }
    // Practice, reached from the panel's button of a size, with its board ready.
    PracticeController* PlayFromPanel(int size) {
        // Size 4 gives "4x4", and so the path DailyPanel/Panel/Daily4x4Button.
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        Tap("DailyPanel/Panel/Daily" + name + "Button");
        // The controller belongs to the practice scene, so it can be looked up only once the scene
        // has changed. The board is then still being built, hence the second wait for Enum_Ready.
        // Both numbers are limits in frames, not fixed waits.
        if (!runner_->RunUntil([&] { return world_->sceneName() == GameConstValue::SceneNamePractice; }, 100)) return nullptr;
        auto* practice = world_->Find(GameLogicBase::kMainCameraName)->GetComponent<PracticeController>();
        if (practice == nullptr ||
            !runner_->RunUntil([&] { return practice->mGameStatus == GameStatus::Enum_Ready; }, 600))
            return nullptr;
        return practice;
    }
    // The shuffle undone by the player's own moves, without a hint, to the win panel.
    void SolveByUndoingTheShuffle(PracticeController& practice) {
        const auto& moves = practice.mLevelData.mUserMoveList;
        // The first mDisruptMoveCount entries of the move list are the shuffle. They are copied
        // before the first move is played, so the loop does not depend on what playing does to
        // that list.
        const solver::MoveList shuffle(moves.begin(), moves.begin() + practice.mLevelData.mDisruptMoveCount);
        for (const core::Move& move : solver::Merged(practice.mColumnCount, solver::RouteBack(shuffle))) {
            // A move is accepted only when the one before has finished, so each waits for the lock
            // to clear. A refused move stops here, as the rest of the route would no longer lead
            // home.
            ASSERT_TRUE(runner_->RunUntil([&] { return !practice.mOprLocked; }, 600));
            ASSERT_TRUE(practice.PlayLineMove(move.mIndex, move.mDir, move.mOffset));
        }
        ASSERT_TRUE(runner_->RunUntil([&] { return practice.mGameStatus == GameStatus::Enum_Over; }, 600));
        runner_->RunFrames(150);  // the card rests and its stars fill
    }
    // An ASSERT in a helper leaves only the helper: the failure is recorded, but the calling test
    // goes on to its next line.
    void Tap(const std::string& path) {
        engine::GameObject* object = runner_->Find(path);
        ASSERT_NE(object, nullptr) << path;
        runner_->Tap(runner_->CenterOnCanvas(*object));
        runner_->RunFrames(2);
    }
};

// Home's daily entry shows today's day of the month; each size of its panel opens
// practice on today's board of that size.
TEST_F(DailyTest, EachSizeOfTheEntryOpensTodaysBoardInPractice) {
    // The first round ends in practice, so home is opened afresh for the second size.
    for (const int size : {4, 6}) {
        SCOPED_TRACE(size);
        ASSERT_NE(OpenHome(*runner_, {}), nullptr);
        const core::CalendarDate today = shell::LocalDateToday();
        engine::GameObject* day = runner_->Find("TopBar/DailyButton/Day");
        ASSERT_NE(day, nullptr);
        EXPECT_EQ(day->GetComponent<engine::Text>()->text, std::to_string(today.day));
        Tap("TopBar/DailyButton");
        engine::GameObject* panel = runner_->Find("DailyPanel");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->activeSelf());
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        Tap("DailyPanel/Panel/Daily" + name + "Button");
        ASSERT_TRUE(runner_->RunUntil([&] { return world_->sceneName() == GameConstValue::SceneNamePractice; }, 100));
        auto* practice = world_->Find(GameLogicBase::kMainCameraName)->GetComponent<PracticeController>();
        ASSERT_NE(practice, nullptr);
        ASSERT_TRUE(runner_->RunUntil([&] { return practice->mGameStatus == GameStatus::Enum_Ready; }, 600));
        // The code is compared as a whole, so the board must match in both its day and its size.
        EXPECT_EQ(practice->CurrentPuzzleCode(), shell::DailyStartCode(today, size)->text);
        EXPECT_EQ(practice->mColumnCount, size);
    }
}

// A past day of the calendar plays its own board; its result is kept for that day and
// shows in the calendar, but a day played late does not make a streak.
TEST_F(DailyTest, APastDayOfTheCalendarPlaysAndKeepsItsResult) {
    DailyController* daily = OpenPanel();
    ASSERT_NE(daily, nullptr);
    Tap("DailyPanel/Panel/CalendarButton");
    ASSERT_TRUE(daily->mCalendar->activeSelf());
    // Cells run from the oldest day to today, and today itself takes one of the kCalendarDays,
    // hence the minus one. Cell 59 is today and cell 58 yesterday.
    const core::CalendarDate oldest = core::DateOfDailyNumber(Today() - (DailyController::kCalendarDays - 1));
    EXPECT_EQ(TextAt("DailyCalendar/Panel/Days/0/Day"), std::to_string(oldest.month) + "/" + std::to_string(oldest.day));
    const int past = Today() - 1;
    const core::CalendarDate date = core::DateOfDailyNumber(past);
    Tap("DailyCalendar/Panel/Days/58");
    // Picking a day closes the calendar and turns the panel to that day, whose number the subtitle
    // then carries.
    EXPECT_FALSE(daily->mCalendar->activeSelf());
    EXPECT_NE(TextAt("DailyPanel/Panel/Subtitle").find(std::to_string(past)), std::string::npos);

    PracticeController* practice = PlayFromPanel(4);
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(practice->CurrentPuzzleCode(), shell::DailyStartCode(date, 4)->text);
    SolveByUndoingTheShuffle(*practice);
    ASSERT_TRUE(practice->DailyResultWon().has_value());
    const shell::DailyResult won = *practice->DailyResultWon();
    EXPECT_EQ(won.moves, practice->mWinInfo.mMoves);
    EXPECT_EQ(won.hints, 0);
    // The result is filed under the day of the board but remembers the day it was solved. That
    // difference is what marks it as late.
    EXPECT_EQ(won.solvedOn, Today());
    // Comparing the whole map also proves that nothing was stored for today or for another size.
    EXPECT_EQ(shell::LoadDailyResults(), (shell::DailyResults{{{past, 4}, won}}));
    for (int i = 1; i <= 3; ++i) {
        const auto* star = runner_->Find("WinPanel/Panel/Stars/" + std::to_string(i))->GetComponent<engine::Image>();
        // The two prefixes cannot be confused, as "win_star" does not start with "star". With two
        // stars won, images 1 and 2 must be "win_star" and image 3 "star".
        EXPECT_TRUE(star->sprite->name().starts_with(i <= won.stars ? "win_star" : "star")) << i;
    }

    // Home is loaded again here, so `daily` from the first visit must not be used from this point
    // on.
    ASSERT_NE(OpenPanel(), nullptr);
    EXPECT_EQ(TextAt("DailyPanel/Panel/Streak"), "Streak 0 · Longest 0");
    Tap("DailyPanel/Panel/CalendarButton");
    const auto* first = runner_->Find("DailyCalendar/Panel/Days/58/Stars4/1")->GetComponent<engine::Image>();
    EXPECT_TRUE(first->sprite->name().starts_with("win_star"));
    EXPECT_NE(runner_->Find("DailyCalendar/Panel/Days/59/Shown"), nullptr) << "the panel is on today again";
    EXPECT_EQ(runner_->Find("DailyCalendar/Panel/Days/58/Shown"), nullptr);
}

// The panel counts the days in a row up to yesterday, today being still open, and the longest run.
TEST_F(DailyTest, ThePanelShowsTheStreakAndItsRecord) {
    const int today = Today();
    // Two runs with a gap between them: three days from today - 9 to today - 7, then two up to
    // yesterday. Each is solved on its own day, so all count, which gives streak 2 and longest 3.
    // The 900 is in tenths of a second and shows as 01:30.0.
    for (const int day : {today - 9, today - 8, today - 7, today - 2, today - 1})
        ASSERT_TRUE(shell::KeepDailyResult(day, 6, {40, 900, 0, 2, day}));
    ASSERT_NE(OpenPanel(), nullptr);
    EXPECT_EQ(TextAt("DailyPanel/Panel/Streak"), "Streak 2 · Longest 3");
    // The panel opens on today, which has no result yet; yesterday's appears only after its cell
    // is picked.
    EXPECT_EQ(TextAt("DailyPanel/Panel/Result6x6"), "");
    Tap("DailyPanel/Panel/CalendarButton");
    Tap("DailyCalendar/Panel/Days/58");
    EXPECT_EQ(TextAt("DailyPanel/Panel/Result6x6"), "40 moves · 01:30.0");
}

// The shared text names the game, the day, the size, the result and the code, in the
// player's language, and nothing else.
TEST_F(DailyTest, TheShareTextIsInThePlayersLanguage) {
    // The fields are moves, tenths of a second, hints, stars and the day solved. So 415 reads
    // 00:41.5, and 12345 is 1234.5 seconds, or 20:34.5. The four hints of the second result show
    // only as "hints used", without their number.
    const shell::DailyResult result{23, 415, 0, 3, 412};
    const shell::DailyResult hinted{57, 12345, 4, 1, 412};
    const struct {
        const char* language;
        std::string plain, withHints;
    } cases[] = {
        {"English", "Verotile · Daily #412 · 4x4\n★★★ · 23 moves · 00:41.5 · no hints\nCode: K3D9-Q",
         "Verotile · Daily #412 · 6x6\n★☆☆ · 57 moves · 20:34.5 · hints used\nCode: K3D9-Q"},
        {"ChineseSimplified", "滑块拼图 · 每日 #412 · 4x4\n★★★ · 23 步 · 00:41.5 · 未用提示\n代码：K3D9-Q",
         "滑块拼图 · 每日 #412 · 6x6\n★☆☆ · 57 步 · 20:34.5 · 用了提示\n代码：K3D9-Q"},
        {"ChineseTraditional", "滑塊拼圖 · 每日 #412 · 4x4\n★★★ · 23 步 · 00:41.5 · 未用提示\n代碼：K3D9-Q",
         "滑塊拼圖 · 每日 #412 · 6x6\n★☆☆ · 57 步 · 20:34.5 · 用了提示\n代碼：K3D9-Q"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        LanguageManager::mSystemLanguage = c.language;
        EXPECT_EQ(shell::DailyShareText(412, 4, result, "K3D9-Q"), c.plain);
        EXPECT_EQ(shell::DailyShareText(412, 6, hinted, "K3D9-Q"), c.withHints);
    }
}

// After a daily win the share button offers the day's text alone, with no address; other
// wins choose a picture there instead.
TEST_F(DailyTest, ADailyWinSharesItsResult) {
    ASSERT_NE(OpenPanel(), nullptr);
    PracticeController* practice = PlayFromPanel(4);
    ASSERT_NE(practice, nullptr);
    // Copied while the board is in play, to be compared with the shared text after the win.
    const std::string code = *practice->CurrentPuzzleCode();
    SolveByUndoingTheShuffle(*practice);
    ASSERT_NE(runner_->Find("WinPanel/Panel/ShareButton"), nullptr);
    EXPECT_EQ(runner_->Find("WinPanel/Panel/ChooseButton"), nullptr);
    Tap("WinPanel/Panel/ShareButton");
    const std::string text = shell::DailyShareText(Today(), 4, *practice->DailyResultWon(), code);
    ASSERT_FALSE(platform_->calls.empty());
    // The recorded call joins its parts with bars. Nothing follows the last bar, so no address
    // went along with the text.
    EXPECT_EQ(platform_->calls.back(), "Share Verotile|" + text + "|");
    ASSERT_FALSE(platform_->toasts.empty());
    EXPECT_NE(platform_->toasts.back().text.find(text), std::string::npos);
    EXPECT_EQ(shell::StreakOf(shell::LoadDailyResults(), Today()).current, 1);

    // Winning the same board again is no longer the daily win, so the picture choice takes the
    // place of the share button. The helper reads the shuffle anew from the level data, so it also
    // fits the restarted board.
    practice->ReStart();
    ASSERT_TRUE(runner_->RunUntil([&] { return practice->mGameStatus == GameStatus::Enum_Ready; }, 600));
    SolveByUndoingTheShuffle(*practice);
    EXPECT_FALSE(practice->mShareButton->activeSelf());
    EXPECT_NE(runner_->Find("WinPanel/Panel/ChooseButton"), nullptr);
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../shell/GameTestSupport.h"
#include "GameSceneFixture.h"
#include "HomeSession.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/practice/PracticeController.h"
#include "shell/DailyStart.h"
#include "shell/LocalDate.h"
#include "shell/StartPuzzleCode.h"

namespace {

class DailyTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        ASSERT_TRUE(StartReady());
    }
    void TearDown() override {
        shell::gStartPuzzleCode.reset();
        GameSceneFixture::TearDown();
    }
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
        EXPECT_EQ(practice->CurrentPuzzleCode(), shell::DailyStartCode(today, size)->text);
        EXPECT_EQ(practice->mColumnCount, size);
    }
}

}  // namespace

/*
 * Checks the replay screen from several sides: playing and scrubbing, the export as an animated
 * WebP, and the ways in from the statistics and the win panel. Most replays come from LongReplay,
 * whose moves end on a whole picture, so the expected board at a position can be computed with
 * core::BoardAfter and compared with the viewer's. Watch() passes a replay to the screen directly,
 * while WatchFrom() goes through a button as the player does. Exported files are read back with
 * libwebp's decoder, independently of the code that wrote them.
 */
#include <gtest/gtest.h>
#include <webp/demux.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "HomeSession.h"
#include "ReplayFixture.h"
#include "engine/ui/Button.h"
#include "screens/home/StatisticsController.h"
#include "screens/practice/PracticeController.h"
#include "shell/ReplayStore.h"
#include "shell/SolveLog.h"
#include "core/StandardPosition.h"
#include "engine/io/AtomicFile.h"
#include "play/ReplayAnimation.h"
#include "screens/replay/ReplayController.h"
#include "screens/replay/ReplayExport.h"
#include "screens/replay/ReplayScreen.h"
#include "shell/LanguageManager.h"
#include "shell/ReplayToWatch.h"
#include "shell/Verotile_UserData.h"

namespace {

// The handler is invoked directly, so nothing else here would notice a hidden button; the check
// for being active stands in for the player seeing it. A failed assertion leaves only this
// function, and the calling test goes on.
void Click(engine::HeadlessRunner& runner, const std::string& name) {
    engine::GameObject* object = runner.Find(name);
    ASSERT_NE(object, nullptr) << name;
    ASSERT_TRUE(object->activeInHierarchy()) << name;
    object->GetComponent<engine::Button>()->onClick.Invoke();
}

class ReplayViewTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        ASSERT_TRUE(StartReady());
    }

    // The replay screen on `replay`, run until its board shows the shuffle.
    ReplayController& Watch(const core::Replay& replay) {
        // The screen gets its replay through this global, so it has to be set before the scene is
        // loaded.
        shell::gReplayToWatch = shell::ReplayToWatch{replay, GameConstValue::SceneNameHome};
        world_->LoadSceneNow(kSceneNameReplay);
        auto* viewer = world_->Find(GameLogicBase::kMainCameraName)->GetComponent<ReplayController>();
        EXPECT_NE(viewer, nullptr);
        // Waits for the lock to be set, not released as in a practice game: this board belongs to
        // the replay and refuses the player's moves. The size shows that the replay's board has
        // replaced the initial one.
        EXPECT_TRUE(runner_->RunUntil([&] { return viewer->mBoard.mSize == replay.start.mSize && viewer->mOprLocked; }, 400));
        return *viewer;
    }

    // The replay screen that a click of the button opened, the replay it shows set.
    ReplayController* WatchFrom(const std::string& button) {
        // Returns null if the scene does not open in time or has no replay to show, so callers
        // must check the result before using it.
        Click(*runner_, button);
        if (!runner_->RunUntil([&] { return InScene(kSceneNameReplay); }, 30)) return nullptr;
        auto* viewer = world_->Find(GameLogicBase::kMainCameraName)->GetComponent<ReplayController>();
        return viewer != nullptr && viewer->Watched() != nullptr ? viewer : nullptr;
    }

    // Every block object is the one the board holds at its place, standing there.
    static void ExpectBlocksFollowTheBoard(const ReplayController& viewer) {
        const int n = viewer.mColumnCount;
        for (int p = 0; p < n * n; ++p) {
            const engine::GameObject* block = viewer.mBlockList[static_cast<std::size_t>(p)].get();
            ASSERT_NE(block, nullptr);
            // A block's name is the number of its home place, so this ties the object at place p
            // to the board's content there. Places run row by row: with n = 4, p = 6 is column 2,
            // row 1.
            EXPECT_EQ(block->name(), std::to_string(viewer.HomeAt(p))) << p;
            const engine::Vector2 at = core::StandardPosition(n, viewer.mBlockSize.x, p % n, p / n);
            EXPECT_NEAR(block->rect().anchoredPosition.x, at.x, 0.5f) << p;
            EXPECT_NEAR(block->rect().anchoredPosition.y, at.y, 0.5f) << p;
        }
    }
};

// Frames of the virtual clock a replay takes to play to its end.
int FramesToTheEnd(engine::HeadlessRunner& runner, const ReplayController& viewer) {
    // The limit keeps a replay that stands still from hanging the test. It is far above what is
    // needed: 12 moves at most 2.8 seconds apart take at most 2016 frames at normal speed.
    int frames = 0;
    while (viewer.Position() < viewer.Watched()->moves.size() && frames < 20000) {
        runner.RunFrames(1);
        ++frames;
    }
    return frames;
}

TEST_F(ReplayViewTest, AReplayPlaysFromTheShuffleToTheWholePictureAtEachSpeed) {
    // Of the 12 moves, 4 wander, 4 take these back and 4 undo the shuffle.
    const core::Replay replay = LongReplay(4, 12, 4);
    for (const int speed : ReplayController::kSpeeds) {
        SCOPED_TRACE(speed);
        ReplayController& viewer = Watch(replay);
        EXPECT_EQ(viewer.mBoard, replay.start);
        ExpectBlocksFollowTheBoard(viewer);
        while (viewer.Speed() != speed) viewer.OnSpeedButtonClicked();
        // Counting starts after the speed is set, so nearly the whole replay runs at the speed
        // under test.
        const int frames = FramesToTheEnd(*runner_, viewer);
        runner_->RunFrames(2);
        EXPECT_TRUE(viewer.mBoard.IsWhole());
        ExpectBlocksFollowTheBoard(viewer);
        EXPECT_FALSE(viewer.IsPlaying()) << "it stops at the end";
        // The clock's time at 60 frames a second, shortened by the speed.
        const double expected = static_cast<double>(replay.LastTenths()) * 6.0 / speed;
        // A tenth of a second is 6 frames: a last move at 200 tenths is expected after 1200 frames
        // at speed 1 and 600 at speed 2. The margin is 15 percent plus 30 frames.
        EXPECT_NEAR(frames, expected, expected * 0.15 + 30.0);
    }
}

TEST_F(ReplayViewTest, TheScrubberSetsTheBoardAtAnyMoveAndPauses) {
    const core::Replay replay = LongReplay(5, 20, 6);
    ReplayController& viewer = Watch(replay);
    runner_->RunFrames(200);  // mid-way, maybe mid-slide
    // The fraction is taken of the 20 moves: 0.5 gives 10, and 0.26 gives 5.2, which becomes 5.
    // Values outside 0 to 1 are held at the nearest end, so -3 gives 0 and 7 gives 20.
    const struct {
        float fraction;
        std::size_t position;
    } cases[] = {{0.5f, 10}, {0.0f, 0}, {1.0f, 20}, {0.26f, 5}, {-3.0f, 0}, {7.0f, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        viewer.SeekTo(c.fraction);
        EXPECT_EQ(viewer.Position(), c.position);
        EXPECT_FALSE(viewer.IsPlaying());
        // The expected board is worked out from the start of the replay, so a seek backwards or
        // out of a running slide must leave no trace of where the viewer was before.
        EXPECT_EQ(viewer.mBoard, core::BoardAfter(replay, c.position));
        runner_->RunFrames(90);
        EXPECT_EQ(viewer.Position(), c.position) << "paused";
        ExpectBlocksFollowTheBoard(viewer);
    }
    viewer.OnPlayButtonClicked();  // from the end it starts again
    EXPECT_TRUE(viewer.IsPlaying());
    EXPECT_EQ(viewer.Position(), 0u);
    // Playing on to the first move shows that the restart moves the board again and does not only
    // reset the position.
    EXPECT_TRUE(runner_->RunUntil([&] { return viewer.Position() == 1; }, 600));
    EXPECT_FALSE(viewer.PlayLineMove(0, core::BlockMoveDirection::Enum_Horizontal, 1)) << "the board is the replay's";
}

TEST_F(ReplayViewTest, APictureThatIsGoneIsSaidSoAndNothingPlays) {
    core::Replay replay = LongReplay(3, 4, 2, "gallery-0000abcd");
    // Set up by hand instead of through Watch(), which waits for the replay's board to appear;
    // with the picture gone no blocks are built.
    shell::gReplayToWatch = shell::ReplayToWatch{replay, GameConstValue::SceneNameHome};
    world_->LoadSceneNow(kSceneNameReplay);
    runner_->RunFrames(30);
    auto* viewer = world_->Find(GameLogicBase::kMainCameraName)->GetComponent<ReplayController>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->mBlockList.empty());
    EXPECT_TRUE(engine::Log::ContainsError("the picture gallery-0000abcd is not there"));
    // Both buttons can still be pressed on the empty screen. They must do no harm, and no export
    // may come into being.
    viewer->OnPlayButtonClicked();
    viewer->OnExportButtonClicked();
    EXPECT_EQ(viewer->Export(), nullptr);
}

// Frames and size of a WebP file as libwebp's own decoder reads them.
struct Decoded {
    int frames = 0, width = 0, height = 0;
};
Decoded Decode(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(engine::ReadWholeFile(path, bytes));
    // WebPData only points into the vector, so bytes must stay alive and unchanged until the
    // decoder is deleted.
    WebPData data{bytes.data(), bytes.size()};
    WebPAnimDecoderOptions options;
    // Fills in the defaults; libwebp requires this call before the options are passed on.
    WebPAnimDecoderOptionsInit(&options);
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    Decoded decoded;
    if (decoder == nullptr) return decoded;
    WebPAnimInfo info;
    if (WebPAnimDecoderGetInfo(decoder, &info)) {
        decoded.width = static_cast<int>(info.canvas_width);
        decoded.height = static_cast<int>(info.canvas_height);
        // Every frame decodes, not only the count the header gives.
        std::uint8_t* pixels = nullptr;
        // The pixels belong to the decoder and are overwritten by the next frame, so they are
        // neither kept nor freed here.
        int timestamp = 0;
        while (WebPAnimDecoderHasMoreFrames(decoder) && WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) ++decoded.frames;
        EXPECT_EQ(decoded.frames, static_cast<int>(info.frame_count));
    }
    WebPAnimDecoderDelete(decoder);
    return decoded;
}

TEST_F(ReplayViewTest, AHundredMoveSolveExportsAsAnAnimationUnderFourMegabytes) {
    // 32 moves wander, 32 go back and 36 undo the shuffle, which makes 100.
    const core::Replay replay = LongReplay(6, 100, 36);
    ReplayController& viewer = Watch(replay);
    // The export draws from the picture the viewer has loaded, so it must be there before it is
    // dereferenced.
    ASSERT_TRUE(viewer.mImageTextureWithoutABC123);
    const auto written = ReplayExport::Write(replay, *viewer.mImageTextureWithoutABC123, folder_.string(), nullptr);
    ASSERT_TRUE(written) << written.error();
    const Decoded decoded = Decode(*written);
    EXPECT_EQ(decoded.frames, play::ReplayAnimation::FrameCount(replay));
    EXPECT_EQ(decoded.width, play::ReplayAnimation::kSide);
    EXPECT_EQ(decoded.height, play::ReplayAnimation::kSide);
    // 4u << 20 is 4,194,304 bytes.
    EXPECT_LE(std::filesystem::file_size(*written), 4u << 20);
}

TEST_F(ReplayViewTest, TheExportButtonWritesIntoThePickedFolderAndShowsItsProgress) {
    const core::Replay replay = LongReplay(3, 6, 2);
    const std::string picked = (folder_ / "picked").string();
    std::filesystem::create_directories(picked);
    ReplayController& viewer = Watch(replay);
    platform_->folderPickerAvailable = true;
    viewer.OnExportButtonClicked();
    // The export object exists as soon as the button is pressed, but it must not run until a
    // folder has been picked.
    ASSERT_NE(viewer.Export(), nullptr);
    EXPECT_FALSE(viewer.Export()->Running()) << "the dialog is open";
    platform_->DeliverPickedFolder(picked);
    // The answer of the dialog takes effect in a frame, not at once.
    runner_->RunFrames(1);
    EXPECT_TRUE(viewer.Export()->Running());
    EXPECT_NE(viewer.Export()->Message().find("%"), std::string::npos) << viewer.Export()->Message();
    ASSERT_TRUE(runner_->RunUntil([&] { return viewer.Export()->Finished(); }, 600));
    const std::string saved = viewer.Export()->SavedPath();
    EXPECT_EQ(std::filesystem::path(saved).parent_path().string(), picked);
    EXPECT_EQ(Decode(saved).frames, play::ReplayAnimation::FrameCount(replay));
    EXPECT_NE(viewer.Export()->Message().find(saved), std::string::npos);
}

TEST_F(ReplayViewTest, StatisticsWatchASizesNewestReplayAndRefuseADamagedOne) {
    const core::Replay older = LongReplay(4, 8, 2);
    const core::Replay newer = LongReplay(4, 10, 4);
    // Both solves have size 4 and the newer is logged last, so the statistics have to choose
    // between two replays that would both fit. The pointers avoid copying the replays.
    for (const auto& [replay, when] : {std::pair{&older, "2026-12-24T10:00:00Z"}, std::pair{&newer, "2026-12-24T11:00:00Z"}}) {
        shell::SolveRecord solve;
        solve.when = when;
        solve.size = 4;
        solve.picture = "picture-1";
        solve.moves = static_cast<int>(replay->moves.size());
        solve.tenths = replay->LastTenths();
        // The replay is stored first because the record needs the file name this returns. The name
        // is made of the time without dashes and colons, then "-1", which is how the damaged file
        // further down hits the newer replay.
        solve.replay = *shell::StoreReplay(*replay, when);
        shell::AppendSolve(solve);
    }
    // Loads the home scene anew on each use, so the second opening does not rely on anything left
    // from before the file was damaged.
    const auto openStatistics = [&] {
        ASSERT_NE(OpenHome(*runner_, {}), nullptr);
        world_->FindComponents<StatisticsController>().front()->Open();
        runner_->RunFrames(2);
    };
    openStatistics();
    ReplayController* viewer = WatchFrom("WatchButton");
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(*viewer->Watched(), newer);
    viewer->OnBackButtonClicked();
    ASSERT_TRUE(runner_->RunUntil([&] { return InScene(GameConstValue::SceneNameHome); }, 30));

    // The header and mode are readable but the rest is absent. The text overwrites the newer
    // replay while its record stays in the log, so the button still leads to this file; the older,
    // intact replay must not be shown in its place.
    const std::string damaged = "verotile-replay 1\nmode practice\n";
    WriteDataFile("replays/20261224T110000Z-1.replay", std::vector<std::uint8_t>(damaged.begin(), damaged.end()));
    openStatistics();
    // Clears earlier messages, so the single toast counted below is the one caused by this click.
    platform_->toasts.clear();
    Click(*runner_, "WatchButton");
    runner_->RunFrames(5);
    EXPECT_TRUE(InScene(GameConstValue::SceneNameHome));
    ASSERT_EQ(platform_->toasts.size(), 1u);
    EXPECT_EQ(platform_->toasts.back().text, LanguageManager::GetStringByKey("replay_unreadable"));
    // As with damaged preferences, the unreadable file is set aside and not deleted.
    EXPECT_TRUE(std::filesystem::exists(folder_ / "replays/20261224T110000Z-1.replay.bad"));
}

TEST_F(ReplayViewTest, TheWinPanelWatchesTheGameJustWonAndComesBack) {
    Verotile_UserData::SetBeginnerPassed(true);
    world_->LoadSceneNow(GameConstValue::SceneNamePractice);
    auto* practice = world_->Find(GameLogicBase::kMainCameraName)->GetComponent<PracticeController>();
    ASSERT_TRUE(runner_->RunUntil([&] { return practice->mGameStatus == GameStatus::Enum_Ready; }, 400));
    // Hints alone win the game here; the limit of 40 stops the loop if they do not, and the
    // missing win panel then fails the test.
    for (int hints = 0; hints < 40 && practice->mGameStatus != GameStatus::Enum_Over; ++hints) {
        practice->OnHintButtonClicked();
        runner_->RunFrames(2);
        ASSERT_TRUE(runner_->RunUntil([&] { return !practice->mOprLocked; }, 2000));
    }
    // Gives the win panel time to appear, since Click() fails on a button that is not active.
    runner_->RunFrames(60);
    // Has to be a copy taken now: opening the replay screen leaves the practice scene, and
    // practice must not be used after that.
    const core::Replay won = practice->GameReplay();
    ReplayController* viewer = WatchFrom("WinPanel/Panel/Replay/ReplayButton");
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(*viewer->Watched(), won);
    viewer->OnBackButtonClicked();
    // Back returns to the scene the replay was opened from, here the practice scene and not home
    // as in the statistics test.
    EXPECT_TRUE(runner_->RunUntil([&] { return InScene(GameConstValue::SceneNamePractice); }, 30));
}

}  // namespace

/*
 * Checks the tool that writes files of random shuffle moves, one for each map size, and lists them
 * again. The tests put text into the labels the tool reads, or tap and type into its scene, then
 * run its create and open operations. What comes of it is read back from the decoded files, the
 * status line and the list label. The data folder lies under the test's own folder, so a file
 * written to a wrong place there can be noticed too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "../shell/GameTestSupport.h"
#include "engine/io/AtomicFile.h"
#include "engine/random/Random.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "screens/GameScenes.h"
#include "screens/design/Design.h"
#include "screens/design/DesignScreen.h"
#include "shell/StoredRecords.h"

namespace {

namespace fs = std::filesystem;
using core::BlockMoveDirection;
using core::Move;

// Holds the design scene with its one tool component, and helpers that read the tool's files from
// disk without going through the tool.
class DesignTest : public GameObjectFixture {
protected:
    void SetUp() override {
        GameObjectFixture::SetUp();
        runner_ = std::make_unique<engine::HeadlessRunner>(*world_);
        // Scenes are loaded by name, so they must be registered first. The tool is looked up after
        // a frame has run, and front() relies on the scene holding one.
        RegisterGameScenes(*world_);
        world_->LoadSceneNow(kSceneNameDesign);
        runner_->RunFrames(1);
        design_ = world_->FindComponents<Design>().front();
    }
    void TearDown() override {
        // The runner was built on the world, so it goes first, before the base fixture takes down
        // its own things.
        runner_.reset();
        GameObjectFixture::TearDown();
    }

    static engine::Text& Label(const Design::ObjectRef& object) { return *object->GetComponent<engine::Text>(); }

    // Only a file that cannot be read gives nullopt. One that is there but does not decode goes
    // through value() and so is not mistaken for a missing file.
    std::optional<std::vector<Move>> FileOf(int size) const {
        std::vector<std::uint8_t> bytes;
        if (!engine::ReadWholeFile(Design::DisruptFilePath(size), bytes)) return std::nullopt;
        return shell::DecodeMoveList(bytes).value();
    }

    // The raw bytes, for comparing two runs exactly rather than move by move.
    std::vector<std::uint8_t> BytesOf(int size) const {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(engine::ReadWholeFile(Design::DisruptFilePath(size), bytes));
        return bytes;
    }

    // Every file under the test's folder, which holds the data folder.
    std::set<std::string> Files() const {
        // The walk yields folders as well as files, so a newly made folder also counts as a
        // change.
        std::set<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder_)) found.insert(entry.path().string());
        return found;
    }

    std::unique_ptr<engine::HeadlessRunner> runner_;
    Design* design_ = nullptr;
};

TEST_F(DesignTest, FilesHoldRealMovesTheSameOnEveryRun) {
    for (int size = 3; size <= 9; ++size) {
        // 1000 is the largest count a file may hold, and enough draws for each offset and
        // direction to turn up.
        design_->CreateDisruptFile(size, 1000);
        const auto moves = FileOf(size);
        ASSERT_TRUE(moves) << size;
        ASSERT_EQ(moves->size(), 1000u) << size;
        std::set<int> offsets, directions;
        for (const Move& move : *moves) {
            EXPECT_GE(move.mIndex, 0);
            EXPECT_LT(move.mIndex, size * size);
            EXPECT_TRUE(move.mDir == BlockMoveDirection::Enum_Horizontal || move.mDir == BlockMoveDirection::Enum_Verticle);
            // An offset of 0 or of the full size would leave the line as it was, so neither may be
            // drawn. For size 3 that leaves 1 and 2.
            EXPECT_GE(move.mOffset, 1);
            EXPECT_LE(move.mOffset, size - 1);
            offsets.insert(move.mOffset);
            directions.insert(static_cast<int>(move.mDir));
        }
        EXPECT_EQ(offsets.size(), static_cast<std::size_t>(size - 1)) << "every offset occurs, size " << size;
        EXPECT_EQ(directions.size(), 2u);
    }

    design_->CreateDisruptFiles();
    const std::vector<std::uint8_t> first = BytesOf(3);
    // The size 3 file held 1000 moves from the loop above, so nine shows that it was replaced and
    // not added to.
    ASSERT_EQ(FileOf(3)->size(), 9u);
    // Reseeding the world's shared generator between the runs shows that the files do not depend
    // on it.
    world_->random().InitState(77);  // whatever ran meanwhile
    design_->CreateDisruptFiles();
    EXPECT_EQ(BytesOf(3), first);

    // Seed 1, drawn index, direction, offset for each move in turn.
    engine::Random random(1);
    const std::vector<Move> moves = *FileOf(3);
    for (const Move& move : moves) {
        // The upper bound of Range is left out: the index is 0 to 8, and direction and offset are
        // 1 or 2. The three draws must keep this order, as each takes the next number of the
        // sequence.
        const int index = random.Range(0, 9);
        const int direction = 1 + random.Range(0, 2);
        const int offset = 1 + random.Range(0, 2);
        EXPECT_EQ(move, (Move{index, static_cast<BlockMoveDirection>(direction), offset}));
    }
}

TEST_F(DesignTest, CountsAndSizesOutsideTheLimitsWriteNothing) {
    const struct {
        int size, count;
    } refused[] = {{3, 1001}, {10, 5}, {2, 5}, {3, 0}, {4, -1}};
    for (const auto& c : refused) {
        design_->CreateDisruptFile(c.size, c.count);
        EXPECT_FALSE(fs::exists(Design::DisruptFilePath(c.size))) << c.size << " " << c.count;
    }
    design_->CreateDisruptFile(9, 1);
    EXPECT_EQ(FileOf(9)->size(), 1u);
}

// The status line tells the person at the tool what to type or where the file went, in
// their words, not the tool's inner operations.
TEST_F(DesignTest, ErrorsSayWhatIsWrongInTheUsersWords) {
    fs::create_directories(folder_ / "disrupt");
    // The file for size 6 is readable but no move list, which the last case needs.
    ASSERT_TRUE(engine::WriteFileAtomically(Design::DisruptFilePath(6), "not a list of moves"));
    const struct {
        bool open;
        const char* size;
        const char* count;
        const char* said;
    } cases[] = {
        {false, "10", "5", "The map size \"10\" is not a number from 3 to 9"},
        {false, "4", "99999", "No file written: a file holds 1 to 1000 moves for a map size of 3 to 9, not 99999 moves for size 4"},
        {true, "12", "", "The map size \"12\" is not a number from 3 to 9"},
        {true, "6", "", "disrupt/6 is not a list of moves; it was set aside with \".bad\" added to its name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        // Creating and opening read different size labels. Writing to the label directly goes
        // round the input field, which would not let every text through.
        Label(c.open ? design_->mOpenMapSizeText : design_->mMapSizeText).text = c.size;
        Label(design_->mMoveCountText).text = c.count;
        if (c.open) {
            design_->OpenDisruptFile();
        } else {
            design_->CreateDisruptFile();
        }
        const std::string& status = Label(design_->mStatusText).text;
        EXPECT_EQ(status, c.said);
        // The search minds capitals: "Disrupt" would come from an operation's name, while the path
        // "disrupt/6" is allowed.
        EXPECT_EQ(status.find("Disrupt"), std::string::npos);
    }
}

TEST_F(DesignTest, InputsNameOnlyAMapSizeInsideTheFolder) {
    const struct {
        const char* size;
        const char* count;
        std::optional<int> written;  // the file's size, moves = count
    } cases[] = {
        {"4", "12", 4},    {"", "5", {}},    {"5", "", {}},     {"../x", "5", {}}, {"3/../../x", "5", {}},
        {"10", "5", {}},   {"-3", "5", {}},  {"4.0", "5", {}},  {" 4", "5", {}},   {"6", "abc", {}},
        {"7", "1001", {}}, {"+8", "2", 8},
    };
    // The data folder one level down, so that a path out of it would show in the test's folder.
    const fs::path data = folder_ / "data";
    engine::DataFolder::SetOverride(data);
    fs::create_directories(data);
    for (const auto& c : cases) {
        // Each case starts without the folder, so a file left by an earlier case cannot pass for a
        // new one.
        fs::remove_all(data / "disrupt");
        const std::set<std::string> before = Files();
        // Emptied so that an error found below belongs to this case.
        engine::Log::Clear();
        Label(design_->mMapSizeText).text = c.size;
        Label(design_->mMoveCountText).text = c.count;
        design_->CreateDisruptFile();
        std::set<std::string> after = Files();
        if (c.written) {
            EXPECT_EQ(FileOf(*c.written)->size(), static_cast<std::size_t>(std::stoi(c.count))) << c.size;
            // The expected file and the folder made for it are taken out, after which the two
            // listings must be equal. Anything else the tool wrote would remain as a difference.
            after.erase((data / "disrupt" / std::to_string(*c.written)).string());
            after.erase((data / "disrupt").string());
        } else if (*c.size != '\0' && *c.count != '\0') {
            EXPECT_TRUE(engine::Log::ContainsError("")) << c.size << " " << c.count << ": an error is logged";
        }
        EXPECT_EQ(after, before) << c.size << " " << c.count;
    }

    // Typed into the tool, such a text never reaches the label: the fields take digits only.
    Label(design_->mMapSizeText).text.clear();
    runner_->Tap(runner_->CenterOnCanvas(*world_->Find("MapSizeInput")));
    runner_->Type("../x5");
    EXPECT_EQ(Label(design_->mMapSizeText).text, "5");
}

TEST_F(DesignTest, OpeningShowsTheMovesOrChangesNothing) {
    fs::create_directories(folder_ / "disrupt");
    // The second move has no real direction, which no file of the tool's own would hold. It is
    // still listed, as 0, in the order index, direction, offset: "0,0,1; ".
    ASSERT_TRUE(engine::WriteFileAtomically(
        Design::DisruptFilePath(5),
        shell::EncodeMoveList({{7, BlockMoveDirection::Enum_Horizontal, 2}, {0, BlockMoveDirection::Enum_None, 1}})));
    ASSERT_TRUE(engine::WriteFileAtomically(Design::DisruptFilePath(6), "not a list of moves"));
    // A file the tool must never show: outside the folder.
    ASSERT_TRUE(engine::WriteFileAtomically((folder_ / "x").string(), shell::EncodeMoveList({{1, BlockMoveDirection::Enum_Verticle, 1}})));
    engine::Text& shown = Label(design_->mFileText);
    shown.text = "before";
    const struct {
        const char* size;
        const char* text;
    } cases[] = {
        {"4", "before"}, {"../x", "before"}, {"6", "before"}, {"", "before"}, {"5", "7,1,2; 0,0,1; "},
    };
    for (const auto& c : cases) {
        Label(design_->mOpenMapSizeText).text = c.size;
        design_->OpenDisruptFile();
        EXPECT_EQ(shown.text, c.text) << c.size;
    }
    EXPECT_TRUE(fs::exists(Design::DisruptFilePath(6) + ".bad")) << "a damaged file is kept aside";
    EXPECT_TRUE(engine::Log::ContainsError("The map size \"../x\" is not a number from 3 to 9"));

    // A long file makes the list long enough to scroll through all of it.
    design_->CreateDisruptFile(9, 1000);
    Label(design_->mOpenMapSizeText).text = "9";
    design_->OpenDisruptFile();
    const float listHeight = design_->mFileContent->rect().sizeDelta.y;
    EXPECT_GT(listHeight, 3000.0f);
    // The text wraps, so its height depends on its width. It is measured at the label's own width,
    // and the scrolled content must be taller than that.
    EXPECT_GT(listHeight, shown.PreferredSize(engine::LocalRectOf(*shown.gameObject()).width).y);
}

// A file of any length written by something else: its start and the count of the rest,
// in a text and a raster that stay small.
TEST_F(DesignTest, AVeryLongFileShowsItsStartAndHowManyMoreThereAre) {
    fs::create_directories(folder_ / "disrupt");
    // Far more than the tool itself would write, so the moves are encoded and saved here directly.
    const std::vector<Move> moves(200000, Move{7, BlockMoveDirection::Enum_Horizontal, 2});
    ASSERT_TRUE(engine::WriteFileAtomically(Design::DisruptFilePath(5), shell::EncodeMoveList(moves)));
    Label(design_->mOpenMapSizeText).text = "5";
    design_->OpenDisruptFile();
    const std::string& shown = Label(design_->mFileText).text;
    // One entry, "7,1,2; ", takes 7 characters, so 1000 of them come to 7000, and the 64 leaves
    // room for the closing line.
    EXPECT_LE(shown.size(), Design::kMovesShownMax * std::string("7,1,2; ").size() + 64);
    EXPECT_TRUE(shown.starts_with("7,1,2; 7,1,2; "));
    EXPECT_TRUE(shown.ends_with("7,1,2; \n\u2026 and 199000 more moves (200000 in all)")) << shown.substr(shown.size() - 80);
    EXPECT_EQ(Label(design_->mStatusText).text, "disrupt/5: 200000 moves; the first 1000 are shown");
    // Emptied so that only the drawing of this frame is judged by the check that follows.
    engine::Log::Clear();
    ASSERT_TRUE(runner_->Capture());
    EXPECT_FALSE(engine::Log::ContainsError("too large to draw whole"));
}

TEST_F(DesignTest, TheScenesControlsDriveTheTool) {
    // Typing goes to the field tapped last, so each field is tapped before its text is typed.
    const auto tap = [&](const char* name) { runner_->Tap(runner_->CenterOnCanvas(*world_->Find(name))); };
    tap("MapSizeInput");
    runner_->Type("4");
    tap("MoveCountInput");
    runner_->Type("20");
    tap("CreateButton");
    EXPECT_EQ(FileOf(4)->size(), 20u);
    tap("CreateFilesButton");
    EXPECT_EQ(FileOf(3)->size(), 9u);
    tap("OpenMapSizeInput");
    runner_->Type("3");
    tap("OpenButton");
    // For size 3, index, direction and offset are single digits, so each entry is 7 characters
    // long and nine moves make 63.
    EXPECT_EQ(Label(design_->mFileText).text.size(), FileOf(3)->size() * std::string("0,1,1; ").size());
    EXPECT_EQ(world_->boundOperations().Invoke(*world_, "Design.CreateDisruptFile", std::nullopt), "");
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PracticeSession.h"
#include "core/Board.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/AtomicFile.h"
#include "engine/tasks/BackgroundJob.h"
#include "engine/ui/Image.h"
#include "play/BlockPicture.h"
#include "screens/practice/SelfTest.h"
#include "solver/LineMoves.h"
#include "shell/ClearData.h"
#include "shell/LanguageManager.h"
#include "shell/PictureHash.h"
#include "shell/SolveLog.h"

namespace {

using PracticeTest = PracticeSession;

// Reads byte by byte through stream buffer iterators, which keep white space that operator>> would
// skip. A file that cannot be opened gives an empty string, so a later search or comparison fails
// instead of crashing.
std::string FileText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sizes run from 3 to 9 and wrap at both ends. Each step must rebuild the board, update the title
// and write the new size to the user data file.
TEST_F(PracticeTest, MapSizeWrapsRoundAndIsStored) {
    struct Case {
        int from;
        bool add;
        int to;
    };
    // The first two cases cross the ends, the last two step inside the range. The order matters:
    // the last case leaves 4 stored, which the reopened screen is checked against.
    const Case cases[] = {{9, true, 3}, {3, false, 9}, {5, true, 6}, {5, false, 4}};
    Open();
    for (const Case& c : cases) {
        // Only the starting size is set here; the button handler then takes the step and restarts
        // the game, so the wait below is for the new board.
        practice_->mMapSize = c.from;
        c.add ? practice_->AddMapSize() : practice_->MinusMapSize();
        ASSERT_TRUE(RunUntilReady()) << c.from;
        EXPECT_EQ(practice_->mColumnCount, c.to) << c.from;
        EXPECT_EQ(practice_->mBlockList.size(), static_cast<std::size_t>(c.to * c.to)) << c.from;
        EXPECT_EQ(TextOf("TopBar/LevelTypeText"), std::to_string(c.to) + "x" + std::to_string(c.to));
        // The search includes the tag before the number and the "<" after it, so that only the
        // exact value matches and not a longer number that starts with the same digit.
        EXPECT_NE(FileText(UserDataPath()).find("<practice_map_size>" + std::to_string(c.to) + "<"), std::string::npos)
            << c.from;
    }
    // The next visit starts at the stored size.
    Open();
    // 4 comes from the last case, 5 minus 1, and shows that the size was read back by a new visit.
    EXPECT_EQ(practice_->mColumnCount, 4);
}

// The board is mixed by recorded moves of its own. This test wins a game by hints and checks that
// the counter, the win panel and mWinInfo agree on a count without those moves.
TEST_F(PracticeTest, WinPanelCountsOnlyThePlayersMoves) {
    Open();
    // A 3x3 board is mixed with 3 * 3 = 9 moves. They have to exist for the test to show that they
    // are left out of the count.
    ASSERT_EQ(practice_->mLevelData.mDisruptMoveCount, 9);
    // Forty hints are a ceiling, not an expectation: if hints stopped making progress the loop
    // would end and the status check after it would fail, instead of the test hanging.
    for (int hints = 0; hints < 40 && practice_->mGameStatus != GameStatus::Enum_Over; ++hints) {
        practice_->OnHintButtonClicked();
        runner_->RunFrames(2);  // the solver answers within a frame, then its playback runs
        ASSERT_TRUE(runner_->RunUntil([&] { return !practice_->mOprLocked; }, 2000));
    }
    ASSERT_EQ(practice_->mGameStatus, GameStatus::Enum_Over);
    ASSERT_TRUE(practice_->mWinPanel->activeSelf());
    // Read from the counter on the board, not computed, so the panel is compared with the number
    // the player saw during play.
    const std::string counted = TextOf("MoveCounter/Text");
    EXPECT_EQ(TextOf("WinPanel/Panel/MoveText"), counted);
    EXPECT_EQ("Moves: " + std::to_string(practice_->mWinInfo.mMoves), counted);
    EXPECT_GT(practice_->mWinInfo.mMoves, 0);
    EXPECT_EQ(TextOf("WinPanel/Panel/LevelText"), "Board size: 3x3") << "practice has no levels";
    EXPECT_EQ(TextOf("WinPanel/Panel/TimeText"),
              "Time: " + GameLogicBase::GetTimeStringFromValue(practice_->mWinInfo.mTimeCost, false));
    EXPECT_GT(practice_->mWinInfo.mTimeCost, 0.0f);
}

// New shuffle keeps the picture and the size and draws a fresh seed: another puzzle code.
TEST_F(PracticeTest, NewShuffleKeepsThePictureAndSizeWithANewCode) {
    // Picture 4 and size 5 differ from what the other tests start with, so a shuffle that fell
    // back to defaults would show in the checks at the end.
    Verotile_UserData::SetPracticeImageSourceAndLevelNumber(true, 4);
    Verotile_UserData::SetPracticeMapSize(5);
    Open();
    const std::string code = TextOf("PuzzleCodeButton/Code");
    // The seed is optional. With -1 for a missing one, two games without a seed compare equal and
    // the inequality below fails, so the test also demands that a seed exists.
    const std::int32_t seed = practice_->mPuzzleSeed.value_or(-1);
    ASSERT_NE(runner_->Find("NewShuffleButton"), nullptr);
    // Goes through a tap at the button's place on the canvas instead of calling the handler, which
    // also proves that the button is visible to input and wired up.
    runner_->Tap(runner_->CenterOnCanvas(*runner_->Find("NewShuffleButton")));
    ASSERT_TRUE(RunUntilReady());
    EXPECT_NE(practice_->mPuzzleSeed.value_or(-1), seed);
    EXPECT_NE(TextOf("PuzzleCodeButton/Code"), code);
    EXPECT_EQ(practice_->mColumnCount, 5);
    EXPECT_EQ(Verotile_UserData::mPracticeLevelNumber, 4);
    EXPECT_TRUE(Verotile_UserData::mPracticeLevelImageIsFromAsset);
}

// The win panel shows the best moves and time of this picture at this size: of the
// solves without hints in any mode, the one just made counted.
TEST_F(PracticeTest, TheWinPanelShowsThisPicturesBestAtThisSize) {
    // The log needs its header line even when it holds no solves, so both cases begin with it.
    const std::string header = std::string(shell::kSolvesHeader) + "\n";
    // In the second case the best moves and the best time come from different rows: 31 moves from
    // the practice solve and 38.9 seconds from the campaign solve. The row with 5 moves in 3.0
    // seconds is better on both counts but used hints, the next has size 4, and the last is of
    // picture 5. What remains gives "31 moves · 00:38.9".
    const struct {
        const char* name;
        std::string solves;
        const char* best;
    } cases[] = {
        {"no earlier solve", header, "No solve without hints yet"},
        {"solves of this picture and others",
         header + "2026-12-01T10:00:00Z,practice,3,picture-4,31,52.4,0,0,0\n"
                  "2026-12-02T10:00:00Z,campaign,3,picture-4,40,38.9,0,0,0\n"
                  "2026-12-03T10:00:00Z,practice,3,picture-4,5,3.0,2,0,1\n"
                  "2026-12-04T10:00:00Z,practice,4,picture-4,12,20.0,0,0,0\n"
                  "2026-12-05T10:00:00Z,practice,3,picture-5,12,20.0,0,0,0\n",
         "31 moves · 00:38.9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew before each visit, because the win at the end of the previous case has
        // added a row of its own to the log.
        WriteDataFile("solves.csv", std::vector<std::uint8_t>(c.solves.begin(), c.solves.end()));
        Verotile_UserData::SetPracticeImageSourceAndLevelNumber(true, 4);
        Open();
        // The game is won by hints, so its own solve must not count either: the first case still
        // reports no solve without hints, and the second keeps the figures of the earlier rows.
        for (int hints = 0; hints < 40 && practice_->mGameStatus != GameStatus::Enum_Over; ++hints) {
            practice_->OnHintButtonClicked();
            runner_->RunFrames(2);
            ASSERT_TRUE(runner_->RunUntil([&] { return !practice_->mOprLocked; }, 2000));
        }
        ASSERT_EQ(practice_->mGameStatus, GameStatus::Enum_Over);
        EXPECT_EQ(TextOf("WinPanel/Panel/BestTitle"), "Your best without hints, this picture at 3x3");
        EXPECT_EQ(TextOf("WinPanel/Panel/BestText"), c.best) << "a hinted solve is no best";
    }
}

// A win must add exactly one row to the solve log, with the mode, size, moves and hints of that
// game and an id that fits where its picture came from.
TEST_F(PracticeTest, AWonGameAppendsOneSolveNamingItsPicture) {
    struct Case {
        const char* name;
        bool imported;
    };
    // The log is not cleared between the two cases, so the second win is expected as the second
    // row and is read from the back.
    for (const Case c : {Case{"a picture of the game", false}, Case{"an imported picture", true}}) {
        SCOPED_TRACE(c.name);
        if (c.imported) {
            // The picture has to be in the gallery before the choice points to it; a chosen import
            // that does not exist is replaced by a picture of the game.
            StoreGalleryPicture(1, 0.5f);
            Verotile_UserData::SetPracticeImageSourceAndLevelNumber(false, 1);
        } else {
            Verotile_UserData::SetPracticeImageSourceAndLevelNumber(true, 4);
        }
        Open();
        for (int hints = 0; hints < 40 && practice_->mGameStatus != GameStatus::Enum_Over; ++hints) {
            practice_->OnHintButtonClicked();
            runner_->RunFrames(2);
            ASSERT_TRUE(runner_->RunUntil([&] { return !practice_->mOprLocked; }, 2000));
        }
        ASSERT_EQ(practice_->mGameStatus, GameStatus::Enum_Over);
        // Further frames after the win, so that a win handled more than once would show as an
        // extra row in the count below.
        runner_->RunFrames(60);

        const std::vector<shell::SolveRecord> solves = shell::ReadSolves()->records;
        ASSERT_EQ(solves.size(), c.imported ? 2u : 1u);
        const shell::SolveRecord& solve = solves.back();
        EXPECT_EQ(solve.mode, shell::SolveMode::Practice);
        EXPECT_EQ(solve.size, 3);
        // An imported picture is named by a hash of its pixels, not by its gallery number, since
        // numbers move up when other pictures are removed. A picture of the game keeps its level
        // number as its name.
        EXPECT_EQ(solve.picture, c.imported ? shell::ImportedPictureId(PictureHash(*practice_->mTextureFromAndroid))
                                            : std::string("picture-4"));
        EXPECT_EQ(solve.moves, practice_->mWinInfo.mMoves);
        // The exact number of hints depends on the shuffle, so the test asks only for more than
        // none. Undo was not used and must be recorded as 0.
        EXPECT_GT(solve.hints, 0);
        EXPECT_EQ(solve.undos, 0);
    }
}

// A stored choice can outlive its file. The screen then has to fall back to level picture 1, play
// it, and write the corrected choice so that the next visit does not meet the missing file again.
TEST_F(PracticeTest, AMissingImportedPictureStartsLevelPictureOneAndStoresIt) {
    // The gallery is empty here, so number 7 has no file behind it.
    Verotile_UserData::SetPracticeImageSourceAndLevelNumber(false, 7);
    Open();
    EXPECT_TRUE(Verotile_UserData::mPracticeLevelImageIsFromAsset);
    EXPECT_EQ(Verotile_UserData::mPracticeLevelNumber, 1);
    // The static fields were checked above; the file is checked separately because a correction
    // made only in memory would be lost on the next start.
    const std::string stored = FileText(UserDataPath());
    EXPECT_NE(stored.find("<practice_level_image_is_from_asset>1<"), std::string::npos);
    EXPECT_NE(stored.find("<practice_level_number>1<"), std::string::npos);
    ASSERT_NE(practice_->mTextureFromAndroid, nullptr);
    // Nine blocks are a full 3x3 board, so the fallback picture was really cut and not just
    // chosen.
    EXPECT_EQ(practice_->mBlockList.size(), 9u);
}

// An import fills the lowest gap in the numbering, keeps the middle square of a picture that is
// not square, and makes a thumbnail beside it.
TEST_F(PracticeTest, ImportTakesTheFirstFreeNumberAndStoresTheCentredSquare) {
    // With 1, 2 and 4 taken the first free number is 3. Counting the pictures and adding one would
    // give 4 and overwrite an existing one.
    for (int k : {1, 2, 4}) StoreGalleryPicture(k, 0.2f);
    Open();
    const std::string picked = DataFile("picked.png");
    // At 300 by 200 the square has a side of 200 and starts (300 - 200) / 2 = 50 columns in. Red
    // grows from left to right, so the colour of a column tells where the cut was made.
    ASSERT_TRUE(engine::SavePng(*Picture(300, 200, 1.0f), picked));
    platform_->DeliverPickedImage(picked);
    // One frame lets the screen take up the delivered picture. The board from Open is already
    // there, and without this frame the wait could be satisfied by it.
    runner_->RunFrames(1);
    ASSERT_TRUE(RunUntilReady());

    EXPECT_TRUE(std::filesystem::exists(picked)) << "the player's file is only read";
    EXPECT_FALSE(Verotile_UserData::mPracticeLevelImageIsFromAsset);
    EXPECT_EQ(Verotile_UserData::mPracticeLevelNumber, 3);
    auto large = engine::LoadImageFile(Large(3));
    ASSERT_TRUE(large) << large.error();
    EXPECT_EQ((*large)->width(), 200);
    EXPECT_EQ((*large)->height(), 200);
    // The square's left column is the picture's column 50.
    EXPECT_NEAR((*large)->GetPixel(0, 0).r, 50.0f / 300.0f, 0.01f);
    // The thumbnail has half the side of this picture, 100 against 200, and is a file of its own.
    auto small = engine::LoadImageFile(Small(3));
    ASSERT_TRUE(small) << small.error();
    EXPECT_EQ((*small)->width(), 100);
    EXPECT_EQ((*small)->height(), 100);
    // The game plays the new picture at once.
    ASSERT_NE(practice_->mTextureFromAndroid, nullptr);
    // Width 200 shows that the stored square is in play, not the original of width 300.
    EXPECT_EQ(practice_->mTextureFromAndroid->width(), 200);
}

// The player's own photo, picked as a file or through a link, is read and copied: after the
// import, and after "Clear my data", it is still there byte for byte. A file the selector
// made for the game alone goes once it is stored.
TEST_F(PracticeTest, ImportCopiesThePlayersFileWhichOutlivesClearMyData) {
    namespace fs = std::filesystem;
    // `link` makes the picked path a symbolic link to the photo; `temporary` registers the picked
    // path with the platform as a copy made for the game, which the import may delete.
    struct Case {
        const char* what;
        int width, height;
        bool link, temporary;
    };
    const Case cases[] = {{"square photo", 64, 64, false, false},
                          {"wide photo", 90, 60, false, false},
                          {"photo through a link", 64, 64, true, false},
                          {"the selector's own copy", 64, 64, false, true}};
    const fs::path player = DataFile("") + "-player";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what an earlier case or an aborted run left behind; create_symlink throws when
        // the link already exists.
        fs::remove_all(player);
        fs::create_directories(player);
        const std::string photo = (player / "photo.png").string();
        ASSERT_TRUE(engine::SavePng(*Picture(c.width, c.height, 0.7f), photo));
        // Taken before the import, as the reference for both later comparisons.
        const std::string bytes = FileText(photo);
        std::string picked = photo;
        if (c.link) {
            picked = (player / "link.png").string();
            fs::create_symlink(photo, picked);
        }
        // The list keeps its value until it is assigned again, so a case placed after the
        // temporary one would start with this path still registered.
        if (c.temporary) platform_->temporaryPicked = {picked};
        Open();
        platform_->DeliverPickedImage(picked);
        runner_->RunFrames(1);
        ASSERT_TRUE(RunUntilReady());
        // The count is 1 in every case because the one before ended by clearing the player's data.
        // The temporary case leaves before that step, so it has to stay last.
        ASSERT_EQ(PracticeController::GetGalleryImageCount(), 1);
        // symlink_status does not follow links. A stored link to the photo would look like a
        // regular file to fs::status, yet would break as soon as the player moved the photo.
        EXPECT_EQ(fs::symlink_status(Large(1)).type(), fs::file_type::regular);
        if (c.temporary) {
            EXPECT_FALSE(fs::exists(photo));
            // The picked file is meant to be gone here, so the comparisons with the original bytes
            // do not apply.
            continue;
        }
        EXPECT_EQ(FileText(photo), bytes);
        ASSERT_TRUE(ClearPlayerData());
        EXPECT_FALSE(fs::exists(DataFile("gallery")));
        EXPECT_EQ(FileText(photo), bytes);
        if (c.link) {
            // read_symlink returns the target as it was written, so equality shows that the link
            // itself survived and was neither replaced by a file nor redirected.
            EXPECT_EQ(fs::read_symlink(picked), photo);
        }
    }
    fs::remove_all(player);
}

// Files the player put in the gallery folders, and a picture whose thumbnail is lost: every
// file stays, every picture is listed (the lost thumbnail made again from its picture), and
// "Clear my data" takes only the game's pictures.
TEST_F(PracticeTest, AGalleryWithStrangersKeepsEveryFileAndListsEveryPicture) {
    namespace fs = std::filesystem;
    // Each picture carries its own mark, so a thumbnail made from the wrong picture would be
    // noticed, not just a missing one.
    const float marks[] = {0.2f, 0.5f, 0.8f};
    for (int k = 1; k <= 3; ++k) StoreGalleryPicture(k, marks[k - 1]);
    // Picture 2 keeps its large file and loses only its thumbnail, which the list has to make
    // again.
    fs::remove(Small(2));
    const fs::path outside = DataFile("") + "-outside";
    fs::create_directories(outside);
    std::ofstream(outside / "diary.txt") << "the player's";
    // Covers four kinds of foreign entry: a file in each of the two folders, a file inside a
    // subfolder, and a link that leads out of the gallery.
    const std::vector<std::string> strangers = {"gallery/large/notes.txt", "gallery/small/letter.doc",
                                                "gallery/large/photos/inside.txt", "gallery/large/diary"};
    std::ofstream(DataFile(strangers[0])) << "notes";
    std::ofstream(DataFile(strangers[1])) << "a document";
    fs::create_directories(DataFile("gallery/large/photos"));
    std::ofstream(DataFile(strangers[2])) << "inside";
    // A clean-up that followed this link would reach the diary outside the gallery, so the diary's
    // text is checked at the end as well as the link.
    fs::create_symlink(outside / "diary.txt", DataFile(strangers[3]));

    Verotile_UserData::SetPracticeImageSourceAndLevelNumber(false, 3);
    Open();
    OpenGalleryList(3);
    // For picture 2 this reads the rebuilt thumbnail, which must show the mark 0.5 again. The
    // tolerance leaves room for rounding when the picture is scaled and stored.
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(MarkOf(Small(k)), marks[k - 1], 0.02f) << k;
    // Checked once after listing and once after clearing, so a failure tells which of the two
    // removed the file. symlink_status looks at the link itself, not at its target.
    for (const std::string& stranger : strangers) EXPECT_TRUE(fs::exists(fs::symlink_status(DataFile(stranger)))) << stranger;

    ASSERT_TRUE(ClearPlayerData());
    for (const std::string& stranger : strangers) EXPECT_TRUE(fs::exists(fs::symlink_status(DataFile(stranger)))) << stranger;
    EXPECT_FALSE(fs::exists(Large(1)));
    EXPECT_FALSE(fs::exists(Small(1)));
    EXPECT_EQ(FileText((outside / "diary.txt").string()), "the player's");
    fs::remove_all(outside);
}

// A full disk is not the picture's fault: the player is told so, and nothing changes.
TEST_F(PracticeTest, AnImportTheDiskCannotHoldSaysSoAndChangesNothing) {
    for (int k = 1; k <= 2; ++k) StoreGalleryPicture(k, 0.5f);
    Verotile_UserData::SetPracticeImageSourceAndLevelNumber(true, 2);
    Open();
    const std::string picked = DataFile("picked.png");
    ASSERT_TRUE(engine::SavePng(*Picture(16, 16, 1.0f), picked));
    const std::string bytes = FileText(picked);
    // Messages from opening the screen would spoil the count of exactly one toast below.
    platform_->toasts.clear();
    // The hook is asked before a file step and fails that step by returning false. That happens
    // only for "create" on a path containing "gallery", so the other writes, such as the user
    // data, still work.
    engine::SetFileStepHook([](std::string_view step, const std::string& path) {
        return step != "create" || path.find("gallery") == std::string::npos;
    });
    // An EXPECT and not an ASSERT: the test has to go on to the next line and remove the hook,
    // which is shared by the whole process and would make later tests fail.
    EXPECT_FALSE(practice_->MoveAndroidFileToLocal(picked));
    engine::SetFileStepHook(nullptr);
    EXPECT_EQ(FileText(picked), bytes);
    // Number 3 would have been the next one after the two stored. Neither its picture nor its
    // thumbnail may be left behind.
    EXPECT_FALSE(std::filesystem::exists(Large(3)));
    EXPECT_FALSE(std::filesystem::exists(Small(3)));
    EXPECT_EQ(PracticeController::GetGalleryImageCount(), 2);
    EXPECT_TRUE(Verotile_UserData::mPracticeLevelImageIsFromAsset);
    ASSERT_EQ(platform_->toasts.size(), 1u);
    // The text has to be the one about storing, as opposed to "picture_unreadable", which would
    // blame a picture that is perfectly good.
    EXPECT_EQ(platform_->toasts[0].text, LanguageManager::GetStringByKey("picture_not_stored"));
}

// The home index of every block, in board order.
std::vector<std::string> BlockNames(const PracticeController& practice) {
    // An empty slot is named "-" so that the list keeps its length and two boards can be compared
    // slot by slot.
    std::vector<std::string> names;
    for (const GameLogicBase::ObjectRef& block : practice.mBlockList) names.push_back(block ? block->name() : "-");
    return names;
}

// A photo whose red grows to the right, as a JPEG file at `path`.
void SavePhoto(const std::string& path, int width, int height, std::size_t keepBytes = SIZE_MAX) {
    // Red follows the column and blue the row, so a pixel tells its place in the photo. With width
    // 1800, column 900 gets 255 * 900 / 1800 = 127. `keepBytes` cuts the encoded file short to
    // imitate a damaged one; its default keeps everything.
    engine::Texture photo(width, height, engine::TextureFormat::RGB24);
    // One pointer runs through the whole buffer, three bytes a pixel, row after row.
    std::uint8_t* pixel = photo.mutableData().data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            *pixel++ = static_cast<std::uint8_t>(255 * x / width);
            *pixel++ = 128;
            *pixel++ = static_cast<std::uint8_t>(255 * y / height);
        }
    }
    std::vector<std::uint8_t> bytes = engine::EncodeJpeg(photo, 95);
    // The minimum matters for the default: resizing to SIZE_MAX would throw, and any other size
    // beyond the file's length would pad it with zeros.
    bytes.resize(std::min(bytes.size(), keepBytes));
    // A failed ASSERT leaves only this helper. The calling test is marked as failed but runs on.
    ASSERT_TRUE(engine::WriteFileAtomically(path, bytes));
}

// A large photo comes in over many frames between which the game goes on: the board and
// its picture stay, the panel counts the share done in the import buttons' place, and the
// new picture is played once it is stored as a compact JPEG square of the stored side.
TEST_F(PracticeTest, AnImportRunsBesideTheFramesAndStoresACompactSquare) {
    Open();
    // In slices the work is done inside the frames, so progress can be followed frame by frame and
    // does not depend on how fast a worker thread is.
    practice_->SetImportInSlices(true);
    const std::string picked = DataFile("photo.jpg");
    // The middle square has a side of 1600 and begins (1800 - 1600) / 2 = 100 columns in.
    SavePhoto(picked, 1800, 1600);
    // The texture pointer serves as the signal: it changes at the moment the new picture comes
    // into play.
    const auto before = practice_->mTextureFromAndroid;
    const std::vector<std::string> board = BlockNames(*practice_);
    platform_->DeliverPickedImage(picked);
    std::vector<int> shares;
    for (int frame = 0; frame < 1000 && practice_->mTextureFromAndroid == before; ++frame) {
        runner_->RunFrames(1);
        // The picture can arrive within the frame just run. Board and buttons have then changed as
        // well, and the checks below, which describe a running import, would fail.
        if (practice_->mTextureFromAndroid != before) break;
        ASSERT_EQ(BlockNames(*practice_), board) << frame;
        ASSERT_TRUE(practice_->mImportProgressText->activeSelf()) << frame;
        EXPECT_FALSE(practice_->mGalleryButton->activeSelf()) << frame;
        EXPECT_FALSE(practice_->mCameraButton->activeSelf()) << frame;
        const std::string text = practice_->mImportProgressText->GetComponent<engine::Text>()->text;
        // The wording around the number depends on the language, so the number is found by its
        // first digit; stoi then stops at whatever follows it.
        const std::size_t digits = text.find_first_of("0123456789");
        ASSERT_NE(digits, std::string::npos) << text;
        shares.push_back(std::stoi(text.substr(digits)));
    }
    ASSERT_NE(practice_->mTextureFromAndroid, before);
    EXPECT_GE(shares.size(), 3u) << "over several frames";
    // The share may stand still between two frames but must not fall, and over the whole import it
    // has to rise.
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_LT(shares.front(), shares.back());
    EXPECT_FALSE(practice_->mImportProgressText->activeSelf());
    EXPECT_TRUE(practice_->mGalleryButton->activeSelf());
    EXPECT_TRUE(practice_->mCameraButton->activeSelf());
    ASSERT_TRUE(RunUntilReady());

    const std::string stored = FileText(Large(1));
    ASSERT_GE(stored.size(), 2u);
    // FF D8 is the marker every JPEG file starts with, so the format is judged by content and not
    // by the file's name.
    EXPECT_EQ(stored.substr(0, 2), "\xFF\xD8") << "JPEG";
    EXPECT_LE(stored.size(), 2u * 1024u * 1024u);
    auto large = engine::LoadImageFile(Large(1));
    ASSERT_TRUE(large) << large.error();
    EXPECT_EQ((*large)->width(), gallery::kStoredSide);
    EXPECT_EQ((*large)->height(), gallery::kStoredSide);
    // The centred square runs from the photo's column 100 to its column 1700.
    EXPECT_NEAR((*large)->GetPixel(0, 700).r, 100.0f / 1800.0f, 0.02f);
    // The expected values are 100 / 1800 = 0.056 at the left edge and 1700 / 1800 = 0.944 at the
    // right. The wider tolerance allows for scaling and for the losses of JPEG.
    EXPECT_NEAR((*large)->GetPixel(gallery::kStoredSide - 1, 700).r, 1700.0f / 1800.0f, 0.02f);
    EXPECT_EQ(practice_->mTextureFromAndroid->width(), gallery::kStoredSide);
    EXPECT_EQ(PracticeController::GetGalleryImageCount(), 1);
}

// A photo whose data stops halfway reads as a picture until its rows run out, beside the
// frames on a worker or in slices: the player is told, and nothing is stored or changed.
TEST_F(PracticeTest, ADecodeThatFailsBesideTheFramesTellsThePlayer) {
    // Both ways of running the import have to end in the same state, so the same checks are
    // applied to each.
    for (const bool slices : {false, true}) {
        SCOPED_TRACE(slices ? "in slices" : "on a worker");
        // The checks below look for number 1, the first free number only when the gallery is
        // empty.
        std::filesystem::remove_all(DataFile("gallery"));
        Open();
        practice_->SetImportInSlices(slices);
        const std::string picked = DataFile("cut.jpg");
        // 6000 bytes keep the header, so the file is recognised as a picture and the failure comes
        // later, while the rows are being decoded.
        SavePhoto(picked, 600, 400, 6000);
        const auto before = practice_->mTextureFromAndroid;
        const std::vector<std::string> board = BlockNames(*practice_);
        platform_->toasts.clear();
        platform_->DeliverPickedImage(picked);
        ASSERT_TRUE(runner_->RunUntil([&] { return !platform_->toasts.empty(); }, 200));
        EXPECT_EQ(platform_->toasts[0].text, LanguageManager::GetStringByKey("picture_unreadable"));
        // A few more frames after the first toast, in which a second message or a late change of
        // the picture would come to light.
        runner_->RunFrames(5);
        EXPECT_EQ(platform_->toasts.size(), 1u);
        EXPECT_EQ(practice_->mTextureFromAndroid, before);
        EXPECT_EQ(BlockNames(*practice_), board);
        EXPECT_FALSE(std::filesystem::exists(Large(1)));
        EXPECT_FALSE(std::filesystem::exists(Small(1)));
        EXPECT_TRUE(std::filesystem::exists(picked));
        // The progress text and the import buttons share one place, so a failed import has to swap
        // them back, or the player could not try again.
        EXPECT_FALSE(practice_->mImportProgressText->activeSelf());
        EXPECT_TRUE(practice_->mGalleryButton->activeSelf());
    }
}

TEST_F(PracticeTest, RefusedImportsStoreNothingAndTellThePlayer) {
    struct Case {
        const char* what;
        int stored;         // gallery pictures already there
        const char* bytes;  // of the picked file; empty: a real picture of that size
        int width, height;
        const char* toast;
    };
    // A full gallery is refused whatever the picture is like. The middle square of a 1 by 64
    // picture is one pixel wide, and an 8 by 8 picture has fewer columns than a 9x9 board, so
    // neither can give each block pixels of its own.
    const Case cases[] = {{"full gallery", GameConstValue::GalleryImageCountMax, "", 16, 16, "gallery_full"},
                          {"no picture", 2, "not a picture", 0, 0, "picture_unreadable"},
                          {"a sliver too narrow to cut", 2, "", 1, 64, "picture_unreadable"},
                          {"smaller than the largest board", 2, "", 8, 8, "picture_unreadable"}};
    for (const Case& c : cases) {
        std::filesystem::remove_all(DataFile("gallery"));
        // Pictures with a side of 4 are enough here and keep filling the gallery up to its limit
        // quick.
        for (int k = 1; k <= c.stored; ++k) StoreGalleryPicture(k, 0.5f, 4);
        Verotile_UserData::SetPracticeImageSourceAndLevelNumber(true, 2);
        Open();
        const std::string picked = DataFile("picked.png");
        // Tests the first character: an empty text means that a real picture of the given size is
        // written instead.
        if (*c.bytes != '\0') {
            ASSERT_TRUE(engine::WriteFileAtomically(picked, std::string_view(c.bytes)));
        } else {
            ASSERT_TRUE(engine::SavePng(*Picture(c.width, c.height, 1.0f), picked));
        }
        platform_->toasts.clear();
        // Called directly first, to see the refusal as a return value. The same file is delivered
        // through the platform further down, the way it arrives during play.
        EXPECT_FALSE(practice_->MoveAndroidFileToLocal(picked)) << c.what;
        EXPECT_TRUE(std::filesystem::exists(picked)) << c.what;
        EXPECT_FALSE(std::filesystem::exists(Large(c.stored + 1))) << c.what;
        EXPECT_EQ(PracticeController::GetGalleryImageCount(), c.stored) << c.what;
        EXPECT_TRUE(Verotile_UserData::mPracticeLevelImageIsFromAsset) << c.what;
        EXPECT_EQ(Verotile_UserData::mPracticeLevelNumber, 2) << c.what;
        ASSERT_EQ(platform_->toasts.size(), 1u) << c.what;
        EXPECT_EQ(platform_->toasts[0].text, LanguageManager::GetStringByKey(c.toast)) << c.what;

        // Picked while a game is under way, it leaves that game as it was.
        ASSERT_TRUE(practice_->Move(0, core::BlockMoveDirection::Enum_Horizontal, 1, MoveOprerationType::Enum_AddMove, true));
        runner_->RunFrames(20);
        // The state is recorded instead of assumed; only the comparison before and after the
        // delivery counts.
        const GameStatus status = practice_->mGameStatus;
        const std::vector<std::string> board = BlockNames(*practice_);
        const std::size_t moves = practice_->mLevelData.mUserMoveList.size();
        const auto picture = practice_->mTextureFromAndroid;
        platform_->DeliverPickedImage(picked);
        // Long enough for a delivery to be handled and for a restart to alter the board, had one
        // been started.
        runner_->RunFrames(30);
        EXPECT_EQ(practice_->mGameStatus, status) << c.what;
        EXPECT_EQ(BlockNames(*practice_), board) << c.what;
        EXPECT_EQ(practice_->mLevelData.mUserMoveList.size(), moves) << c.what;
        EXPECT_EQ(practice_->mTextureFromAndroid, picture) << c.what;
    }
}

// However a picture reaches the board, it is cut into every block or, when it cannot be
// cut at all, gives a board that is never won.
TEST_F(PracticeTest, APictureTooSmallOrUnreadableNeverGivesAWonBoard) {
    // `blocks` is the expected number on a 9x9 board: 81 when the picture can be cut, 0 when its
    // pixels cannot be read.
    struct Case {
        const char* what;
        int width, height;
        bool readable;
        std::size_t blocks;
    };
    const Case cases[] = {{"a sliver", 1, 64, true, 81}, {"a few pixels", 4, 4, true, 81},
                          {"a picture that cannot be read", 64, 64, false, 0}};
    Open();
    // The size is set without the buttons; ReStart below builds the board from it together with
    // the texture put in place by hand.
    practice_->mMapSize = 9;
    for (const Case& c : cases) {
        auto picture = Picture(c.width, c.height, 0.5f);
        // An unreadable texture still has a width and a height, so its size gives no hint that
        // cutting will fail.
        picture->SetReadable(c.readable);
        practice_->mTextureFromAndroid = picture;
        practice_->ReStart();
        ASSERT_TRUE(RunUntilReady()) << c.what;
        // Gives a win test the chance to run. A board without blocks has none out of place, so a
        // test that merely looked for misplaced blocks would take it for solved.
        runner_->RunFrames(2);
        EXPECT_EQ(practice_->mBlockList.size(), c.blocks) << c.what;
        EXPECT_EQ(practice_->mGameStatus, GameStatus::Enum_Ready) << c.what;
        EXPECT_FALSE(practice_->mWinPanel->activeSelf()) << c.what;
        if (c.blocks == 0) continue;
        // Every block shows a square of its own.
        const int b = play::BlockPixelSize(*practice_->mImageTextureWithoutABC123, 9);
        // Four pixels over nine columns are less than one pixel a block. The size is therefore
        // measured on the texture the screen made for the board, not on the picture handed in.
        EXPECT_GE(b, play::kMinBlockPixels) << c.what;
        for (const GameLogicBase::ObjectRef& block : practice_->mBlockList) {
            const auto& sprite = block->GetComponent<engine::Image>()->sprite;
            ASSERT_NE(sprite, nullptr) << c.what;
            EXPECT_EQ(sprite->rect().width, static_cast<float>(b)) << c.what;
        }
    }
}

// While the player's list is being built its note says so; only a list that is done and
// empty says there are no pictures.
TEST_F(PracticeTest, ThePlayersListSaysItIsLoadingUntilItIsBuilt) {
    // With no pictures the note must change from "loading" to "no pictures"; with six it must
    // vanish without ever claiming that there are none.
    for (const int pictures : {0, 6}) {
        std::filesystem::remove_all(DataFile("gallery"));
        for (int k = 1; k <= pictures; ++k) StoreGalleryPicture(k, 0.5f, 16);
        Open();
        // Gives the text as the player sees it: an empty string stands for a note that is missing,
        // switched off, or inside a hidden parent.
        const auto note = [&] {
            engine::GameObject* object = practice_->mNoPicturesText.get();
            return object != nullptr && object->activeInHierarchy()
                       ? object->GetComponentInChildren<engine::Text>(true)->text
                       : std::string();
        };
        const std::string loading = LanguageManager::GetStringByKey("loading");
        practice_->OnAssetButtonClicked();
        practice_->mGalleryToggle->GetComponent<engine::Toggle>()->SetIsOn(true);
        runner_->RunFrames(1);
        // One frame after switching to the player's list, even the empty gallery must still say
        // that it is loading.
        EXPECT_EQ(note(), loading) << pictures;
        for (int frame = 0; frame < 400; ++frame) {
            const std::string shown = note();
            // The end is recognised differently in the two cases: with no pictures by the note
            // changing, with six by the icons being complete. Until then a visible note may only
            // say "loading".
            if (pictures == 0 ? shown != loading : GalleryIcons().size() == static_cast<std::size_t>(pictures)) break;
            if (!shown.empty()) {
                ASSERT_EQ(shown, loading) << pictures << " pictures, frame " << frame;
            }
            runner_->RunFrames(1);
        }
        runner_->RunFrames(2);
        EXPECT_EQ(note(), pictures == 0 ? LanguageManager::GetStringByKey("no_pictures") : "") << pictures;
    }
}

// Follows a removal from the long press to the renumbered files. Icons are counted from 0 and
// pictures from 1, so icon 3 belongs to picture 4.
TEST_F(PracticeTest, RemovingClosesTheGapsInOrderAndListsWhatIsLeft) {
    const float marks[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
    for (int k = 1; k <= 5; ++k) StoreGalleryPicture(k, marks[k - 1]);
    // The choice is the last picture, so removing two before it has to move the stored number as
    // well.
    Verotile_UserData::SetPracticeImageSourceAndLevelNumber(false, 5);
    Open();
    OpenGalleryList(5);
    EXPECT_FALSE(practice_->mSelectAllButton->GetComponent<engine::Button>()->interactable);

    Press(3, 40);  // a long press opens edit mode without choosing the picture
    ASSERT_TRUE(EditToggle().isOn());
    EXPECT_TRUE(practice_->mChoosePanel->activeSelf());
    EXPECT_TRUE(Icon(0).mSelectPanel->activeSelf());
    // Still 5, although the long press was on picture 4: the press must not also count as choosing
    // it.
    EXPECT_EQ(Verotile_UserData::mPracticeLevelNumber, 5);

    Press(2, 1);  // a tap in edit mode selects
    Select(1, true);
    // Icons 1 and 2 are selected, one by a tap and one through the helper. The picture that was
    // pressed long is not among them.
    EXPECT_EQ(Selection(), (std::vector<bool>{false, true, true, false, false}));
    practice_->OnRemoveSelectedLevelsButtonClicked();
    ASSERT_TRUE(practice_->mRemovePanel->activeSelf());
    EXPECT_EQ(TextOf("RemovePanel/Panel/SelectedText"), "Pictures 2 and 3");

    practice_->OnRemoveSelectedImagesConfirmed();
    // The removal takes several frames; the end of edit mode marks that it is done and the list is
    // up to date.
    ASSERT_TRUE(runner_->RunUntil([&] { return !EditToggle().isOn(); }, 400));
    EXPECT_FALSE(practice_->mRemovePanel->activeSelf());
    EXPECT_EQ(GalleryIcons().size(), 3u);
    EXPECT_EQ(PracticeController::GetGalleryImageCount(), 3);
    EXPECT_FALSE(std::filesystem::exists(Large(4)));
    // After 2 and 3 are gone, picture 1 stays, 4 becomes 2 and 5 becomes 3. The marks 0.1, 0.7 and
    // 0.9 show that the order was kept and that thumbnails moved with their pictures.
    const float left[] = {0.1f, 0.7f, 0.9f};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(MarkOf(Large(k)), left[k - 1], 0.01f) << k;
        EXPECT_NEAR(MarkOf(Small(k)), left[k - 1], 0.01f) << k;
        EXPECT_EQ(GalleryIcons()[static_cast<std::size_t>(k - 1)]->name(), std::to_string(k));
    }
    // The stored choice follows its picture to its new number.
    EXPECT_EQ(Verotile_UserData::mPracticeLevelNumber, 3);
}

// By the numbers the icons show, and never longer than a line.
TEST_F(PracticeTest, TheRemoveDialogNamesTheSelectedPictures) {
    for (int k = 1; k <= 7; ++k) StoreGalleryPicture(k, 0.5f);
    Open();
    OpenGalleryList(7);
    EditToggle().SetIsOn(true);
    // Up to five pictures are named one by one; from six on only their number is given, which
    // keeps the line short.
    const struct {
        std::vector<int> selected;
        const char* text;
    } cases[] = {
        {{4}, "Picture 4"},
        {{1, 7}, "Pictures 1 and 7"},
        {{2, 3, 5, 6, 7}, "Pictures 2, 3, 5, 6 and 7"},
        {{1, 2, 3, 4, 5, 6}, "6 pictures"},
        {{1, 2, 3, 4, 5, 6, 7}, "7 pictures"},
    };
    for (const auto& c : cases) {
        // Sets every icon, on or off, so that no selection from the previous case can slip into
        // this one.
        for (int k = 1; k <= 7; ++k)
            Select(static_cast<std::size_t>(k - 1), std::find(c.selected.begin(), c.selected.end(), k) != c.selected.end());
        practice_->OnRemoveSelectedLevelsButtonClicked();
        EXPECT_EQ(TextOf("RemovePanel/Panel/SelectedText"), c.text);
        practice_->ShowRemovePanel(false);
    }
}

// Select all has two effects: if anything is unselected it selects everything, and if everything
// is selected it clears. Outside edit mode it does nothing, and leaving edit mode forgets the
// selection.
TEST_F(PracticeTest, SelectAllSelectsUnlessAllAreSelectedAndLeavingEditModeClears) {
    for (int k = 1; k <= 3; ++k) StoreGalleryPicture(k, 0.5f);
    Open();
    OpenGalleryList(3);
    practice_->OnSelectAllButtonClicked();  // not in edit mode: nothing
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false, false}));

    EditToggle().SetIsOn(true);
    // Starts from a partial selection, which has to be completed and not inverted.
    Select(0, true);
    practice_->OnSelectAllButtonClicked();
    EXPECT_EQ(Selection(), (std::vector<bool>{true, true, true}));
    practice_->OnSelectAllButtonClicked();
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false, false}));

    Select(0, true);
    Select(2, true);
    practice_->OnRemoveSelectedLevelsButtonClicked();
    EXPECT_EQ(TextOf("RemovePanel/Panel/SelectedText"), "Pictures 1 and 3");
    practice_->ShowRemovePanel(false);

    // Leaving edit mode must also hide the marks on the icons and disable removal, or a later
    // press could act on a selection that is no longer visible.
    EditToggle().SetIsOn(false);
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(Icon(0).mSelectPanel->activeSelf());
    EXPECT_FALSE(practice_->mRemoveButton->GetComponent<engine::Button>()->interactable);
    // Back to the game's pictures: edit mode is not offered there.
    practice_->mGalleryToggle->GetComponent<engine::Toggle>()->SetIsOn(false);
    EXPECT_FALSE(EditToggle().interactable);
    EXPECT_TRUE(practice_->mScrollView_0->activeSelf());
    EXPECT_FALSE(practice_->mScrollView_1->activeSelf());
}

TEST_F(PracticeTest, WithNoImportedPictureThereIsNothingToEdit) {
    Open();
    OpenGalleryList(0);
    EXPECT_TRUE(practice_->mNoPicturesText->activeSelf());
    // Edit mode is switched on directly, so what is tested is that removal without a selection
    // opens no dialog.
    EditToggle().SetIsOn(true);
    practice_->OnRemoveSelectedLevelsButtonClicked();
    EXPECT_FALSE(practice_->mRemovePanel->activeSelf());
}

TEST_F(PracticeTest, ChoosingPicturesFromBothLists) {
    // A side of 48 makes this picture recognisable later by the width of the texture in play.
    StoreGalleryPicture(1, 0.5f, 48);
    Open();
    practice_->OnAssetButtonClicked();
    // The icons are built over several frames, so the test waits for the full list before it taps
    // one.
    ASSERT_TRUE(runner_->RunUntil(
        [&] { return PracticeController::LevelIcons(practice_->mContent_0).size() == static_cast<std::size_t>(Game::mLevelCount); },
        400));
    // Icon 1 is the second in the list, hence level picture 2 below.
    runner_->Tap(runner_->CenterOnCanvas(*PracticeController::LevelIcons(practice_->mContent_0).at(1)));
    ASSERT_TRUE(RunUntilReady());
    EXPECT_FALSE(practice_->mChoosePanel->activeSelf());
    EXPECT_TRUE(Verotile_UserData::mPracticeLevelImageIsFromAsset);
    EXPECT_EQ(Verotile_UserData::mPracticeLevelNumber, 2);

    OpenGalleryList(1);
    Press(0, 1);
    ASSERT_TRUE(RunUntilReady());
    EXPECT_FALSE(Verotile_UserData::mPracticeLevelImageIsFromAsset);
    EXPECT_EQ(Verotile_UserData::mPracticeLevelNumber, 1);
    EXPECT_EQ(practice_->mTextureFromAndroid->width(), 48);
}

TEST_F(PracticeTest, BackKeyClosesThePanelsOneByOneThenGoesHome) {
    StoreGalleryPicture(1, 0.5f);
    Open();
    OpenGalleryList(1);
    EditToggle().SetIsOn(true);
    Select(0, true);
    practice_->OnRemoveSelectedLevelsButtonClicked();
    ASSERT_TRUE(practice_->mRemovePanel->activeSelf());
    // Each press closes just the topmost panel: the dialog first, then the picture list. Only with
    // both closed does the key leave the screen.
    runner_->PressKey(engine::Key::Escape);
    EXPECT_FALSE(practice_->mRemovePanel->activeSelf());
    EXPECT_TRUE(practice_->mChoosePanel->activeSelf());
    runner_->PressKey(engine::Key::Escape);
    EXPECT_FALSE(practice_->mChoosePanel->activeSelf());
    EXPECT_EQ(world_->sceneName(), GameConstValue::SceneNamePractice);
    runner_->PressKey(engine::Key::Escape);
    // The change of scene is looked at after one more frame, unlike the panels, which close within
    // the key press.
    runner_->RunFrames(1);
    EXPECT_EQ(world_->sceneName(), GameConstValue::SceneNameHome);
}

TEST_F(PracticeTest, HintStrategyIsChosenByNameForTheVisit) {
    Open();
    EXPECT_EQ(TextOf("HintModeButton/Text"), "Smart");
    // The order in which the button steps through the strategies, from the default back round to
    // it.
    const std::pair<HintMode, const char*> order[] = {
        {HintMode::Enum_Precisely, "Precise"}, {HintMode::Enum_QuiklyColByCol, "Column by column"},
        {HintMode::Enum_Fewest, "Fewest moves"}, {HintMode::Enum_Smart, "Smart"}};
    for (const auto& [mode, name] : order) {
        runner_->Tap(runner_->CenterOnCanvas(*runner_->Find("HintModeButton")));
        EXPECT_EQ(practice_->mHintMode, mode);
        EXPECT_EQ(TextOf("HintModeButton/Text"), name);
    }
    // The loop ended on Smart, so this one tap selects the precise strategy again.
    runner_->Tap(runner_->CenterOnCanvas(*runner_->Find("HintModeButton")));
    runner_->Tap(runner_->CenterOnCanvas(*runner_->Find("HintButton")));
    EXPECT_TRUE(practice_->mOprLocked);  // the precise solver's answer plays
    Open();
    // Precise was chosen in the visit before, so finding Smart shows that the choice is not
    // stored.
    EXPECT_EQ(practice_->mHintMode, HintMode::Enum_Smart);
}

// Each hint plays one to N moves of one plan; together they restore the board in no more
// moves than the smart strategy's, and only the first hint searches. The same with the
// search on a worker and in slices between frames.
TEST_F(PracticeTest, FewestMovesHintsRestoreA4x4) {
    for (const bool slices : {false, true}) {
        SCOPED_TRACE(slices ? "in slices" : "on a worker");
        Open();
        // Going from 3 with the size button yields a 4x4 board and starts the new game in the same
        // step.
        practice_->mMapSize = 3;
        practice_->AddMapSize();
        ASSERT_TRUE(RunUntilReady());
        ASSERT_EQ(practice_->mColumnCount, 4);
        practice_->mHintMode = HintMode::Enum_Fewest;
        practice_->Hints().SetInSlices(slices);
        const auto board = core::Board::FromList(practice_->HomeIndices());
        ASSERT_TRUE(board);
        // Solved from the same starting board before any hint changes it, this gives the upper
        // limit for the moves played.
        const auto smart = solver::SmartMoves(*board);
        ASSERT_TRUE(smart);
        for (int hints = 0; hints < 40 && practice_->mGameStatus != GameStatus::Enum_Over; ++hints) {
            const int before = practice_->PlayerMoveCount();
            practice_->OnHintButtonClicked();
            runner_->RunFrames(2);
            // Both conditions are needed: while the search is running the board is not locked, so
            // waiting for the lock alone could end before the answer is played.
            ASSERT_TRUE(runner_->RunUntil([&] { return !practice_->mOprLocked && !practice_->Hints().IsThinking(); }, 2000));
            if (practice_->mGameStatus == GameStatus::Enum_Over) break;
            const int played = practice_->PlayerMoveCount() - before;
            EXPECT_GE(played, 1);
            // 4 is the N of this board, the most moves that a single hint may play.
            EXPECT_LE(played, 4);
        }
        ASSERT_EQ(practice_->mGameStatus, GameStatus::Enum_Over);
        EXPECT_LE(practice_->mWinInfo.mMoves, static_cast<int>(smart->size()));
    }
}

// The hints know the moves that made the board, shuffle and player's alike: from 6x6 up,
// where the search alone takes more than the shuffle's N² moves, they restore the board
// in no more moves than taking those back.
TEST_F(PracticeTest, FewestMovesHintsTakeNoMoreThanTheMovesThatMadeTheBoard) {
    Open();
    practice_->mMapSize = 5;
    practice_->AddMapSize();
    ASSERT_TRUE(RunUntilReady());
    ASSERT_EQ(practice_->mColumnCount, 6);
    practice_->mHintMode = HintMode::Enum_Fewest;
    // A move by the player after the shuffle. The hints have to take it into account along with
    // the shuffle, or the way back would start from the wrong board.
    ASSERT_TRUE(practice_->Move(7, core::BlockMoveDirection::Enum_Verticle, 2, MoveOprerationType::Enum_AddMove, true));
    for (int hints = 0; hints < 60 && practice_->mGameStatus != GameStatus::Enum_Over; ++hints) {
        practice_->OnHintButtonClicked();
        runner_->RunFrames(2);
        ASSERT_TRUE(runner_->RunUntil([&] { return !practice_->mOprLocked && !practice_->Hints().IsThinking(); }, 2000));
    }
    ASSERT_EQ(practice_->mGameStatus, GameStatus::Enum_Over);
    // The player's own move counts 1. Taking everything back costs 36 moves for the shuffle and 1
    // for that move, so at most 38 in all.
    EXPECT_LE(practice_->mWinInfo.mMoves, 1 + 6 * 6 + 1);
}

// Chosen, the fewest-moves strategy plans for the board shown while the player thinks, in
// slices here so that a search at the press would take frames: the press then plays its
// first move in the same frame. A move of the player's own plans again.
TEST_F(PracticeTest, AFewestMovesPlanIsMadeAheadSoThePressPlaysAtOnce) {
    Open();
    practice_->mMapSize = 4;
    practice_->AddMapSize();
    ASSERT_TRUE(RunUntilReady());
    ASSERT_EQ(practice_->mColumnCount, 5);
    practice_->Hints().SetInSlices(true);
    // Switches by tapping, as the player would, because planning ahead has to begin with the
    // choice itself.
    while (practice_->mHintMode != HintMode::Enum_Fewest)
        runner_->Tap(runner_->CenterOnCanvas(*runner_->Find("HintModeButton")));
    // The first round uses the plan for the shuffled board, the second the plan made anew after
    // the player's move.
    for (int move = 0; move < 2; ++move) {
        SCOPED_TRACE(move);
        ASSERT_TRUE(runner_->RunUntil([&] { return practice_->Hints().HasPlanFor(practice_->mBoard); }, 5000));
        const int n = practice_->mColumnCount;
        // mBlockList is in board order, so these are the positions slot by slot just before the
        // press.
        std::vector<engine::Vector2> before;
        for (const auto& block : practice_->mBlockList) before.push_back(block->rect().anchoredPosition);
        practice_->OnHintButtonClicked();
        // No frame is run between the press and this check, so a search begun only now could not
        // have locked the board yet.
        EXPECT_TRUE(practice_->mOprLocked);
        int moved = 0;
        for (int p = 0; p < n * n; ++p)
            moved += practice_->mBlockList[static_cast<std::size_t>(p)]->rect().anchoredPosition != before[static_cast<std::size_t>(p)];
        // A move shifts one line of five blocks. Four changed positions are enough, which allows
        // for one block of the line not showing a change yet.
        EXPECT_GE(moved, n - 1);
        ASSERT_TRUE(runner_->RunUntil([&] { return !practice_->mOprLocked; }, 2000));
        // If the hint happened to finish the board there is no game left in which the player could
        // move.
        if (practice_->mGameStatus == GameStatus::Enum_Over) break;
        ASSERT_TRUE(practice_->PlayLineMove(0, core::BlockMoveDirection::Enum_Horizontal, 1));
        // A plan belongs to one exact board, so the move makes it void at once. The next round
        // waits for its replacement.
        EXPECT_FALSE(practice_->Hints().HasPlanFor(practice_->mBoard));
        runner_->RunFrames(20);
    }
}

// Polled as a window polls it, or in slices, the search leaves the frames running: the
// caption shows dots meanwhile, and a second press stops it with nothing played and the
// caption back.
TEST_F(PracticeTest, FewestMovesSearchShowsDotsAndASecondPressCancelsIt) {
    for (const bool slices : {false, true}) {
        SCOPED_TRACE(slices ? "in slices" : "on a worker");
        Open();
        // One step up from 8 gives 9x9, the largest board, where the search is still at work after
        // two frames and can be stopped.
        practice_->mMapSize = 8;
        practice_->AddMapSize();
        ASSERT_TRUE(RunUntilReady());
        practice_->mHintMode = HintMode::Enum_Fewest;
        practice_->Hints().SetInSlices(slices);
        // Set after the board is ready and ended with each round of the loop, so the concurrent
        // mode covers just the search and its cancelling.
        const engine::AsyncModeScope window(engine::AsyncMode::Concurrent);
        const std::string caption = TextOf("HintText");
        practice_->OnHintButtonClicked();
        runner_->RunFrames(2);
        ASSERT_TRUE(practice_->Hints().IsThinking());
        // Finding no character other than a dot means that the caption shows progress only,
        // however many dots this frame has.
        EXPECT_EQ(TextOf("HintText").find_first_not_of('.'), std::string::npos) << TextOf("HintText");
        practice_->OnHintButtonClicked();
        // The search counts as stopped from the press on, while the caption may need a little
        // longer to return, which the wait below allows for.
        EXPECT_FALSE(practice_->Hints().IsThinking());
        // The worker notices within microseconds, a slice within a thousand nodes.
        EXPECT_TRUE(runner_->RunUntil([&] { return TextOf("HintText") == caption; }, slices ? 2 : 100'000))
            << TextOf("HintText");
        EXPECT_FALSE(practice_->mOprLocked);
        // A cancelled search must not play what it had found so far.
        EXPECT_EQ(practice_->PlayerMoveCount(), 0);
    }
}

TEST_F(PracticeTest, SelfTestButtonOnlyInDevelopmentBuilds) {
    Open();
    EXPECT_FALSE(practice_->mTestButton->activeSelf());
    platform_->developmentBuild = true;
    // The flag is read when the screen opens, so the button appears only after a second visit.
    Open();
    EXPECT_TRUE(practice_->mTestButton->activeSelf());
}

TEST_F(PracticeTest, SelfTestResumesAfterTheStoredSeed) {
    struct Case {
        std::optional<int> stored;
        int first;
    };
    // The stored number is the last seed finished. Below 5 the run starts over at 1, from 5 on it
    // continues with the next: 4 gives 1, 5 gives 6, 700 gives 701.
    const Case cases[] = {{std::nullopt, 1}, {4, 1}, {5, 6}, {700, 701}};
    platform_->developmentBuild = true;
    for (const Case& c : cases) {
        // Removes the number left by the previous case; the first case in particular needs it to
        // be absent.
        std::filesystem::remove_all(DataFile("seed"));
        if (c.stored) WriteCurSeed(3, *c.stored);
        Open();
        practice_->TestHintBug();
        ASSERT_TRUE(RunUntilReady());
        EXPECT_TRUE(practice_->mIsTesting);
        EXPECT_EQ(practice_->mSeed, c.first);
        EXPECT_EQ(TextOf("TestButton/Label"), std::to_string(c.first));
        // Starting seed s stores s - 1, so a run broken off here would take up the same seed
        // again. For a stored 4 the run begins at 1 and the file is set back to 0.
        EXPECT_EQ(ReadCurSeed(3), c.first - 1);
        practice_->TestHintBug();  // a second press stops it
        EXPECT_FALSE(practice_->mIsTesting);
    }
}

TEST(SelfTestStep, AWholeBoardGoesOnHintsHaveFiveNSquaredMovesThenTheSeedFails) {
    struct Case {
        bool whole;
        int moves;
        int n;
        SelfTestStep step;
    };
    // The limit is 5 * N * N and still allowed itself: 45 moves go on at 3x3 and 46 fail, 80 go on
    // at 4x4 and 81 fail. A whole board wins over any count, even 200, and a negative count simply
    // asks for a hint.
    const Case cases[] = {
        {true, 0, 3, SelfTestStep::NextSeed},  {true, 200, 3, SelfTestStep::NextSeed},
        {false, -2, 3, SelfTestStep::Hint},    {false, 45, 3, SelfTestStep::Hint},
        {false, 46, 3, SelfTestStep::FailSeed}, {false, 80, 4, SelfTestStep::Hint},
        {false, 81, 4, SelfTestStep::FailSeed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextSelfTestStep(c.whole, c.moves, c.n), c.step) << c.whole << " " << c.moves << " " << c.n;
    }
}

// A self-test game asks for hints; one whose hints have made too many moves records its
// seed once, with a developer toast, and starts again.
TEST_F(PracticeTest, SelfTestHintsThenRecordsAFailedSeedOnce) {
    platform_->developmentBuild = true;
    Open();
    practice_->TestHintBug();
    ASSERT_TRUE(RunUntilReady());
    EXPECT_TRUE(practice_->IsInvoking("Hint"));
    // Stops the scheduled hint, so that from here on the board changes only through the moves made
    // below.
    practice_->CancelInvoke();
    ASSERT_EQ(practice_->mColumnCount, 3);
    const int seed = practice_->mSeed;
    // The name carries the board size and the seed, which is all the record holds; the file itself
    // is empty.
    const std::string seedFile = DataFile("seed/3_" + std::to_string(seed));
    // The second round fails the same seed again, since the game restarts with it. The record and
    // the toast must not be repeated.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // 46 silent moves are one above the limit of 45 for 3x3. They alternate between rows and
        // columns so that they do not simply cancel out.
        for (int i = 0; i < 46; ++i)
            practice_->Move(i % 9, i % 2 ? core::BlockMoveDirection::Enum_Verticle : core::BlockMoveDirection::Enum_Horizontal,
                            1, MoveOprerationType::Enum_AddMove, true);
        // A board that happened to be whole would pass on to the next seed and the failure would
        // not be tested.
        ASSERT_FALSE(practice_->mBoard.IsWhole());
        ASSERT_TRUE(practice_->PlayLineMove(4, core::BlockMoveDirection::Enum_Verticle, 1));
        // The drop ends with the win test, which fails the seed and starts the game again.
        ASSERT_TRUE(runner_->RunUntil([&] { return practice_->mGameStatus != GameStatus::Enum_Running; }, 100));
        EXPECT_TRUE(std::filesystem::is_regular_file(seedFile));
        EXPECT_EQ(std::filesystem::file_size(seedFile), 0u);
        EXPECT_EQ(std::count_if(platform_->toasts.begin(), platform_->toasts.end(),
                                [&](const auto& t) { return t.text == "a seed was found: " + std::to_string(seed); }),
                  1);
        ASSERT_TRUE(RunUntilReady());
        EXPECT_TRUE(practice_->mIsTesting);
        // The restarted game has scheduled its own hint, which has to be stopped again before the
        // next round.
        practice_->CancelInvoke();
    }
}

TEST_F(PracticeTest, AWonSelfTestGameStartsTheNextASecondLater) {
    platform_->developmentBuild = true;
    Open();
    practice_->TestHintBug();
    ASSERT_TRUE(RunUntilReady());
    practice_->CancelInvoke();
    // The shuffle taken back silently, all but one column move that the last move undoes.
    const std::vector<core::Move> shuffle = practice_->mLevelData.mUserMoveList;
    // Backwards and with the offsets negated, each move undoes the latest one still in effect. The
    // loop runs over a copy, so it does not depend on what Move does to the game's list.
    for (auto m = shuffle.rbegin(); m != shuffle.rend(); ++m)
        practice_->Move(m->mIndex, m->mDir, -m->mOffset, MoveOprerationType::Enum_None, true);
    practice_->Move(4, core::BlockMoveDirection::Enum_Verticle, -1, MoveOprerationType::Enum_None, true);
    // Played as a real move, unlike the silent ones before, because it is the end of its drop that
    // runs the win test.
    ASSERT_TRUE(practice_->PlayLineMove(4, core::BlockMoveDirection::Enum_Verticle, 1));
    ASSERT_TRUE(runner_->RunUntil([&] { return practice_->mGameStatus == GameStatus::Enum_Over; }, 100));
    EXPECT_TRUE(practice_->IsInvoking("ReStart"));
    // At 60 frames a second, 59 frames stay just short of the delay and the two after them go past
    // it.
    runner_->RunFrames(59);
    EXPECT_EQ(practice_->mGameStatus, GameStatus::Enum_Over);
    runner_->RunFrames(2);
    EXPECT_NE(practice_->mGameStatus, GameStatus::Enum_Over);
}

// The last seeds of a run: each game is won by hints alone and the next starts by
// itself, until the game after seed 1000.
TEST_F(PracticeTest, SelfTestStopsByItselfAfterSeedOneThousandAndOne) {
    platform_->developmentBuild = true;
    // 996 counts as finished, so the run begins at 997 and plays five games, up to 1001, before it
    // stops.
    WriteCurSeed(3, 996);
    Open();
    practice_->TestHintBug();
    ASSERT_TRUE(runner_->RunUntil([&] { return !practice_->mIsTesting; }, 20000));
    EXPECT_EQ(practice_->mSeed, 1001);
    // The last seed is stored as finished as well, unlike in a run that is interrupted.
    EXPECT_EQ(ReadCurSeed(3), 1001);
    EXPECT_FALSE(std::filesystem::exists(DataFile("seed/3_1001")));  // every 3x3 seed here is solved
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(practice_->mSeed, 1001);  // an ordinary game again
}

}  // namespace

/*
 * Tests gallery::StorePicture, which turns a picked file into a square picture and a thumbnail,
 * both named by the number k in two separate folders. The first test checks the crop and that the
 * source file stays unchanged. The second records the file steps of one import through the file
 * step hook, then repeats the import once for each step and each way of stopping there. After
 * every stop it runs the clean-up and checks the folders with WholeOrNone. The hook is global
 * state, so it has to be cleared after use, which TearDown also does.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/ImageCodec.h"
#include "engine/io/AtomicFile.h"
#include "screens/practice/GalleryFiles.h"
#include "shell/Game.h"
#include "tests/engine/WorldFixture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that can't be opened reads as an empty
// string.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A picture whose red grows to the right, so a stored square shows where it was cut.
engine::Texture Gradient(int width, int height) {
    // Column x is filled with red x / width, so the red of a stored pixel tells which source
    // column it came from: in a 300 wide picture, column 50 holds about 0.167.
    engine::Texture picture(width, height, engine::TextureFormat::RGB24);
    for (int x = 0; x < width; ++x) {
        picture.FillRect(x, 0, 1, height, {static_cast<float>(x) / static_cast<float>(width), 0.5f, 0.25f, 1.0f});
    }
    return picture;
}

// The data folder, and beside it a folder of the player's own pictures.
class GalleryFilesTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // mkdtemp replaces the six X in this buffer, so afterwards pattern holds the real folder
        // name.
        std::string pattern = (fs::temp_directory_path() / "verotile-player-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        player_ = pattern;
        large_ = Game::GetLargeImageDir();
        small_ = Game::GetSmallImageDir();
    }
    void TearDown() override {
        // Hooks in these tests capture local variables by reference. A test that leaves early
        // through a failed ASSERT would otherwise leave a hook pointing at variables that are
        // gone.
        engine::SetFileStepHook(nullptr);
        fs::remove_all(player_);
        WorldFixture::TearDown();
    }
    std::string Large(int k) const { return (fs::path(large_) / std::to_string(k)).string(); }
    std::string Small(int k) const { return (fs::path(small_) / std::to_string(k)).string(); }
    std::string PlayersPicture(const std::string& name, int width, int height) const {
        const std::string path = (player_ / name).string();
        // A failed save is only recorded, and the path is still returned, since ASSERT can't be
        // used in a function that returns a value.
        EXPECT_TRUE(engine::SavePng(Gradient(width, height), path));
        return path;
    }
    // Picture k as an import leaves it, or not at all: both files, the picture a square and
    // its thumbnail 100 × 100.
    testing::AssertionResult WholeOrNone(int k) const {
        const bool large = fs::exists(Large(k));
        const bool small = fs::exists(Small(k));
        // Having neither file counts as success too; callers that need the picture itself have to
        // check for it separately.
        if (!large && !small) return testing::AssertionSuccess() << "none";
        if (!large || !small) return testing::AssertionFailure() << "only its " << (large ? "picture" : "thumbnail");
        auto picture = engine::LoadImageFile(Large(k));
        auto thumbnail = engine::LoadImageFile(Small(k));
        if (!picture || !thumbnail) return testing::AssertionFailure() << "a file that does not decode";
        if ((*picture)->width() != (*picture)->height() || (*thumbnail)->width() != 100 ||
            (*thumbnail)->height() != 100) {
            return testing::AssertionFailure() << "a picture of the wrong shape";
        }
        return testing::AssertionSuccess() << "whole";
    }

    fs::path player_;
    std::string large_;
    std::string small_;
};

TEST_F(GalleryFilesTest, StoringOnlyReadsThePickedFileAndKeepsItsCentredSquare) {
    struct Case {
        const char* what;
        int width, height;
        bool link;  // picked through a symbolic link to the player's file
        float leftRed;  // of the stored square's left column
    };
    // The square is cut from the middle: at 300 x 200, (300 - 200) / 2 = 50 columns fall away on
    // the left, so the stored left column has red 50 / 300. The square pictures lose nothing and
    // start at 0.
    const Case cases[] = {{"square", 64, 64, false, 0.0f},
                          {"wide", 300, 200, false, 50.0f / 300.0f},
                          {"square through a link", 64, 64, true, 0.0f}};
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++k;
        const std::string original = PlayersPicture("photo" + std::to_string(k) + ".png", c.width, c.height);
        const std::string bytes = Read(original);
        std::string picked = original;
        if (c.link) {
            picked = (player_ / ("link" + std::to_string(k) + ".png")).string();
            fs::create_symlink(original, picked);
        }

        ASSERT_TRUE(gallery::StorePicture(picked, Large(k), Small(k)));
        EXPECT_EQ(Read(original), bytes);
        if (c.link) {
            // The link itself must still be there, pointing at the same file, not replaced by a
            // file of its own.
            EXPECT_EQ(fs::read_symlink(picked), original);
        }
        // symlink_status doesn't follow links, so this fails if the link were stored instead of
        // the picture's contents.
        EXPECT_EQ(fs::symlink_status(Large(k)).type(), fs::file_type::regular);
        EXPECT_TRUE(WholeOrNone(k));
        auto stored = engine::LoadImageFile(Large(k));
        ASSERT_TRUE(stored);
        EXPECT_EQ((*stored)->width(), std::min(c.width, c.height));
        // The tolerance absorbs the rounding to 8 bits a channel, which is at most half of 1/255.
        EXPECT_NEAR((*stored)->GetPixel(0, 0).r, c.leftRed, 0.01f);
    }
}

// Every file operation of an import in turn fails as on a full disk, or the process is
// killed just before it; the next visit to the gallery then finds the new picture whole
// or not at all, the pictures already there untouched and the player's file as it was.
TEST_F(GalleryFilesTest, AnImportStoppedAtAnyStepLeavesTheWholePictureOrNone) {
    const std::string picked = PlayersPicture("photo.png", 120, 90);
    const std::string bytes = Read(picked);
    // Pictures 1 and 2 are stored without a hook; they are the neighbours that no stopped import
    // may disturb.
    for (int k : {1, 2}) ASSERT_TRUE(gallery::StorePicture(picked, Large(k), Small(k)));
    const std::string firstPicture = Read(Large(1));

    std::vector<std::string> steps;
    // Returning true lets the step go ahead, so this run only lists the steps. Their number sets
    // how many stopping points the loops below try, and their text labels the traces.
    engine::SetFileStepHook([&](std::string_view step, const std::string& path) {
        steps.push_back(std::string(step) + " " + fs::path(path).parent_path().filename().string());
        return true;
    });
    ASSERT_TRUE(gallery::StorePicture(picked, Large(3), Small(3)));
    engine::SetFileStepHook(nullptr);
    ASSERT_GE(steps.size(), 8u) << "two whole-file writes";

    enum class Stop { DiskFull, Killed };
    for (const Stop stop : {Stop::DiskFull, Stop::Killed}) {
        for (std::size_t at = 0; at < steps.size(); ++at) {
            SCOPED_TRACE((stop == Stop::Killed ? "killed before " : "full disk at ") + steps[at]);
            // A killed round may end with a whole picture 3, so every round removes it first and
            // starts from the same state.
            fs::remove(Large(3));
            fs::remove(Small(3));
            std::size_t seen = 0;
            // True for one step only. With at = 2 the first two calls see 0 and 1, the third sees
            // 2 and stops; later calls compare 3 and up, so under DiskFull any steps after the
            // failed one go through.
            const auto stopHere = [&seen, at] { return seen++ == at; };
            if (stop == Stop::DiskFull) {
                engine::SetFileStepHook([&](std::string_view, const std::string&) { return !stopHere(); });
                EXPECT_EQ(gallery::StorePicture(picked, Large(3), Small(3)).failure,
                          gallery::Stored::Failure::CannotWrite);
                engine::SetFileStepHook(nullptr);
            } else {
                // The child works on its own copy of memory, with its own count and hook, but on
                // the same files. The parent installs no hook here.
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    engine::SetFileStepHook([&](std::string_view, const std::string&) {
                        // _exit runs no destructors and no exit handlers, so files are left just
                        // as a kill would leave them. Status 0 means the chosen step was reached.
                        if (stopHere()) ::_exit(0);
                        return true;
                    });
                    (void)gallery::StorePicture(picked, Large(3), Small(3));
                    ::_exit(1);  // the kill never came
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            }

            // The next start, then the next visit to the gallery.
            engine::RemoveStaleTemporaryFiles(folder_.string());
            // A kill can fall between the writes of the two files, so the whole-or-none rule is
            // checked only after both clean-up calls.
            Game::SortLevelFiles();
            EXPECT_TRUE(WholeOrNone(3));
            // A reported failure must leave no picture at all, while after a kill either outcome
            // is accepted.
            if (stop == Stop::DiskFull) {
                EXPECT_FALSE(fs::exists(Large(3)));
            }
            EXPECT_TRUE(WholeOrNone(1) && WholeOrNone(2));
            EXPECT_EQ(Read(Large(1)), firstPicture);
            EXPECT_EQ(Read(picked), bytes);
            for (const std::string& folder : {large_, small_}) {
                for (const auto& entry : fs::directory_iterator(folder)) {
                    // Any other name, such as a leftover temporary file, would fail here.
                    const std::string name = entry.path().filename().string();
                    EXPECT_TRUE(name == "1" || name == "2" || name == "3") << "left behind: " << entry.path();
                }
            }
        }
    }
}

}  // namespace

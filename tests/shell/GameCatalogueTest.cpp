/*
 * Checks how the game counts levels, stores progress, renumbers gallery pictures and packs their
 * thumbnails. Apart from the counting and name tests, these work on real files in the fixture's
 * data folder: a test writes them, calls Game, and reads the folder back. The fixtures build on
 * each other, from decoding progress, to making pictures, to mixing them with files that are not
 * the game's. Methods started with StartTask need RunFrames before their results can be checked.
 * Test pictures carry their original number in their red channel, so a picture can be recognised
 * after its file was renamed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "GameTestSupport.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/AtomicFile.h"
#include "shell/StoredRecords.h"

namespace {

namespace fs = std::filesystem;

class CatalogueTest : public GameObjectFixture {
protected:
    // Reads the stored list from disk, past the lists the game holds in memory. A file that
    // doesn't decode gives {-999}, so it can't pass for an empty list.
    std::vector<int> ReadProgress(const std::string& size) {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(engine::ReadWholeFile(DataFile("level_status_" + size), bytes));
        auto decoded = shell::DecodeIntList(bytes);
        return decoded ? std::vector<int>(decoded->begin(), decoded->end()) : std::vector<int>{-999};
    }
};

// An atlas of `thumbnails` sprites and a bundle holding the named pictures.
struct Catalogue {
    std::shared_ptr<engine::SpriteAtlas> small = std::make_shared<engine::SpriteAtlas>("small");
    std::shared_ptr<engine::AssetBundle> large;
    // Sprites are named "1" up to `thumbnails` and share one page. The bundle holds plain text
    // under the pictures' names, so the level count can't depend on decoding them.
    Catalogue(int thumbnails, const std::vector<int>& pictures) {
        auto page = std::make_shared<engine::Texture>(4, 4, engine::TextureFormat::RGB24);
        for (int n = 1; n <= thumbnails; ++n) {
            small->Add(engine::Sprite::Create(page, {0, 0, 4, 4}, {0.5f, 0.5f}, std::to_string(n)));
        }
        engine::BundleWriter writer;
        for (int n : pictures) writer.AddText(std::to_string(n), "picture");
        std::string error;
        large = engine::AssetBundle::LoadFromMemory("large", writer.Bytes(), error);
    }
};

TEST_F(CatalogueTest, LevelCountIsTheUnbrokenRunInBothPlaces) {
    std::vector<int> oneTo25And27;
    for (int n = 1; n <= 25; ++n) oneTo25And27.push_back(n);
    oneTo25And27.push_back(27);
    std::vector<int> oneTo30;
    for (int n = 1; n <= 30; ++n) oneTo30.push_back(n);
    const struct {
        int thumbnails;
        std::vector<int> pictures;
        // The run starts at 1 and ends at the first number missing from either place: 30
        // thumbnails with pictures 1 to 25 and 27 give 25, since 26 is missing; 20 thumbnails with
        // 30 pictures give 20; pictures 2 and 3 without 1 give 0.
        int expected;
    } cases[] = {{30, oneTo25And27, 25}, {20, oneTo30, 20}, {0, oneTo30, 0}, {5, {2, 3}, 0}};
    Game* game = Game::Instance();
    for (const auto& c : cases) {
        Catalogue catalogue(c.thumbnails, c.pictures);
        game->mSmallSpriteAtlas = catalogue.small;
        game->mLargeImageAssetBundle = catalogue.large;
        EXPECT_EQ(game->GetLevelCount(), c.expected) << c.thumbnails << " thumbnails";
    }
    game->mLargeImageAssetBundle = nullptr;
    EXPECT_EQ(game->GetLevelCount(), 0);
}

TEST_F(CatalogueTest, FinishedLevelsAreWrittenOnceInOrderOfFirstCompletion) {
    Game* game = Game::Instance();
    game->StartTask(game->LoadLevelStatusList());
    RunFrames(4);
    for (const char* size : {"3x3", "4x4", "5x5", "6x6"}) EXPECT_EQ(ReadProgress(size), std::vector<int>{}) << size;

    Game::AddFinishedLevel(core::LevelType::Enum_5x5, 4);
    // A file written anew and renamed into place gets another inode. An unchanged inode therefore
    // shows that the repeated level caused no write, which equal contents alone could not tell.
    const ino_t afterFirst = InodeOf(DataFile("level_status_5x5"));
    Game::AddFinishedLevel(core::LevelType::Enum_5x5, 4);
    EXPECT_EQ(InodeOf(DataFile("level_status_5x5")), afterFirst);  // no second write
    EXPECT_EQ(ReadProgress("5x5"), std::vector<int>{4});

    // The second 1 is dropped and the rest stay in order of arrival, not sorted.
    for (int level : {3, 1, 2, 1}) Game::AddFinishedLevel(core::LevelType::Enum_3x3, level);
    EXPECT_EQ(ReadProgress("3x3"), (std::vector<int>{3, 1, 2}));
    Game::AddFinishedLevel(core::LevelType::Enum_3x3, -7);  // recorded as given
    EXPECT_EQ(ReadProgress("3x3"), (std::vector<int>{3, 1, 2, -7}));

    // Neither of these types has a progress list, so the calls must leave no file behind.
    Game::AddFinishedLevel(core::LevelType::Enum_7x7, 1);
    Game::AddFinishedLevel(core::LevelType::Enum_None, 1);
    EXPECT_FALSE(fs::exists(DataFile("level_status_7x7")));

    // A later start reads what was written.
    Game::mLevelStatusList3x3.reset();
    // The list in memory was just reset, so the values below can only come from the file.
    game->StartTask(game->LoadLevelStatusList());
    RunFrames(4);
    EXPECT_EQ(Game::mLevelStatusList3x3.value(), (std::vector<int>{3, 1, 2, -7}));
}

TEST_F(CatalogueTest, CompareAndSortFileNames) {
    EXPECT_EQ(Game::CompareFileName("10", "9"), 1);
    // A name that is no number compares as equal to any other. That is no strict weak ordering:
    // "2" and "10" both equal "x" but not each other, so std::sort must not be given this
    // comparison.
    EXPECT_EQ(Game::CompareFileName("a", "9"), 0);
    EXPECT_EQ(Game::CompareFileName("3", "x"), 0);
    // The true difference, -4294967295, doesn't fit an int; wrapped round it would be 1 and
    // reverse the order, so the lowest int is expected instead.
    EXPECT_EQ(Game::CompareFileName("-2147483648", "2147483647"), std::numeric_limits<int>::min());
    std::vector<std::string> names{"10", "2", "x", "1"};
    // Swapping only neighbours would stick at 2, 10, x, 1, because nothing passes the "x". The
    // expected order needs comparisons across it.
    Game::SortStringList(names);
    // The swaps of the fixed order decide where a name that is no number ends up.
    EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "x", "10"}));
}

class PictureFilesTest : public CatalogueTest {
protected:
    // Writes one-coloured pictures whose red is the name's number divided by ten, so numbers up to
    // 10 fit the channel. A name that doesn't begin with a digit gets red 0.
    void Put(const std::string& folder, const std::vector<std::string>& names, int side = 8) {
        for (const std::string& name : names) {
            engine::Texture picture(side, side, engine::TextureFormat::RGBA32);
            picture.FillRect(0, 0, side, side, {std::stof(name.empty() || !std::isdigit(name[0]) ? "0" : name) / 10.0f, 0, 0, 1});
            ASSERT_TRUE(engine::SavePng(picture, engine::JoinPath(folder, name)));
        }
    }
    static std::vector<std::string> Names(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Entries of a gallery folder: "7" a picture (its red tells 7), "photos/" a folder, "out@"
// a link to a picture outside the data folder, anything else a file of the player's.
class StrangersTest : public PictureFilesTest {
protected:
    void SetUp() override {
        PictureFilesTest::SetUp();
        // A sibling of the fixture's folder, so it is reached from inside only through a link. It
        // needs folder_, which is why the base is set up first, and it is removed separately in
        // TearDown.
        outside_ = folder_.string() + "-outside";
        fs::create_directories(outside_);
        Put(outside_.string(), {"9"});
        outsideBytes_ = ReadBytes(outside_ / "9");
    }
    void TearDown() override {
        fs::remove_all(outside_);
        PictureFilesTest::TearDown();
    }
    static std::string ReadBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Make(const fs::path& folder, const std::vector<std::string>& entries) {
        fs::create_directories(folder);
        for (const std::string& entry : entries) {
            // Cuts off the mark that tells the kind. The mark is looked at before the leading
            // digit, so "2/" becomes a folder named 2 and "3@" a link named 3, not pictures.
            const std::string name = entry.substr(0, entry.find_first_of("/@"));
            if (entry.back() == '/') {
                fs::create_directories(folder / name);
                std::ofstream(folder / name / "inside.txt") << "the player's";
            } else if (entry.back() == '@') {
                fs::create_symlink(outside_ / "9", folder / name);
            } else if (std::isdigit(static_cast<unsigned char>(entry[0]))) {
                Put(folder.string(), {entry});
            } else {
                std::ofstream(folder / name) << "the player's";
            }
        }
    }
    // "2=7": file 2 holds what was picture 7; other entries by name.
    static std::vector<std::string> Found(const fs::path& folder) {
        std::vector<std::string> found;
        // With an error code a folder that doesn't exist gives an empty list instead of an
        // exception.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            std::string name = entry.path().filename().string();
            // symlink_status looks at the entry itself, so a link is listed by its bare name even
            // when it leads to a picture.
            if (entry.symlink_status().type() == fs::file_type::regular && std::isdigit(static_cast<unsigned char>(name[0]))) {
                auto decoded = engine::LoadImageFile(entry.path().string());
                // Turns red back into the number: 7 was stored as 0.7, about 178.5 of 255, and
                // rounding absorbs what eight bits lose.
                name += "=" + (decoded ? std::to_string(std::lround((*decoded)->GetPixel(0, 0).r * 10.0f)) : "?");
            }
            found.push_back(name);
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    fs::path outside_;
    std::string outsideBytes_;
};

// Renumbering touches only the game's numbered picture files; a missing thumbnail is made
// again from its picture, and a second visit finds nothing more to do.
TEST_F(StrangersTest, SortLevelFilesKeepsEveryPictureAndLeavesStrangersAlone) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        Names large, small;
        Names largeAfter, smallAfter;
    };
    // In the first case pictures 1, 3, 7 become 1, 2, 3; thumbnails 3 and 7 move along, 8 has no
    // picture and goes, and 1 is made again. A folder or link at a number keeps it: with folder 2
    // in the way, picture 5 becomes 3, and thumbnail 2 goes because a folder is no picture. With
    // no pictures at all the thumbnails stay, rather than all being removed as left over.
    const Case cases[] = {
        {"a thumbnail missing, one without picture, a stranger", {"1", "3", "7", "x"}, {"3", "7", "8"},
         {"1=1", "2=3", "3=7", "x"}, {"1=1", "2=3", "3=7"}},
        {"strangers of every kind", {"2", "notes.txt", "photos/", "out@", "5"}, {"2", "letter.doc", "5"},
         {"1=2", "2=5", "notes.txt", "out", "photos"}, {"1=2", "2=5", "letter.doc"}},
        {"a folder at a picture's number", {"1", "2/", "5"}, {"1", "2", "5"}, {"1=1", "2", "3=5"}, {"1=1", "3=5"}},
        {"a numbered link is no picture of the game", {"1", "3@"}, {"1", "3"}, {"1=1", "3"}, {"1=1"}},
        {"nothing imported", {}, {"1", "2"}, {}, {"1=1", "2=2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(DataFile("gallery"));
        Make(DataFile("gallery/large"), c.large);
        Make(DataFile("gallery/small"), c.small);
        for (int visit = 1; visit <= 2; ++visit) {
            Game::SortLevelFiles();
            EXPECT_EQ(Found(DataFile("gallery/large")), c.largeAfter) << "visit " << visit;
            EXPECT_EQ(Found(DataFile("gallery/small")), c.smallAfter) << "visit " << visit;
        }
        // Writing through one of the links would have changed this file, which the folder listings
        // alone would not show.
        EXPECT_EQ(ReadBytes(outside_ / "9"), outsideBytes_);
    }
}

TEST_F(StrangersTest, GalleryFoldersThatLeadOutOfTheDataFolderAreNotTouched) {
    for (const char* linked : {"gallery/large", "gallery/small"}) {
        SCOPED_TRACE(linked);
        // Removes the link made in the pass before, not the folder it leads to.
        fs::remove_all(DataFile("gallery"));
        fs::remove_all(outside_ / "folder");
        // The gap is deliberate: renumbering through the link would turn 5 into 2.
        Make(outside_ / "folder", {"1", "5", "notes.txt"});
        // The other folder is a real one with a picture, so the empty list below shows that one
        // linked folder is enough to keep everything from being shown.
        const std::string other = std::string(linked) == "gallery/large" ? "gallery/small" : "gallery/large";
        Make(DataFile(other), {"1"});
        fs::create_directories(fs::path(DataFile(linked)).parent_path());
        fs::create_symlink(outside_ / "folder", DataFile(linked));
        Game* game = Game::Instance();
        game->StartTask(game->UpdatePackedTexture());
        RunFrames(3);
        EXPECT_EQ(Found(outside_ / "folder"), (std::vector<std::string>{"1=1", "5=5", "notes.txt"}));
        EXPECT_EQ(Found(DataFile(other)), (std::vector<std::string>{"1=1"}));
        ASSERT_TRUE(game->mPracticeImagesRectList);
        EXPECT_TRUE(game->mPracticeImagesRectList->empty()) << "nothing is shown from there";
    }
}

TEST_F(PictureFilesTest, PackedThumbnailsAfterRenumbering) {
    Game* game = Game::Instance();
    // Nothing has been packed yet, so there is no rectangle to take a sprite from.
    EXPECT_EQ(Game::GetSpriteFromPackedTexture(0), nullptr);
    // At 100 pixels a side, the point sampled 50 in from the sprite's corner lies in its middle,
    // away from its neighbours in the packed texture.
    Put(Game::GetLargeImageDir(), {"1", "2", "4"}, 100);
    Put(Game::GetSmallImageDir(), {"1", "2", "4"}, 100);
    game->StartTask(game->UpdatePackedTexture());
    RunFrames(5);
    ASSERT_TRUE(game->mPracticeImagesRectList);
    ASSERT_EQ(game->mPracticeImagesRectList->size(), 3u);
    EXPECT_EQ(game->mPracticeImagesPackedTexture->name(), "mPracticeImagesPackedTexture");
    EXPECT_EQ(game->mPracticeImagesPackedTexture->format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(Names(Game::GetSmallImageDir()), (std::vector<std::string>{"1", "2", "3"}));
    // The third rectangle holds what was picture 4 (red 0.4).
    const auto sprite = Game::GetSpriteFromPackedTexture(2);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect().width, 100.0f);
    const engine::Color sample = sprite->texture()->GetPixel(static_cast<int>(sprite->rect().x) + 50,
                                                             static_cast<int>(sprite->rect().y) + 50);
    EXPECT_NEAR(sample.r, 0.4f, 0.01f);

    // Packing an empty gallery must replace the earlier result, not keep it: the texture shrinks
    // to one pixel's width and index 0 gives null again.
    fs::remove_all(DataFile("gallery"));
    game->StartTask(game->UpdatePackedTexture());
    RunFrames(2);
    EXPECT_EQ(game->mPracticeImagesPackedTexture->width(), 1);
    EXPECT_TRUE(game->mPracticeImagesRectList->empty());
    EXPECT_EQ(Game::GetSpriteFromPackedTexture(0), nullptr);
}

TEST_F(PictureFilesTest, LoadImageFromFileDropsAlphaAndRefusesBadFiles) {
    Put(Game::GetSmallImageDir(), {"1"});
    const auto texture = Game::LoadImageFromFile(DataFile("gallery/small/1"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->format(), engine::TextureFormat::RGB24);

    // The report of a missing file is a developer toast, so a development build is needed to see
    // it.
    platform_->developmentBuild = true;
    EXPECT_EQ(Game::LoadImageFromFile(DataFile("nothing-here")), nullptr);
    ASSERT_EQ(platform_->toasts.size(), 1u);
    EXPECT_EQ(platform_->toasts[0].text, "File not exist..." + DataFile("nothing-here"));
    // This file exists but doesn't decode: again null and a toast, the second one, and an error in
    // the log that names the file.
    ASSERT_TRUE(engine::WriteFileAtomically(DataFile("broken"), "not a picture"));
    EXPECT_EQ(Game::LoadImageFromFile(DataFile("broken")), nullptr);
    EXPECT_TRUE(engine::Log::ContainsError("broken"));
    EXPECT_EQ(platform_->toasts.size(), 2u);
}

}  // namespace

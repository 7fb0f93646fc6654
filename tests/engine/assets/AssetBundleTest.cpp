/*
 * Builds a small bundle with BundleWriter and reads it back through AssetBundle from memory, from
 * a file and on a worker thread. The same set of entries, some good and some damaged, serves every
 * test, so a test can rely on their names, sizes and types. Loads report failure by an empty
 * result, with the reason in the log for a single asset or in an error string for a whole bundle.
 * Sprites are shared through the bundle's cache, and the tests compare pointers to tell a cached
 * picture from a second decode. The last test runs loads inside tasks of a World, where the frame
 * in which they finish is fixed.
 */
#include "engine/assets/AssetBundle.h"

#include <gtest/gtest.h>

#include <thread>

#include "BundleFixture.h"
#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "engine/tasks/Task.h"

namespace {

using engine::AssetBundle;
using engine::AssetType;
using testing_assets::SolidPng;
using testing_assets::TempFolder;

// Two sound pictures, one broken, one too large, one text and one audio entry whose payload is
// just four bytes.
std::vector<std::uint8_t> PictureBundle() {
    engine::BundleWriter writer;
    writer.Add("1", AssetType::Image, SolidPng(6, 6, {1, 0, 0, 1}));
    writer.Add("2", AssetType::Image, SolidPng(4, 4, {0, 1, 0, 1}));
    // Starts like a PNG but departs from the signature after four bytes, so the entry has the
    // right type and an unreadable payload.
    writer.Add("broken", AssetType::Image, {0x89, 'P', 'N', 'G', 1, 2, 3});
    std::vector<std::uint8_t> huge = SolidPng(2, 2, {0, 0, 0, 1});
    // A PNG stores its width as four big-endian bytes at offset 16, after the 8-byte signature and
    // the length and type of the first chunk. Setting the low two to 0x23 and 0x28 gives 0x2328 =
    // 9000.
    huge[18] = 0x23;  // the header claims 9000 pixels of width
    huge[19] = 0x28;
    writer.Add("huge", AssetType::Image, std::move(huge));
    writer.AddText("English", "<root/>");
    writer.Add("click", AssetType::Audio, {'R', 'I', 'F', 'F'});
    return writer.Bytes();
}

TEST(AssetBundle, DecodesSpritesOnFirstUseAndKeepsThemWhileHeld) {
    std::string error;
    const auto bundle = AssetBundle::LoadFromMemory("large", PictureBundle(), error);
    ASSERT_TRUE(bundle) << error;
    auto first = bundle->LoadSprite("1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "1");
    EXPECT_EQ(first->texture()->width(), 6);
    EXPECT_TRUE(first->texture()->isReadable());
    EXPECT_EQ(first->texture()->format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(first->texture()->GetPixel(5, 5), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(bundle->LoadSprite("1"), first);  // the cached picture, not a second decode

    // The returned pointer is discarded, so from here on only the cache refers to this picture,
    // until UnloadUnusedAssets drops it.
    bundle->LoadSprite("2");  // decoded and dropped at once
    EXPECT_EQ(engine::UnloadUnusedAssets(), 1);  // "2" goes, "1" is still held
    EXPECT_EQ(bundle->LoadSprite("1"), first);
    // A weak pointer watches the texture without counting as a user; a shared one would keep it
    // alive through the unload below.
    const std::weak_ptr<engine::Texture> texture = first->texture();
    first.reset();
    EXPECT_EQ(engine::UnloadUnusedAssets(), 1);
    EXPECT_TRUE(texture.expired());
}

TEST(AssetBundle, WrongTypesMissingNamesAndBrokenPicturesGiveNothing) {
    std::string error;
    const auto bundle = AssetBundle::LoadFromMemory("mixed", PictureBundle(), error);
    ASSERT_TRUE(bundle) << error;
    // The log is shared by the whole process; clearing it keeps messages of earlier tests from
    // satisfying the checks below.
    engine::Log::Clear();
    EXPECT_FALSE(bundle->LoadSprite("broken"));
    EXPECT_TRUE(engine::Log::ContainsError("broken"));
    EXPECT_FALSE(bundle->LoadSprite("huge"));  // refused before any decoding
    // The message names the limit of 8192 that the claimed width of 9000 exceeds.
    EXPECT_TRUE(engine::Log::ContainsError("8192"));
    EXPECT_FALSE(bundle->LoadSprite("English"));
    EXPECT_TRUE(engine::Log::ContainsError("is text, not image"));
    EXPECT_FALSE(bundle->LoadText("1"));
    EXPECT_FALSE(bundle->LoadSprite("3"));
    EXPECT_TRUE(engine::Log::ContainsError("has no asset \"3\""));
    EXPECT_FALSE(bundle->LoadBytes("3"));
    EXPECT_EQ(bundle->LoadText("English"), "<root/>");
    using Texts = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(bundle->LoadAllTexts(), (Texts{{"English", "<root/>"}}));
    // Raw bytes can be read from an audio entry, whereas the sprite and text loads above insist on
    // their own type.
    EXPECT_EQ(bundle->LoadBytes("click")->size(), 4u);
}

// Decoded on a worker, a sprite ends in the same cache as a direct load: both ways give
// one picture, and failures give nothing with the reason in the log.
TEST(AssetBundle, AsynchronousSpriteLoadsShareTheCache) {
    std::string error;
    const auto bundle = AssetBundle::LoadFromMemory("large", PictureBundle(), error);
    ASSERT_TRUE(bundle) << error;
    // The sprite is read only once the request reports done. Failed requests must get there too,
    // or this loop would never end.
    const auto wait = [](const std::shared_ptr<engine::SpriteLoadRequest>& request) {
        while (!request->isDone()) std::this_thread::yield();
        return request->sprite();
    };
    const auto first = bundle->LoadSpriteAsync("1");
    const auto second = bundle->LoadSpriteAsync("1");  // under way twice: still one picture
    const auto sprite = wait(first);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name(), "1");
    EXPECT_EQ(sprite->texture()->GetPixel(5, 5), (engine::Color{1, 0, 0, 1}));
    // Compares the pointers, not the pixels: whichever request finishes later must take the
    // picture already in the cache.
    EXPECT_EQ(wait(second), sprite);
    EXPECT_EQ(bundle->LoadSprite("1"), sprite);
    // The picture is cached by now, and the asynchronous way must still hand out the same one.
    EXPECT_EQ(wait(bundle->LoadSpriteAsync("1")), sprite);

    engine::Log::Clear();
    for (const char* bad : {"broken", "huge", "English", "3"}) {
        EXPECT_FALSE(wait(bundle->LoadSpriteAsync(bad))) << bad;
    }
    EXPECT_TRUE(engine::Log::ContainsError("broken"));
    EXPECT_TRUE(engine::Log::ContainsError("8192"));
    EXPECT_TRUE(engine::Log::ContainsError("is text, not image"));
    EXPECT_TRUE(engine::Log::ContainsError("has no asset \"3\""));
}

TEST(AssetBundle, ReadsPayloadsFromTheFileOnDemand) {
    // Declared first and so destroyed last, after the bundle that reads its payloads from a file
    // in this folder.
    TempFolder folder;
    ASSERT_TRUE(engine::WriteFileAtomically(folder.File("large"), PictureBundle()));
    std::string error;
    const auto bundle = AssetBundle::LoadFromFile(folder.File("large"), error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->name(), "large");
    EXPECT_EQ(bundle->LoadSprite("2")->texture()->width(), 4);
    EXPECT_FALSE(AssetBundle::LoadFromFile(folder.File("missing"), error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    EXPECT_FALSE(AssetBundle::LoadFromFile(folder.path().string(), error));  // a folder
}

// An entry opened as a source reads its own range of the file, even after the caller let
// go of the bundle.
TEST(AssetBundle, OpensAnEntryAsASourceOfItsOwn) {
    TempFolder folder;
    ASSERT_TRUE(engine::WriteFileAtomically(folder.File("mixed"), PictureBundle()));
    std::string error;
    auto bundle = AssetBundle::LoadFromFile(folder.File("mixed"), error);
    ASSERT_TRUE(bundle) << error;
    // Opened while the bundle exists and read only after the reset below, so the source must
    // itself keep alive whatever it needs to reach the file.
    std::unique_ptr<engine::ByteSource> text = bundle->OpenBytes("English");
    engine::Log::Clear();
    EXPECT_EQ(bundle->OpenBytes("3"), nullptr);
    EXPECT_TRUE(engine::Log::ContainsError("has no asset \"3\""));
    bundle.reset();

    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->size(), 7u);
    std::vector<std::uint8_t> part(4);
    // The entry "<root/>" has 7 bytes. Four bytes from offset 3 end exactly at its end and give
    // "ot/>"; from offset 4 they would end at 8, one byte too far.
    ASSERT_TRUE(text->Read(3, part));
    EXPECT_EQ(std::string(part.begin(), part.end()), "ot/>");
    EXPECT_FALSE(text->Read(4, part)) << "past the entry, into the next one";
    // Even an empty read is refused when it starts past the end. A check that subtracts the offset
    // from the size would wrap round here, as 7 - 8 is a huge number in unsigned arithmetic.
    EXPECT_FALSE(text->Read(8, std::span<std::uint8_t>{}));
}

// Starts a load and polls it once per frame, as the game's loading task does.
struct Loader : engine::Component {
    // Kept in the component rather than in the task, so that the test can look at the result after
    // the task has ended.
    std::shared_ptr<engine::BundleLoadRequest> request;
    // -1 means the task has not got that far; frame counts start at 0.
    int startFrame = -1;
    int doneFrame = -1;
    // The path is taken by value because the task outlives the call: a reference to the caller's
    // temporary string would dangle after the first wait.
    engine::Task Load(std::string path) {
        startFrame = world().time().frameCount();
        request = AssetBundle::LoadFromFileAsync(std::move(path));
        co_await engine::WaitUntil([this] { return request->isDone(); });
        doneFrame = world().time().frameCount();
    }
};

TEST(AssetBundle, LoadsOnAWorkerThreadAndEndsOnTheFirstPolledFrame) {
    TempFolder folder;
    ASSERT_TRUE(engine::WriteFileAtomically(folder.File("sound"), PictureBundle()));
    std::vector<std::uint8_t> damaged = PictureBundle();
    // Spoils the first byte of the file, which belongs to the magic.
    damaged[0] = 'Z';
    ASSERT_TRUE(engine::WriteFileAtomically(folder.File("damaged"), damaged));
    engine::World world;  // the virtual clock: a poll waits for its worker
    world.Tick();
    auto* loader = world.CreateObject("Game")->AddComponent<Loader>();
    // A task runs to its first wait at once, so the load starts in frame 1. The next tick is frame
    // 2, whose first poll waits for the worker; the end is therefore frame 2 however slow the disk
    // is.
    loader->StartTask(loader->Load(folder.File("sound")));
    // A damaged file finishes too, with no bundle and the reason.
    auto* second = world.CreateObject("Other")->AddComponent<Loader>();
    second->StartTask(second->Load(folder.File("damaged")));
    world.Tick();

    for (const Loader* each : {loader, second}) {
        EXPECT_EQ(each->startFrame, 1);
        EXPECT_EQ(each->doneFrame, 2);
    }
    ASSERT_TRUE(loader->request->bundle()) << loader->request->error();
    EXPECT_TRUE(loader->request->error().empty());
    EXPECT_TRUE(loader->request->bundle()->Contains("click"));
    EXPECT_FALSE(second->request->bundle());
    EXPECT_NE(second->request->error().find("wrong magic"), std::string::npos);
    // Asking again after the end must not start over or wait for a worker that has finished.
    EXPECT_TRUE(second->request->isDone());  // stays done
}

}  // namespace

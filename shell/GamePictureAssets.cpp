// Atlases and bundles, the imported practice pictures and their packed thumbnails.
#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AtlasLoader.h"
#include "engine/base/ParseNumber.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/TexturePacker.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "services/AndroidTool.h"
#include "services/AudioManager.h"
#include "shell/Game.h"
#include "shell/GalleryPictures.h"
#include "shell/GameConstValue.h"
#include "shell/Verotile_UserData.h"

namespace fs = std::filesystem;

namespace {

// Brings the bundles and atlases into the game object, and packs the imported pictures' thumbnails
// into one texture from which sprites are cut. StartContentLoads begins the reads or takes over
// the early ones, and LoadAssetBundleLanguage and LoadAssetBundle wait for their results.
// LoadAssetBundle also notes in three flags what is left for later; TakeLateContent must run after
// it, and clears each flag as it takes that part. Separately, UpdatePackedTexture fills the
// texture and the rectangles that GetSpriteFromPackedTexture reads.
std::string EnsureGalleryFolder(const std::string& leaf) {
    const std::string gallery = engine::JoinPath(engine::DataFolder::Path(), GameConstValue::GalleryFolderName);
    const std::string folder = engine::JoinPath(gallery, leaf);
    std::error_code error;
    fs::create_directories(folder, error);
    // A failure is logged and the path returned all the same; whoever opens a file there meets the
    // error.
    if (error) engine::Log::Error("cannot create " + folder + ": " + error.message());
    return folder;
}

constexpr double kArrivalPollSeconds = 0.1;

bool Arriving(const std::string& path) { return engine::Platform::Current().IsContentArriving(path); }

std::string StreamingPath(const std::string& name) { return engine::JoinPath(engine::AssetsFolder::StreamingAssets(), name); }

std::string AtlasPath(const std::string& name) { return engine::JoinPath(engine::AssetsFolder::Resources(), name); }

// Returns without waiting when the file is not on its way. The end of the wait does not prove that
// the file can be read; the load that follows finds that out.
engine::Task AwaitArrival(std::string path) {
    while (Arriving(path)) co_await engine::WaitSeconds(kArrivalPollSeconds);
}

// Null while the file is on its way (a browser's first visit): AwaitBundle starts it later.
std::shared_ptr<engine::BundleLoadRequest> StartBundleLoad(const std::string& name) {
    if (Arriving(StreamingPath(name))) return nullptr;
    return engine::AssetBundle::LoadFromFileAsync(StreamingPath(name));
}

// Waits for an asynchronous bundle load (started here, once its file is there, when it was
// not yet); null, with the reason in `error`, when it yielded no bundle.
engine::Task AwaitBundle(const std::string& name, std::shared_ptr<engine::BundleLoadRequest> request,
                         std::shared_ptr<engine::AssetBundle>& out, std::string& error) {
    if (!request) {
        co_await AwaitArrival(StreamingPath(name));
        // The file is no longer arriving here, so this gives a real request, which the loop below
        // dereferences.
        request = StartBundleLoad(name);
    }
    while (!request->isDone()) co_await engine::NextFrame();
    if (!request->bundle()) {
        error = request->error();
        engine::Log::Error("bundle " + name + ": " + error);
    }
    // On failure this stores null, which is what callers test; `error` is written only on failure.
    out = request->bundle();
}

// One index serves AtlasNames, ContentLoads::atlases and the slot array in LoadAssetBundle: a new
// or moved atlas must change in all of them alike.
constexpr std::size_t kAtlasCount = 4;

// In the order start-up takes them.
std::array<const std::string*, kAtlasCount> AtlasNames() {
    return {&GameConstValue::AtlasNameHome, &GameConstValue::AtlasNameMain, &GameConstValue::AtlasNameABC,
            &GameConstValue::AtlasNameSmall};
}

}  // namespace

// The loads under way. A null request or an empty decoding means not started, and the one who
// takes it then waits for the file and starts it.
struct Game::ContentLoads {
    std::shared_ptr<engine::BundleLoadRequest> language, sound, large;
    // The atlases, side by side; none for one still on its way.
    std::array<AtlasDecoding, kAtlasCount> atlases;
};

std::shared_ptr<Game::ContentLoads> Game::sEarlyContentLoads;

void Game::StartContentLoadsEarly() { sEarlyContentLoads = NewContentLoads(); }

void Game::DropEarlyContentLoads() { sEarlyContentLoads.reset(); }

void Game::StartContentLoads() {
    // The exchange empties the static as it hands the loads over, so they have one owner, and a
    // later call starts new loads instead of sharing these.
    mContentLoads = sEarlyContentLoads ? std::exchange(sEarlyContentLoads, nullptr) : NewContentLoads();
}

std::shared_ptr<Game::ContentLoads> Game::NewContentLoads() {
    auto loads = std::make_shared<ContentLoads>();
    loads->language = StartBundleLoad(GameConstValue::AssetBundleNameLanguage);
    for (std::size_t i = 0; i < kAtlasCount; ++i) {
        if (!Arriving(AtlasPath(*AtlasNames()[i]))) loads->atlases[i].emplace(engine::LoadSpriteAtlasAsync(*AtlasNames()[i]));
    }
    loads->sound = StartBundleLoad(GameConstValue::AssetBundleNameSound);
    loads->large = StartBundleLoad(GameConstValue::AssetBundleNameLarge);
    return loads;
}

// Both callers keep `decoding` alive until this ends, as it is held by reference across frames.
// `ok` is only ever lowered here, so the caller must set it to true first.
engine::Task Game::TakeAtlas(AtlasSlot atlas, AtlasDecoding& decoding, bool& ok) {
    if (!decoding) {
        co_await AwaitArrival(AtlasPath(*atlas.second));
        decoding.emplace(engine::LoadSpriteAtlasAsync(*atlas.second));
    }
    while (!decoding->isDone()) co_await engine::NextFrame();
    *atlas.first = decoding->result();
    if (!*atlas.first) {
        FailStartup("The game's pictures are missing or damaged: the image set \"" + *atlas.second +
                    "\" could not be read.");
        ok = false;
        co_return;
    }
    co_await engine::NextFrame();
}

// Works in three passes: wait for the missing files, start all the decodings, then take the
// results in order. Because the starts come before the first take, the decodings overlap instead
// of running one after another. The slots point at the game's own members, which are filled in
// place.
engine::Task Game::LoadAtlases(std::vector<AtlasSlot> atlases, bool& ok) {
    ok = true;
    for (const auto& [atlas, name] : atlases) {
        if (!*atlas) co_await AwaitArrival(AtlasPath(*name));
    }
    // The missing atlases decode side by side on workers; each still takes its step and frame.
    std::vector<AtlasDecoding> decoding(atlases.size());
    for (std::size_t i = 0; i < atlases.size(); ++i) {
        if (!*atlases[i].first) decoding[i].emplace(engine::LoadSpriteAtlasAsync(*atlases[i].second));
    }
    for (std::size_t i = 0; i < atlases.size() && ok; ++i) {
        // An empty decoding marks an atlas that was loaded before. After a failure the loop ends
        // and the remaining atlases are not taken.
        if (decoding[i]) co_await TakeAtlas(atlases[i], decoding[i], ok);
    }
}

engine::Task Game::LoadAssetBundle() {
    if (!mContentLoads) StartContentLoads();
    // This second reference keeps the loads alive across the waits below, where TakeAtlas holds a
    // reference to one of their elements.
    const std::shared_ptr<ContentLoads> loads = mContentLoads;
    // What the tutorial does not show may come after the start: home's own pictures (its
    // atlas and the thumbnails), the campaign's pictures and the music. The late content's
    // task takes them.
    const auto later = [](const std::shared_ptr<engine::SpriteAtlas>& atlas, const std::string& name) {
        return !atlas && Arriving(AtlasPath(name));
    };
    // The two atlases are put off together: if home's is there but the thumbnails are still
    // arriving, both wait for TakeLateContent. HasLevelCatalogue can then answer for both with one
    // flag.
    mHomeAtlasesLater = later(mHomeSpriteAtlas, GameConstValue::AtlasNameHome) ||
                        later(mSmallSpriteAtlas, GameConstValue::AtlasNameSmall);
    // Read once, so the choice of bundle below stays the same even if the file arrives while the
    // atlases are being taken.
    mLevelPicturesLater = Arriving(StreamingPath(GameConstValue::AssetBundleNameLarge));
    const std::string musicPath = StreamingPath(GameConstValue::AssetBundleNameMusic);
    // A music bundle that is already there counts as later too, since only TakeLateContent loads
    // it. With no such file the flag stays false.
    mMusicLater = Arriving(musicPath) || fs::exists(musicPath);

    const std::array<std::shared_ptr<engine::SpriteAtlas>*, kAtlasCount> atlases = {
        &mHomeSpriteAtlas, &mMainSpriteAtlas, &mABCSpriteAtlas, &mSmallSpriteAtlas};
    // Each missing atlas still takes its step and frame.
    bool ok = true;
    for (std::size_t i = 0; i < kAtlasCount && ok; ++i) {
        const bool home = atlases[i] == &mHomeSpriteAtlas || atlases[i] == &mSmallSpriteAtlas;
        // Atlases already loaded are kept, so a repeated call takes only what is missing.
        if (*atlases[i] || (home && mHomeAtlasesLater)) continue;
        const AtlasSlot slot{atlases[i], AtlasNames()[i]};
        co_await TakeAtlas(slot, loads->atlases[i], ok);
    }
    if (!ok) co_return;

    // Without its sounds the game plays silently; the audio manager says so.
    std::shared_ptr<engine::AssetBundle> sound;
    std::string error;
    co_await AwaitBundle(GameConstValue::AssetBundleNameSound, loads->sound, sound, error);
    if (!sound) engine::Log::Error("Failed to load AssetBundle: " + GameConstValue::AssetBundleNameSound);
    mSoundAssetBundle = sound;

    // Until the campaign's pictures are there, the tutorial's comes alone.
    std::shared_ptr<engine::AssetBundle> large;
    // This can be null even when the campaign's pictures are there, if they arrived after the
    // loads were started; AwaitBundle then starts the load itself.
    const std::shared_ptr<engine::BundleLoadRequest> started = mLevelPicturesLater ? nullptr : loads->large;
    co_await AwaitBundle(mLevelPicturesLater ? GameConstValue::AssetBundleNameFirstPicture
                                             : GameConstValue::AssetBundleNameLarge,
                         started, large, error);
    // Unlike the sounds, this bundle is required. `error` is shared with the sound wait above, but
    // a failed load overwrites it, so the message names the right cause.
    if (!large) {
        engine::Log::Error("Failed to load AssetBundle!");
        FailStartup("The game's pictures are missing or damaged (" + error + ").");
        co_return;
    }
    // While the campaign's pictures are late this holds the tutorial's bundle, until
    // TakeLateContent replaces it with the full one.
    mLargeImageAssetBundle = large;
    // The members have what they need, so the game gives up its hold on the requests. A language
    // load begun after this would find none and start its own.
    mContentLoads.reset();
    co_await engine::NextFrame();
}

// Takes the parts in turn: home's atlases, the campaign's pictures, then the music. A failure in
// either of the first two ends the task, so the music is not taken after it.
engine::Task Game::TakeLateContent() {
    // Named: GCC 12 releases a temporary argument of an awaited coroutine call twice.
    const std::shared_ptr<engine::BundleLoadRequest> notStarted;
    if (mHomeAtlasesLater) {
        std::vector<AtlasSlot> atlases;
        atlases.emplace_back(&mHomeSpriteAtlas, &GameConstValue::AtlasNameHome);
        atlases.emplace_back(&mSmallSpriteAtlas, &GameConstValue::AtlasNameSmall);
        bool ok = true;
        co_await LoadAtlases(std::move(atlases), ok);
        mHomeAtlasesLater = false;
        // With the campaign's pictures still late, this counts thumbnails alone; the count after
        // the full bundle replaces it. With 40 thumbnails and full pictures up to 38, the level
        // count goes from 40 to 38.
        if (!ok || !CountLevels()) co_return;
    }
    if (mLevelPicturesLater) {
        std::shared_ptr<engine::AssetBundle> large;
        std::string error;
        co_await AwaitBundle(GameConstValue::AssetBundleNameLarge, notStarted, large, error);
        // Must be lowered before CountLevels below, or GetLevelCount would go on counting
        // thumbnails without looking into the bundle.
        mLevelPicturesLater = false;
        if (!large) {
            FailStartup("The game's pictures are missing or damaged (" + error + ").");
            co_return;
        }
        mLargeImageAssetBundle = large;
        if (!CountLevels()) co_return;
    }
    if (mMusicLater) {
        std::shared_ptr<engine::AssetBundle> music;
        std::string error;
        co_await AwaitBundle(GameConstValue::AssetBundleNameMusic, notStarted, music, error);
        mMusicLater = false;
        mMusicAssetBundle = music;
        // A music bundle that cannot be read is logged by AwaitBundle and does not fail start-up.
        if (AudioManager* audio = mAudioManager.get(); audio != nullptr && music) {
            // The music is loaded before the volumes are applied and before PlayMusic starts or
            // stops it as the user data says.
            co_await audio->LoadMusic();
            ApplyVolumes();
            PlayMusic(Verotile_UserData::mMusicStatus);
        }
    }
}

bool Game::HasLevelCatalogue() {
    const Game* game = mInstance.get();
    // Without a game object the ready flag alone decides.
    return mIsReady && (game == nullptr || !game->mHomeAtlasesLater);
}

bool Game::IsLevelPictureArriving(int number) const {
    // A picture in the bundle now in place, such as the tutorial's, is not waited for. Once the
    // flag is down the answer is false for every number, even one that no bundle holds.
    return mLevelPicturesLater && (!mLargeImageAssetBundle || !mLargeImageAssetBundle->Contains(std::to_string(number)));
}

engine::Task Game::LoadAssetBundleLanguage() {
    std::shared_ptr<engine::AssetBundle> language;
    std::string error;
    // Named first: GCC 12 releases a temporary argument of an awaited coroutine call twice.
    const std::shared_ptr<engine::BundleLoadRequest> started = mContentLoads ? mContentLoads->language : nullptr;
    co_await AwaitBundle(GameConstValue::AssetBundleNameLanguage, started, language, error);
    if (!language) {
        engine::Log::Error("Failed to load AssetBundle: " + GameConstValue::AssetBundleNameLanguage);
        // The texts themselves are missing, so `true` tells the loading screen to give the reason
        // in English.
        FailStartup("The game's texts are missing or damaged (" + error + ").", true);
        co_return;
    }
    mLanguageAssetBundle = language;
    co_await engine::NextFrame();
}

std::string Game::GetLargeImageDir() { return EnsureGalleryFolder(GameConstValue::LargeFolderName); }

std::string Game::GetSmallImageDir() { return EnsureGalleryFolder(GameConstValue::SmallFolderName); }

// Orders names by their number, so "9" comes before "10", which a text comparison would reverse.
// If either name is not a number the result is 0, the same as for equal names.
int Game::CompareFileName(const std::string& strA, const std::string& strB) {
    const auto a = engine::ParseInt<int>(strA);
    const auto b = engine::ParseInt<int>(strB);
    if (!a || !b) return 0;
    // a - b in a wider type: two far-apart 32-bit numbers must not overflow into the wrong sign.
    const long long difference = static_cast<long long>(*a) - static_cast<long long>(*b);
    // For 2147483647 and -2 the difference is 2147483649, which is clamped to 2147483647 and keeps
    // its sign.
    return static_cast<int>(std::clamp<long long>(difference, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// Puts the smallest remaining name at each place by swapping: {"10", "9", "2"} becomes {"2", "10",
// "9"} after the first pass and {"2", "9", "10"} after the second. std::sort could not take its
// place with this comparison: a name that is no number equals both "2" and "10", which are not
// equal to each other, and std::sort requires a consistent order.
void Game::SortStringList(std::vector<std::string>& list) {
    if (list.size() < 2) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            if (CompareFileName(list[j], list[i]) < 0) std::swap(list[i], list[j]);
        }
    }
}

// Returns null both for a missing file and for one that cannot be decoded; a picture that is
// returned is in RGB24.
std::shared_ptr<engine::Texture> Game::LoadImageFromFile(const std::string& path) {
    if (!fs::exists(path)) {
        AndroidTool::ToastDeveloperMessage("File not exist..." + path, false);
        return nullptr;
    }
    const auto decoded = engine::LoadImageFile(path);
    if (!decoded) {
        engine::Log::Error("LoadImageFromFile: " + decoded.error());
        AndroidTool::ToastDeveloperMessage("File not exist..." + path, false);
        return nullptr;
    }
    if ((*decoded)->format() == engine::TextureFormat::RGB24) return *decoded;
    return (*decoded)->ConvertedTo(engine::TextureFormat::RGB24);
}

engine::Task Game::UpdatePackedTexture() {
    SortLevelFiles();
    const std::string smallFolder = GetSmallImageDir();
    std::vector<std::shared_ptr<engine::Texture>> textures;
    // The pictures are the game's own files: none is read through a link out of the data folder.
    const bool inside = shell::IsInsideDataFolder(smallFolder) && shell::IsInsideDataFolder(GetLargeImageDir());
    // Reads the files "1", "2" and so on up to the first gap: with 1, 2 and 4 present, two are
    // packed. If a folder lies outside the data folder the loop does not run, and the result is
    // that of an empty gallery.
    for (int n = 1; inside && n <= GameConstValue::GalleryImageCountMax; ++n) {
        const std::string path = engine::JoinPath(smallFolder, std::to_string(n));
        std::error_code error;
        // symlink_status does not follow links, so a link in a picture's place ends the list just
        // as a missing file does.
        if (!fs::is_regular_file(fs::symlink_status(path, error))) break;
        // An unreadable thumbnail keeps its place with a blank picture, so the
        // rectangles stay numbered like the files.
        std::shared_ptr<engine::Texture> texture = LoadImageFromFile(path);
        textures.push_back(texture ? texture : std::make_shared<engine::Texture>(1, 1, engine::TextureFormat::RGB24));
        co_await engine::NextFrame();
    }
    AndroidTool::ToastDeveloperMessage("UpdatePackedTexture texture_list count " + std::to_string(textures.size()),
                                       false);

    // An empty gallery gets a blank texture and an empty list rather than an unset one, so the
    // message at the end can read both.
    if (textures.empty()) {
        mPracticeImagesPackedTexture = std::make_shared<engine::Texture>(1, 1, engine::TextureFormat::RGB24);
        mPracticeImagesPackedTexture->SetName("mPracticeImagesPackedTexture");
        mPracticeImagesRectList = std::vector<engine::Rect>{};
    } else {
        engine::PackResult packed = engine::PackTextures(textures, engine::kMaxPackedSide);
        // Leaves before either member is touched, so the previous texture and its rectangles stay
        // in use together.
        if (!packed.texture) {
            engine::Log::Error("UpdatePackedTexture: " + packed.error);
            co_return;
        }
        packed.texture->SetName("mPracticeImagesPackedTexture_0");
        // The rectangles are fractions of this texture's size, so the two members must change
        // together; there is no wait between the assignments in which a sprite could be cut from a
        // mismatched pair.
        mPracticeImagesRectList = std::move(packed.rects);
        auto rgb = packed.texture->format() == engine::TextureFormat::RGB24
                       ? packed.texture->Clone()
                       : packed.texture->ConvertedTo(engine::TextureFormat::RGB24);
        rgb->SetName("mPracticeImagesPackedTexture");
        rgb->Apply();
        mPracticeImagesPackedTexture = rgb;
    }
    engine::UnloadUnusedAssets();
    AndroidTool::ToastDeveloperMessage("RGB24 " + std::to_string(mPracticeImagesRectList->size()) +
                                           " texture size: " + std::to_string(mPracticeImagesPackedTexture->width()) +
                                           "," + std::to_string(mPracticeImagesPackedTexture->height()),
                                       false);
}

std::shared_ptr<engine::Sprite> Game::GetSpriteFromPackedTexture(int index) {
    Game* game = mInstance.get();
    // Nothing packed yet and an empty gallery are ordinary cases and give null without a log line;
    // a bad index is logged below.
    if (game == nullptr || !game->mPracticeImagesRectList || game->mPracticeImagesRectList->empty()) return nullptr;
    const auto& rects = *game->mPracticeImagesRectList;
    if (index < 0 || static_cast<std::size_t>(index) >= rects.size()) {
        engine::Log::Error("GetSpriteFromPackedTexture: no picture " + std::to_string(index));
        return nullptr;
    }
    const engine::Texture& packed = *game->mPracticeImagesPackedTexture;
    // Indices start at 0 and file names at 1, so index 0 is the picture of file "1".
    const engine::Rect& normalised = rects[static_cast<std::size_t>(index)];
    // Scales the fractions to pixels: an x of 0.25 in a texture 512 wide becomes 128.
    const engine::Rect pixels(normalised.x * packed.width(), normalised.y * packed.height(),
                              normalised.width * packed.width(), normalised.height * packed.height());
    return engine::Sprite::Create(game->mPracticeImagesPackedTexture, pixels, {0.5f, 0.5f});
}

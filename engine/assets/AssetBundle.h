#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/BundleFormat.h"
#include "engine/base/Result.h"
#include "engine/gfx/Sprite.h"
#include "engine/tasks/BackgroundJob.h"

namespace engine {

class BundleLoadRequest;
class SpriteLoadRequest;

// A bundle file opened and checked: its index lives in memory, and each payload is read
// from the file when it is first asked for. Decoded sprites are kept while anything
// holds them, and UnloadUnusedAssets() lets go of the others. Used from the main thread;
// only the opening and the decoding of a sprite asked for asynchronously run on a worker.
class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    // Nothing (and the reason in error) when the file cannot be read or is damaged.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, std::string& error);
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string name, std::vector<std::uint8_t> bytes,
                                                       std::string& error);
    // Opens the file on a worker thread; poll the request once per frame (a run on the
    // virtual clock waits for it there).
    static std::shared_ptr<BundleLoadRequest> LoadFromFileAsync(std::string path);

    AssetBundle(std::string name, std::unique_ptr<ByteSource> source, std::vector<BundleEntry> entries);

    const std::string& name() const { return name_; }
    // Every asset name, in the order of the file.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view assetName) const;
    const BundleEntry* Find(std::string_view assetName) const;

    // A sprite over the whole picture of an image entry, readable, named after the entry.
    std::shared_ptr<Sprite> LoadSprite(std::string_view assetName);
    // The same, decoded on a worker thread (a level picture takes longer than a frame);
    // poll the request once per frame (a run on the virtual clock waits for it there).
    std::shared_ptr<SpriteLoadRequest> LoadSpriteAsync(std::string_view assetName);
    std::optional<std::string> LoadText(std::string_view assetName);
    // Every text entry, in the order of the file.
    std::vector<std::pair<std::string, std::string>> LoadAllTexts();
    // The raw payload of any entry (audio clips are WAV bytes).
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view assetName);
    // The payload of any entry as a source of its own, read from this bundle's source a
    // range at a time, on any thread; it keeps the bundle alive. Null (and an error line)
    // when there is no such entry.
    std::unique_ptr<ByteSource> OpenBytes(std::string_view assetName);

    // Drops the cached sprites that nobody else holds; returns how many.
    int ReleaseUnused();

private:
    friend class SpriteLoadRequest;
    friend class EntrySource;

    // A range of the bundle's file; false when it cannot be read completely.
    bool ReadSource(std::uint64_t offset, std::span<std::uint8_t> out);

    const BundleEntry* FindOrLog(std::string_view assetName) const;
    const BundleEntry* Expect(std::string_view assetName, AssetType type) const;
    // Reads and decodes an image entry; on any thread.
    Result<std::shared_ptr<Texture>> Decode(const BundleEntry& entry);
    // The decoded sprite, kept in the cache (or the one a load of the same entry kept
    // meanwhile), or null with the reason logged.
    std::shared_ptr<Sprite> Keep(const BundleEntry& entry, Result<std::shared_ptr<Texture>> decoded);
    std::shared_ptr<Sprite> Cached(const std::string& name);

    std::string name_;
    std::unique_ptr<ByteSource> source_;
    std::mutex sourceMutex_;
    std::vector<BundleEntry> entries_;
    std::unordered_map<std::string, std::size_t> byName_;
    // Atlases load on workers while the main thread may release what nothing uses.
    std::mutex spritesMutex_;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
};

struct BundleLoadResult {
    std::shared_ptr<AssetBundle> bundle;  // null on failure
    std::string error;
};

// An asynchronous sprite load of a bundle's image entry.
class SpriteLoadRequest {
public:
    SpriteLoadRequest(std::shared_ptr<AssetBundle> bundle, const BundleEntry& entry);
    explicit SpriteLoadRequest(std::shared_ptr<Sprite> cached);

    bool isDone();
    // After isDone(): the sprite, or null when the entry is missing or cannot be decoded
    // (the reason is in the log).
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }

private:
    std::shared_ptr<AssetBundle> bundle_;
    const BundleEntry* entry_ = nullptr;
    std::optional<BackgroundJob<Result<std::shared_ptr<Texture>>>> job_;
    std::shared_ptr<Sprite> sprite_;
    bool done_ = false;
};

// An asynchronous bundle load.
class BundleLoadRequest {
public:
    explicit BundleLoadRequest(std::string path);

    bool isDone();
    // After isDone(): the bundle, or null when loading failed, with the reason in error().
    const std::shared_ptr<AssetBundle>& bundle() const { return job_.result().bundle; }
    const std::string& error() const { return job_.result().error; }

private:
    BackgroundJob<BundleLoadResult> job_;
    bool reported_ = false;
};

// Releases decoded pictures of every live bundle that nothing references any more.
int UnloadUnusedAssets();

}  // namespace engine

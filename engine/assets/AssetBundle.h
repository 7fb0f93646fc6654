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
#include "engine/gfx/Sprite.h"
#include "engine/tasks/BackgroundJob.h"

namespace engine {

class BundleLoadRequest;

// A bundle file opened and checked: its index lives in memory, and each payload is read
// from the file when it is first asked for. Decoded sprites are kept while anything
// holds them, and UnloadUnusedAssets() lets go of the others. Used from the main thread;
// only the opening may run on a worker.
class AssetBundle {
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
    std::optional<std::string> LoadText(std::string_view assetName);
    // Every text entry, in the order of the file.
    std::vector<std::pair<std::string, std::string>> LoadAllTexts();
    // The raw payload of any entry (audio clips are WAV bytes).
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view assetName);

    // Drops the cached sprites that nobody else holds; returns how many.
    int ReleaseUnused();

private:
    const BundleEntry* Expect(std::string_view assetName, AssetType type) const;

    std::string name_;
    std::unique_ptr<ByteSource> source_;
    std::mutex sourceMutex_;
    std::vector<BundleEntry> entries_;
    std::unordered_map<std::string, std::size_t> byName_;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
};

struct BundleLoadResult {
    std::shared_ptr<AssetBundle> bundle;  // null on failure
    std::string error;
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

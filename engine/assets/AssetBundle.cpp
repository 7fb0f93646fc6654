/*
 * Opens asset bundles from a file or from memory and hands out their entries as bytes, text,
 * streams or sprites. The index is read once when a bundle opens, and later loads find their entry
 * there and read its range from the one shared source under a lock. Sprites take two steps:
 * Decode, which may run on a worker, and Keep, which puts the result in the cache so that callers
 * of one name share one sprite. A registry of weak references lets UnloadUnusedAssets reach the
 * live bundles and drop cached sprites nobody else holds.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/ByteSources.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Log.h"

namespace engine {
namespace {

// Every bundle alive, for UnloadUnusedAssets(); bundles are made on worker threads.
struct Registry {
    std::mutex mutex;
    // Weak, so the registry keeps no bundle open. Entries of dead bundles stay until the next
    // UnloadUnusedAssets.
    std::vector<std::weak_ptr<AssetBundle>> bundles;
};

Registry& Bundles() {
    // A local static is initialised once even when several threads open their first bundle
    // together.
    static Registry registry;
    return registry;
}

// Makes the bundle through make_shared, which OpenBytes and LoadSpriteAsync rely on for
// shared_from_this. The registry is locked only after the index has been read, so a slow file does
// not hold up other threads.
std::shared_ptr<AssetBundle> Open(std::string name, std::unique_ptr<ByteSource> source, std::string& error) {
    std::optional<std::vector<BundleEntry>> entries = ReadBundleIndex(*source, error);
    if (!entries) {
        error = "asset bundle " + name + ": " + error;
        return nullptr;
    }
    auto bundle = std::make_shared<AssetBundle>(std::move(name), std::move(source), std::move(*entries));
    Registry& registry = Bundles();
    std::lock_guard lock(registry.mutex);
    registry.bundles.push_back(bundle);
    return bundle;
}

const char* TypeName(AssetType type) {
    switch (type) {
        case AssetType::Image: return "image";
        case AssetType::Text: return "text";
        case AssetType::Audio: return "audio";
        case AssetType::Atlas: return "atlas";
    }
    return "unknown";
}

}  // namespace

// One entry's bytes; the entry's range was checked against the file when the index was read.
class EntrySource final : public ByteSource {
public:
    // Copies the range and shares ownership of the bundle, so the stream stays usable after the
    // caller has let the bundle go.
    EntrySource(std::shared_ptr<AssetBundle> bundle, const BundleEntry& entry)
        : bundle_(std::move(bundle)), offset_(entry.offset), size_(entry.size) {}
    std::uint64_t size() const override { return size_; }
    bool Read(std::uint64_t offset, std::span<std::uint8_t> out) override {
        // Written as a subtraction so that a huge offset cannot overflow: with size 100 and offset
        // 90, a read of 20 fails because only 10 bytes are left. Without the test a read would run
        // on into the bytes after this entry.
        if (offset > size_ || out.size() > size_ - offset) return false;
        return bundle_->ReadSource(offset_ + offset, out);
    }

private:
    std::shared_ptr<AssetBundle> bundle_;
    std::uint64_t offset_;
    std::uint64_t size_;
};

AssetBundle::AssetBundle(std::string name, std::unique_ptr<ByteSource> source, std::vector<BundleEntry> entries)
    : name_(std::move(name)), source_(std::move(source)), entries_(std::move(entries)) {
    // emplace keeps the first entry of a repeated name, so a later one is listed by
    // GetAllAssetNames but not found by name.
    for (std::size_t i = 0; i < entries_.size(); ++i) byName_.emplace(entries_[i].name, i);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::string& error) {
    std::unique_ptr<ByteSource> source = OpenFileSource(path);
    if (!source) {
        error = "cannot open asset bundle " + path;
        return nullptr;
    }
    return Open(std::filesystem::path(path).filename().string(), std::move(source), error);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string name, std::vector<std::uint8_t> bytes,
                                                         std::string& error) {
    return Open(std::move(name), MemorySource(std::move(bytes)), error);
}

// Open failures are not returned here; the request logs them when isDone first finds the job
// finished.
std::shared_ptr<BundleLoadRequest> AssetBundle::LoadFromFileAsync(std::string path) {
    return std::make_shared<BundleLoadRequest>(std::move(path));
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const BundleEntry& entry : entries_) names.push_back(entry.name);
    return names;
}

bool AssetBundle::Contains(std::string_view assetName) const { return Find(assetName) != nullptr; }

// The pointer leads into entries_ and is good while the bundle lives, as long as entries_ is not
// changed after construction. Logs nothing, so Contains can ask freely.
const BundleEntry* AssetBundle::Find(std::string_view assetName) const {
    const auto found = byName_.find(std::string(assetName));
    return found == byName_.end() ? nullptr : &entries_[found->second];
}

// Gives null both for a missing asset and for one of another type, each already logged, so callers
// just return.
const BundleEntry* AssetBundle::Expect(std::string_view assetName, AssetType type) const {
    const BundleEntry* entry = FindOrLog(assetName);
    if (entry != nullptr && entry->type != type) {
        Log::Error("asset \"" + entry->name + "\" of bundle " + name_ + " is " + TypeName(entry->type) + ", not " +
                   TypeName(type));
        return nullptr;
    }
    return entry;
}

const BundleEntry* AssetBundle::FindOrLog(std::string_view assetName) const {
    const BundleEntry* entry = Find(assetName);
    if (entry == nullptr) Log::Error("asset bundle " + name_ + " has no asset \"" + std::string(assetName) + "\"");
    return entry;
}

// One read at a time, since streams, loads and worker decodes all share source_. The offset counts
// from the start of the bundle, not of an entry.
bool AssetBundle::ReadSource(std::uint64_t offset, std::span<std::uint8_t> out) {
    std::lock_guard lock(sourceMutex_);
    return source_->Read(offset, out);
}

// Takes an entry of any type; LoadText checks the type itself before calling it.
std::optional<std::vector<std::uint8_t>> AssetBundle::LoadBytes(std::string_view assetName) {
    const BundleEntry* entry = FindOrLog(assetName);
    if (entry == nullptr) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(entry->size));
    if (!ReadSource(entry->offset, bytes)) {
        Log::Error("asset bundle " + name_ + ": cannot read \"" + entry->name + "\"");
        return std::nullopt;
    }
    return bytes;
}

std::unique_ptr<ByteSource> AssetBundle::OpenBytes(std::string_view assetName) {
    const BundleEntry* entry = FindOrLog(assetName);
    if (entry == nullptr) return nullptr;
    return std::make_unique<EntrySource>(shared_from_this(), *entry);
}

std::optional<std::string> AssetBundle::LoadText(std::string_view assetName) {
    if (Expect(assetName, AssetType::Text) == nullptr) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes = LoadBytes(assetName);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::vector<std::pair<std::string, std::string>> AssetBundle::LoadAllTexts() {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const BundleEntry& entry : entries_) {
        if (entry.type != AssetType::Text) continue;
        // A text that cannot be read is left out and the rest are still returned; LoadBytes has
        // logged it.
        if (std::optional<std::string> text = LoadText(entry.name)) texts.emplace_back(entry.name, std::move(*text));
    }
    return texts;
}

std::shared_ptr<Sprite> AssetBundle::LoadSprite(std::string_view assetName) {
    const BundleEntry* entry = Expect(assetName, AssetType::Image);
    if (entry == nullptr) return nullptr;
    // The cache lock is not held while decoding, so two threads may decode the same image at once;
    // Keep then gives both the same sprite.
    if (std::shared_ptr<Sprite> cached = Cached(entry->name)) return cached;
    return Keep(*entry, Decode(*entry));
}

std::shared_ptr<SpriteLoadRequest> AssetBundle::LoadSpriteAsync(std::string_view assetName) {
    const BundleEntry* entry = Expect(assetName, AssetType::Image);
    // A request without a sprite is done at once, so the caller polls it like any other and finds
    // null.
    if (entry == nullptr) return std::make_shared<SpriteLoadRequest>(nullptr);
    if (std::shared_ptr<Sprite> cached = Cached(entry->name)) return std::make_shared<SpriteLoadRequest>(cached);
    return std::make_shared<SpriteLoadRequest>(shared_from_this(), *entry);
}

// Leaves the sprite cache alone and returns its error instead of logging it, so a worker can run
// it and Keep reports the outcome.
Result<std::shared_ptr<Texture>> AssetBundle::Decode(const BundleEntry& entry) {
    std::optional<std::vector<std::uint8_t>> bytes = LoadBytes(entry.name);
    if (!bytes) return Error{"cannot be read"};
    return DecodeImage(*bytes);
}

std::shared_ptr<Sprite> AssetBundle::Cached(const std::string& name) {
    std::lock_guard lock(spritesMutex_);
    const auto cached = sprites_.find(name);
    return cached != sprites_.end() ? cached->second : nullptr;
}

std::shared_ptr<Sprite> AssetBundle::Keep(const BundleEntry& entry, Result<std::shared_ptr<Texture>> decoded) {
    std::lock_guard lock(spritesMutex_);
    // Looked up again under the lock, because another load may have finished since Cached was
    // asked. The sprite already there wins and this decode is dropped, even if it failed.
    if (const auto cached = sprites_.find(entry.name); cached != sprites_.end()) return cached->second;
    // A failure is not remembered, so the next load of this name tries again.
    if (!decoded) {
        Log::Error("asset \"" + entry.name + "\" of bundle " + name_ + ": " + decoded.error());
        return nullptr;
    }
    (*decoded)->SetName(entry.name);
    auto sprite = Sprite::FromTexture(std::move(*decoded), entry.name);
    sprites_.emplace(entry.name, sprite);
    return sprite;
}

// `entry` must be an element of the bundle's own index, because its address is kept; bundle_ keeps
// that index alive. The job captures its own copies and not `this`, so it does not reach into the
// request.
SpriteLoadRequest::SpriteLoadRequest(std::shared_ptr<AssetBundle> bundle, const BundleEntry& entry)
    : bundle_(std::move(bundle)), entry_(&entry) {
    job_.emplace([bundle = bundle_, entry = entry_] { return bundle->Decode(*entry); });
}

SpriteLoadRequest::SpriteLoadRequest(std::shared_ptr<Sprite> cached) : sprite_(std::move(cached)), done_(true) {}

// The worker only decodes; the sprite is made and cached here, on the thread that polls. A request
// never polled therefore adds nothing to the cache.
bool SpriteLoadRequest::isDone() {
    // Has to come first: a request made from a cached sprite never starts a job, and a job's
    // result can be moved out only once.
    if (done_) return true;
    if (!job_->isDone()) return false;
    sprite_ = bundle_->Keep(*entry_, std::move(job_->result()));
    done_ = true;
    return true;
}

int AssetBundle::ReleaseUnused() {
    std::lock_guard lock(spritesMutex_);
    // A count of 1 means that only the cache holds the sprite. Under the lock neither Cached nor
    // Keep can hand out another reference between the test and the removal.
    return static_cast<int>(std::erase_if(sprites_, [](const auto& item) { return item.second.use_count() == 1; }));
}

BundleLoadRequest::BundleLoadRequest(std::string path)
    : job_([path = std::move(path)] {
          BundleLoadResult result;
          result.bundle = AssetBundle::LoadFromFile(path, result.error);
          return result;
      }) {}

bool BundleLoadRequest::isDone() {
    if (!job_.isDone()) return false;
    // reported_ makes a failure appear in the log once, however often the request is polled.
    if (!reported_ && !job_.result().bundle) Log::Error(job_.result().error);
    reported_ = true;
    return true;
}

int UnloadUnusedAssets() {
    // Strong references are collected first and the registry lock is dropped before sprites are
    // released, so opening a bundle elsewhere does not wait for that work and the two locks are
    // never held together here.
    std::vector<std::shared_ptr<AssetBundle>> alive;
    {
        Registry& registry = Bundles();
        std::lock_guard lock(registry.mutex);
        std::erase_if(registry.bundles, [](const std::weak_ptr<AssetBundle>& bundle) { return bundle.expired(); });
        for (const auto& weak : registry.bundles) {
            // A bundle can still die after the expired ones were removed, so lock() is tested
            // again.
            if (auto bundle = weak.lock()) alive.push_back(std::move(bundle));
        }
    }
    int released = 0;
    for (const auto& bundle : alive) released += bundle->ReleaseUnused();
    return released;
}

}  // namespace engine

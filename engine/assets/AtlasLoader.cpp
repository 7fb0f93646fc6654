/*
 * Builds a SpriteAtlas from an atlas bundle in one pass: the text table is parsed first, then each
 * record finds its page and becomes a sprite cut from that page's texture. The overload taking
 * only a name opens the bundle in the resources folder and hands it to the first one, and the
 * asynchronous form runs that overload on a worker. A failure at any record returns null, so a
 * caller never gets a partly filled atlas.
 */
#include "engine/assets/AtlasLoader.h"

#include <unordered_map>

#include "engine/assets/AtlasFormat.h"
#include "engine/gfx/DisplayOffers.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"

namespace engine {

std::shared_ptr<SpriteAtlas> LoadSpriteAtlas(AssetBundle& file, std::string atlasName) {
    const std::string where = "sprite atlas " + atlasName + ": ";
    const BundleEntry* tableEntry = file.Find(kAtlasTableEntry);
    if (tableEntry == nullptr || tableEntry->type != AssetType::Atlas) {
        Log::Error(where + "no sprite table");
        return nullptr;
    }
    const std::optional<std::vector<std::uint8_t>> tableBytes = file.LoadBytes(kAtlasTableEntry);
    if (!tableBytes) return nullptr;
    const auto records =
        ParseAtlasTable(std::string_view(reinterpret_cast<const char*>(tableBytes->data()), tableBytes->size()));
    if (!records) {
        Log::Error(where + records.error());
        return nullptr;
    }

    // The name is moved away here; the later error lines rely on the copy already inside where.
    auto atlas = std::make_shared<SpriteAtlas>(std::move(atlasName));
    std::unordered_map<std::string, std::shared_ptr<Texture>> pages;
    for (const AtlasSpriteRecord& record : *records) {
        // A page seen for the first time gets an empty pointer in the map, which the block below
        // fills through this reference; later records on the same page reuse its texture without
        // another load.
        auto& page = pages[record.page];
        if (!page) {
            const std::shared_ptr<Sprite> pageSprite = file.LoadSprite(record.page);
            if (!pageSprite) {
                Log::Error(where + "page \"" + record.page + "\" cannot be loaded");
                return nullptr;
            }
            page = pageSprite->texture();
            OfferForDisplay(page);
        }
        const PixelRect& r = record.rect;
        // The width is subtracted from the page rather than added to x, so large numbers in the
        // table cannot overflow a sum. On a page 256 wide, a sprite 64 wide may start at x 192 at
        // most; one 300 wide gives a limit of -44, which no x passes.
        if (r.x < 0 || r.y < 0 || r.x > page->width() - r.width || r.y > page->height() - r.height) {
            Log::Error(where + "sprite \"" + record.name + "\" lies outside its page");
            return nullptr;
        }
        auto sprite = Sprite::Create(page, Rect(static_cast<float>(r.x), static_cast<float>(r.y),
                                                static_cast<float>(r.width), static_cast<float>(r.height)),
                                     record.pivot, record.name);
        sprite->SetBorder(record.border);
        if (!atlas->Add(std::move(sprite))) {
            Log::Error(where + "sprite \"" + record.name + "\" appears twice");
            return nullptr;
        }
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> LoadSpriteAtlas(std::string_view atlasName) {
    const std::string path = JoinPath(AssetsFolder::Resources(), atlasName);
    std::string error;
    const std::shared_ptr<AssetBundle> file = AssetBundle::LoadFromFile(path, error);
    if (!file) {
        Log::Error("sprite atlas " + std::string(atlasName) + ": " + error);
        return nullptr;
    }
    return LoadSpriteAtlas(*file, std::string(atlasName));
}

BackgroundJob<std::shared_ptr<SpriteAtlas>> LoadSpriteAtlasAsync(std::string atlasName) {
    // The job owns its copy of the name, because the caller's string may be gone when the worker
    // runs.
    return BackgroundJob<std::shared_ptr<SpriteAtlas>>([name = std::move(atlasName)] { return LoadSpriteAtlas(name); });
}

}  // namespace engine

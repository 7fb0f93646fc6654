// Feeds arbitrary bytes to the bundle reader and then reads every entry it accepted,
// through the same paths the game uses (text, bytes, pictures, atlas tables).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AtlasLoader.h"
#include "engine/io/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    std::string error;
    const auto bundle = engine::AssetBundle::LoadFromMemory("fuzz", std::vector<std::uint8_t>(data, data + size), error);
    if (!bundle) return 0;
    for (const std::string& name : bundle->GetAllAssetNames()) {
        switch (bundle->Find(name)->type) {
            case engine::AssetType::Image: bundle->LoadSprite(name); break;
            case engine::AssetType::Text: bundle->LoadText(name); break;
            case engine::AssetType::Audio:
            case engine::AssetType::Atlas: bundle->LoadBytes(name); break;
        }
    }
    engine::LoadSpriteAtlas(*bundle, "fuzz");
    engine::UnloadUnusedAssets();
    return 0;
}

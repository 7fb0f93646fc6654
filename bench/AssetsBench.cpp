// Costs the game pays while loading pictures: packing the practice thumbnails, decoding
// a real level picture from the built "large" bundle, and scaling an overlay mark.
#include <benchmark/benchmark.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/TexturePacker.h"
#include "engine/gfx/TextureScale.h"
#include "engine/io/DataFolder.h"

namespace {

std::shared_ptr<engine::Texture> Gradient(int size) {
    auto texture = std::make_shared<engine::Texture>(size, size, engine::TextureFormat::RGB24);
    auto data = texture->mutableData();
    // The cast keeps the low eight bits: byte 10 is 70 ^ 3 = 69, byte 100 is 700 ^ 33 = 669,
    // stored as 157.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>((i * 7) ^ (i / 3));
    return texture;
}

void PackPracticeThumbnails(benchmark::State& state) {
    // Gradient runs once; the 64 entries are pointers to the same texture, so the packer gets
    // equal sizes and equal pixels.
    const std::vector<std::shared_ptr<engine::Texture>> thumbnails(64, Gradient(100));
    for (auto _ : state) benchmark::DoNotOptimize(engine::PackTextures(thumbnails));
}
BENCHMARK(PackPracticeThumbnails)->Unit(benchmark::kMillisecond);

void DecodeLevelPicture(benchmark::State& state) {
    std::string error;
    const auto bundle =
        engine::AssetBundle::LoadFromFile(engine::JoinPath(engine::AssetsFolder::StreamingAssets(), "large"), error);
    if (!bundle || bundle->GetAllAssetNames().empty()) {
        state.SkipWithError(("no built level pictures: " + error).c_str());
        return;
    }
    const std::string name = bundle->GetAllAssetNames().front();
    // The inner braces drop the sprite before the unloading, which would otherwise find it still
    // in use and leave the next round without a decode. The timer is not paused, so each round's
    // time includes the unloading.
    for (auto _ : state) {
        {
            const auto sprite = bundle->LoadSprite(name);
            if (!sprite) {
                state.SkipWithError("the level picture does not decode");
                return;
            }
            state.counters["side"] = static_cast<double>(sprite->texture()->width());
        }
        engine::UnloadUnusedAssets();  // the next round decodes again
    }
}
BENCHMARK(DecodeLevelPicture)->Unit(benchmark::kMillisecond);

void ScaleMark(benchmark::State& state) {
    const auto mark = Gradient(96);
    // The sides shrink by different factors, 96 to 60 and 96 to 40, so the scaling is not uniform.
    for (auto _ : state) benchmark::DoNotOptimize(engine::ScaleTexture(*mark, 60, 40));
}
BENCHMARK(ScaleMark)->Unit(benchmark::kMicrosecond);

}  // namespace

// What matching a puzzle code costs: the hash of a picture, and for an imported picture
// not hashed yet this visit, reading its file first (a code of an imported picture
// reads up to 64 of them once).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/PuzzleCode.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/random/Random.h"
#include "shell/PictureHash.h"

namespace {

std::shared_ptr<engine::Texture> Noise(int side) {
    auto picture = std::make_shared<engine::Texture>(side, side, engine::TextureFormat::RGB24);
    engine::Random random(side);
    for (std::uint8_t& byte : picture->mutableData()) byte = static_cast<std::uint8_t>(random.NextUInt() >> 24);
    return picture;
}

void BM_PictureHash(benchmark::State& state) {
    const auto picture = Noise(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(PictureHash(*picture));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(picture->data().size()));
}
BENCHMARK(BM_PictureHash)->Arg(1024)->Arg(2048)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_ReadAndHashImportedPicture(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "verotile-code-bench.png").string();
    if (!engine::SavePng(*Noise(static_cast<int>(state.range(0))), path)) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    for (auto _ : state) {
        auto decoded = engine::LoadImageFile(path);
        benchmark::DoNotOptimize(decoded ? PictureHash(**decoded) : 0u);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadAndHashImportedPicture)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_DecodePuzzleCode(benchmark::State& state) {
    const std::string code = *core::EncodePuzzleCode({9, core::PictureSource::Imported, 0x1234567u, 4242});
    for (auto _ : state) benchmark::DoNotOptimize(core::DecodePuzzleCode(code));
}
BENCHMARK(BM_DecodePuzzleCode);

}  // namespace

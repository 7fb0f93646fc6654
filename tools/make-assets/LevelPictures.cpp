#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/assets/BundleWriter.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "tools/make-assets/AtlasBuilder.h"
#include "tools/make-assets/NearTwins.h"
#include "tools/make-assets/Products.h"
#include "tools/make-assets/Raster.h"
#include "tools/make-assets/pictures/LevelPictures.h"

namespace tools {

bool MakeLevelPictures(const ContentPaths& paths) {
    const int count = art::LevelPictureCount();
    // Detailed opaque pictures keep their look as JPEG at a sixth of a PNG's size.
    const PictureEncoding encoding = PictureEncoding::Jpeg;
    std::vector<std::vector<std::uint8_t>> pngs(static_cast<std::size_t>(count));
    std::vector<AtlasItem> thumbnails(static_cast<std::size_t>(count));
    std::vector<TwinCounts> twins(static_cast<std::size_t>(count));

    // Pictures are independent, so workers take numbers in turn; each result has its
    // own slot, which keeps the output the same whatever the thread count.
    std::atomic<int> next{1};
    std::mutex encoder;  // SDL_image keeps shared state while it encodes
    const auto work = [&] {
        for (int number = next++; number <= count; number = next++) {
            auto picture = std::make_shared<engine::Texture>(art::GenerateLevelPicture(number, kLevelPictureSize));
            // The board cuts square RGB pictures; anything else is left out and fails the run.
            if (picture->width() != kLevelPictureSize || picture->height() != kLevelPictureSize ||
                picture->format() != engine::TextureFormat::RGB24) {
                continue;
            }
            twins[number - 1] = CountNearTwins(*picture);
            thumbnails[number - 1] = {std::to_string(number), ResizeByArea(*picture, kThumbnailSize, kThumbnailSize), {}};
            std::lock_guard lock(encoder);
            pngs[number - 1] = EncodePicture(*picture, encoding);
        }
    };
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < workers; ++i) threads.emplace_back(work);
    for (std::thread& thread : threads) thread.join();

    // Every picture is reported before the run fails, so one build shows all that pass the limit.
    bool distinct = true;
    for (int number = 1; number <= count; ++number) distinct = ReportNearTwins(number, twins[number - 1]) && distinct;
    if (!distinct) return false;

    engine::BundleWriter large;
    // A browser starts the tutorial before the campaign's pictures arrive: its one picture
    // comes first, in a bundle of its own.
    engine::BundleWriter first;
    if (paths.forBrowser && !pngs.empty() && !pngs.front().empty()) first.Add("1", engine::AssetType::Image, pngs.front());
    for (int number = 1; number <= count; ++number) {
        if (pngs[number - 1].empty()) {
            engine::Log::Error("level picture " + std::to_string(number) + " is not a square RGB picture of " +
                               std::to_string(kLevelPictureSize) + " pixels or cannot be encoded");
            return false;
        }
        large.Add(std::to_string(number), engine::AssetType::Image, std::move(pngs[number - 1]));
    }
    const std::string streaming = engine::JoinPath(paths.out, "streaming");
    const std::string resources = engine::JoinPath(paths.out, "resources");
    std::filesystem::create_directories(streaming);
    std::filesystem::create_directories(resources);
    const auto write = [&streaming](const engine::BundleWriter& bundle, const std::string& name) {
        const engine::Status written = bundle.Write(engine::JoinPath(streaming, name));
        if (!written) engine::Log::Error("streaming/" + name + ": " + written.error());
        return written.ok();
    };
    if (!write(large, "large") || (paths.forBrowser && !write(first, "first"))) return false;
    return WriteAtlas(thumbnails, engine::TextureFormat::RGB24, engine::JoinPath(resources, "small"), encoding);
}

}  // namespace tools

/*
 * Packs pictures onto as many atlas pages as they need and writes the pages and a sprite table
 * into one bundle. WriteAtlas takes the items in order and, for each page, searches with PackRun
 * for the longest run that still packs, draws that run and records where each sprite went. The
 * path is not written to until every page is encoded and the table, which refers to the pages by
 * name, has been added.
 */
#include "tools/make-assets/AtlasBuilder.h"

#include <algorithm>
#include <optional>

#include "engine/assets/AtlasFormat.h"
#include "engine/assets/BundleWriter.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/TexturePacker.h"
#include "engine/io/Log.h"

namespace tools {
namespace {

constexpr int kPadding = 1;

std::optional<engine::PackLayout> PackRun(const std::vector<AtlasItem>& items, std::size_t first, std::size_t count) {
    std::vector<engine::PixelRect> sizes;
    for (std::size_t i = first; i < first + count; ++i) {
        // The run must lie within items and each picture must be set. A 100 x 60 picture asks for
        // 102 x 62, one pixel more on every side.
        sizes.push_back({0, 0, items[i].picture->width() + 2 * kPadding, items[i].picture->height() + 2 * kPadding});
    }
    return engine::PackRectangles(sizes);
}

}  // namespace

bool WriteAtlas(const std::vector<AtlasItem>& items, engine::TextureFormat pageFormat, const std::string& path,
                PictureEncoding encoding) {
    engine::BundleWriter file;
    std::vector<engine::AtlasSpriteRecord> records;
    std::size_t first = 0;
    for (int page = 0; first < items.size(); ++page) {
        // The longest run of the next items that fits on one page.
        std::size_t low = 0;
        std::size_t high = items.size() - first;
        std::optional<engine::PackLayout> layout;
        while (low < high) {
            // Rounding up keeps the search moving: with low 6 and high 7 it tries 7, where
            // rounding down would try 6 again without end. The search relies on a shorter run
            // fitting whenever a longer one does.
            const std::size_t mid = (low + high + 1) / 2;
            if (auto tried = PackRun(items, first, mid)) {
                low = mid;
                layout = std::move(tried);
            } else {
                high = mid - 1;
            }
        }
        if (low == 0) {
            engine::Log::Error(path + ": sprite " + items[first].name + " is larger than a page");
            return false;
        }
        if (!layout || layout->places.size() != low) layout = PackRun(items, first, low);

        // The packer's canvas is a power of two; the page is cut to what its sprites cover, so
        // that no empty rows or columns are stored, decoded and held at every start.
        int usedWidth = 0, usedHeight = 0;
        for (const engine::PixelRect& place : layout->places) {
            usedWidth = std::max(usedWidth, place.x + place.width);
            usedHeight = std::max(usedHeight, place.y + place.height);
        }
        engine::Texture sheet(usedWidth, usedHeight, pageFormat);
        // Sprites are copied in without their padding, so the border pixels and gaps keep the
        // zeros set here.
        std::fill(sheet.mutableData().begin(), sheet.mutableData().end(), std::uint8_t{0});
        const std::string pageName = std::to_string(page);
        for (std::size_t i = 0; i < low; ++i) {
            const AtlasItem& item = items[first + i];
            // Place i belongs to item first + i, because the sizes went to the packer in that
            // order.
            const engine::PixelRect& place = layout->places[i];
            const engine::PixelRect rect{place.x + kPadding, place.y + kPadding, item.picture->width(),
                                         item.picture->height()};
            sheet.CopyPixelsFrom(*item.picture, 0, 0, rect.width, rect.height, rect.x, rect.y);
            records.push_back({item.name, pageName, rect, {0.5f, 0.5f}, item.border});
        }
        std::vector<std::uint8_t> png = EncodePicture(sheet, encoding);
        if (png.empty()) {
            engine::Log::Error(path + ": cannot encode page " + pageName);
            return false;
        }
        file.Add(pageName, engine::AssetType::Image, std::move(png));
        // low is at least 1 here, so each page uses up items and the loop ends.
        first += low;
    }
    const std::string table = engine::FormatAtlasTable(records);
    if (!file.Add(std::string(engine::kAtlasTableEntry), engine::AssetType::Atlas, {table.begin(), table.end()})) {
        return false;
    }
    const engine::Status written = file.Write(path);
    if (!written) engine::Log::Error(path + ": " + written.error());
    return written.ok();
}

}  // namespace tools

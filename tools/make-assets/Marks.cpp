#include <algorithm>
#include <filesystem>

#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "tools/make-assets/AtlasBuilder.h"
#include "tools/make-assets/Products.h"
#include "tools/make-assets/Raster.h"
#include "tools/make-assets/TextRenderer.h"

namespace tools {
namespace {

// The board blends every pixel of a mark's rectangle 70 % towards the mark, transparent
// ones too, so the mark is a dark badge: it keeps the white text legible on any picture.
constexpr engine::Color kBadge = engine::Color::Hex(0x101826, 0.85f);
constexpr engine::Color kText = engine::Color::White();
constexpr engine::Color kOutline = engine::Color::Hex(0x05080C);
// Wide enough (about 90 pixels) to show 1:1 on a 3 x 3 board of a 1080-pixel picture.
constexpr int kPointSize = 58;
constexpr int kOutlinePixels = 3;
constexpr int kPadding = 6;

struct Box {
    int left, bottom, right, top;  // inclusive pixel bounds of what is not transparent
};

Box Ink(const engine::Texture& texture) {
    Box box{texture.width(), texture.height(), -1, -1};
    const auto data = texture.data();
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x) {
            if (data[(static_cast<std::size_t>(y) * texture.width() + x) * 4 + 3] == 0) continue;
            box = {std::min(box.left, x), std::min(box.bottom, y), std::max(box.right, x), std::max(box.top, y)};
        }
    }
    return box;
}

}  // namespace

bool MakeMarks(const ContentPaths& paths) {
    TextRenderer font(engine::JoinPath(paths.robotoFolder, "Roboto-Bold.ttf"), kPointSize);
    if (!font.ok()) return false;
    std::vector<std::string> names;
    std::vector<std::shared_ptr<engine::Texture>> texts;
    for (int row = 1; row <= 9; ++row) {
        for (char column = 'A'; column <= 'I'; ++column) {
            names.push_back(std::string(1, column) + std::to_string(row));
            texts.push_back(font.Draw(names.back(), kText, kOutlinePixels, kOutline));
            if (!texts.back()) {
                engine::Log::Error("cannot draw the mark " + names.back());
                return false;
            }
        }
    }
    // One badge size for every mark, so that all marks on a board line up alike: the
    // union of the inked boxes, with every text centred on it.
    int inkWidth = 0;
    Box rows{1 << 20, 1 << 20, -1, -1};
    for (const auto& text : texts) {
        const Box ink = Ink(*text);
        inkWidth = std::max(inkWidth, ink.right - ink.left + 1);
        rows.bottom = std::min(rows.bottom, ink.bottom);
        rows.top = std::max(rows.top, ink.top);
    }
    const int width = inkWidth + 2 * kPadding;
    const int height = rows.top - rows.bottom + 1 + 2 * kPadding;
    std::vector<AtlasItem> marks;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto badge = std::make_shared<engine::Texture>(width, height, engine::TextureFormat::RGBA32);
        badge->FillRect(0, 0, width, height, kBadge);
        const Box ink = Ink(*texts[i]);
        const int x = (width - (ink.right - ink.left + 1)) / 2 - ink.left;
        DrawOver(*badge, *texts[i], x, kPadding - rows.bottom);
        badge->SetName(names[i]);
        marks.push_back({names[i], badge, {}});
    }
    const std::string resources = engine::JoinPath(paths.out, "resources");
    std::filesystem::create_directories(resources);
    return WriteAtlas(marks, engine::TextureFormat::RGBA32, engine::JoinPath(resources, "abc"));
}

}  // namespace tools

#include <algorithm>
#include <functional>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AtlasLoader.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "tools/make-assets/Products.h"
#include "tools/make-assets/Raster.h"
#include "tools/make-assets/TextRenderer.h"

namespace tools {
namespace {

constexpr int kSheetWidth = 2160;
constexpr int kMargin = 40;
constexpr engine::Color kBackground = engine::Color::Hex(0x17202E);
constexpr engine::Color kCell = engine::Color::Hex(0x223044);
constexpr engine::Color kLabel = engine::Color::Hex(0xC9D3E0);

struct Item {
    std::shared_ptr<engine::Texture> picture;
    std::string label;
};

// The sheet is a column of blocks, laid out first and drawn once its height is known.
struct Block {
    int height;
    std::function<void(engine::Texture&, int top)> draw;
};

class Sheet {
public:
    explicit Sheet(const ContentPaths& paths)
        : title_(engine::JoinPath(paths.robotoFolder, "Roboto-Medium.ttf"), 44),
          label_(engine::JoinPath(paths.robotoFolder, "Roboto-Regular.ttf"), 22) {}

    bool ok() const { return title_.ok() && label_.ok(); }

    void Title(const std::string& text) {
        auto drawn = title_.Draw(text, engine::Color::White());
        if (!drawn) return;
        blocks_.push_back({drawn->height() + 24, [drawn](engine::Texture& sheet, int top) {
                               Place(sheet, *drawn, kMargin, top + 12);
                           }});
    }

    // Items in cells of one size, each scaled to fit its cell, its label under it.
    void Grid(std::vector<Item> items, int cell) {
        const int labelHeight = 30;
        const int columns = std::max(1, (kSheetWidth - 2 * kMargin + 16) / (cell + 16));
        for (std::size_t first = 0; first < items.size(); first += columns) {
            std::vector<Item> row(items.begin() + static_cast<std::ptrdiff_t>(first),
                                  items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), first + columns)));
            for (Item& item : row) item.picture = Fit(*item.picture, cell, cell);
            std::vector<std::shared_ptr<engine::Texture>> labels;
            for (const Item& item : row) labels.push_back(label_.Draw(item.label, kLabel));
            blocks_.push_back({cell + labelHeight + 16, [row, labels, cell](engine::Texture& sheet, int top) {
                                   for (std::size_t i = 0; i < row.size(); ++i) {
                                       const int left = kMargin + static_cast<int>(i) * (cell + 16);
                                       engine::Texture back(cell, cell, engine::TextureFormat::RGB24);
                                       back.FillRect(0, 0, cell, cell, kCell);
                                       Place(sheet, back, left, top);
                                       const engine::Texture& picture = *row[i].picture;
                                       Place(sheet, picture, left + (cell - picture.width()) / 2,
                                             top + (cell - picture.height()) / 2);
                                       if (labels[i]) Place(sheet, *labels[i], left, top + cell + 2);
                                   }
                               }});
        }
    }

    // A whole atlas page, scaled down only when it is wider than the sheet.
    void Page(const engine::Texture& page) {
        auto shown = Fit(page, kSheetWidth - 2 * kMargin, 4096);
        blocks_.push_back({shown->height() + 16, [shown](engine::Texture& sheet, int top) {
                               engine::Texture back(shown->width(), shown->height(), engine::TextureFormat::RGB24);
                               back.FillRect(0, 0, back.width(), back.height(), kCell);
                               Place(sheet, back, kMargin, top);
                               Place(sheet, *shown, kMargin, top);
                           }});
    }

    bool Save(const std::string& file) const {
        int height = 2 * kMargin;
        for (const Block& block : blocks_) height += block.height;
        engine::Texture sheet(kSheetWidth, height, engine::TextureFormat::RGB24);
        sheet.FillRect(0, 0, kSheetWidth, height, kBackground);
        int top = kMargin;
        for (const Block& block : blocks_) {
            block.draw(sheet, top);
            top += block.height;
        }
        std::string error;
        if (!engine::SavePng(sheet, file, &error)) {
            engine::Log::Error(file + ": " + error);
            return false;
        }
        engine::Log::Info("contact sheet " + file + ": " + std::to_string(kSheetWidth) + " x " + std::to_string(height));
        return true;
    }

private:
    // Top-down placement on the bottom-up sheet.
    static void Place(engine::Texture& sheet, const engine::Texture& picture, int left, int top) {
        DrawOver(sheet, picture, left, sheet.height() - top - picture.height());
    }

    static std::shared_ptr<engine::Texture> Fit(const engine::Texture& picture, int width, int height) {
        const double scale = std::min({1.0, static_cast<double>(width) / picture.width(),
                                       static_cast<double>(height) / picture.height()});
        return ResizeByArea(picture, std::max(1, static_cast<int>(picture.width() * scale)),
                            std::max(1, static_cast<int>(picture.height() * scale)));
    }

    TextRenderer title_;
    TextRenderer label_;
    std::vector<Block> blocks_;
};

std::vector<Item> AtlasItems(const engine::SpriteAtlas& atlas) {
    std::vector<Item> items;
    for (const auto& sprite : atlas.sprites()) {
        const engine::Rect& r = sprite->rect();
        auto picture = sprite->texture()->CopyRect(static_cast<int>(r.x), static_cast<int>(r.y),
                                                   static_cast<int>(r.width), static_cast<int>(r.height));
        const std::string size = std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height));
        if (picture) items.push_back({picture, sprite->name() + " " + size});
    }
    return items;
}

}  // namespace

bool MakeContactSheet(const ContentPaths& paths, const std::string& file) {
    engine::AssetsFolder::SetOverride(paths.out);
    Sheet sheet(paths);
    if (!sheet.ok()) return false;
    bool complete = true;

    std::string error;
    const auto large = engine::AssetBundle::LoadFromFile(engine::JoinPath(engine::AssetsFolder::StreamingAssets(), "large"), error);
    if (large) {
        std::vector<Item> pictures;
        for (const std::string& name : large->GetAllAssetNames()) {
            if (const auto sprite = large->LoadSprite(name)) pictures.push_back({ResizeByArea(*sprite->texture(), 240, 240), name});
            engine::UnloadUnusedAssets();
        }
        sheet.Title("large: " + std::to_string(pictures.size()) + " level pictures");
        sheet.Grid(std::move(pictures), 240);
    } else {
        engine::Log::Error(error);
        complete = false;
    }

    for (const char* name : {"small", "abc", "home", "main"}) {
        const auto atlas = engine::LoadSpriteAtlas(name);
        if (!atlas) {
            complete = false;
            continue;
        }
        sheet.Title(std::string(name) + ": " + std::to_string(atlas->spriteCount()) + " sprites");
        if (std::string(name) == "small") {
            std::vector<const engine::Texture*> pages;
            for (const auto& sprite : atlas->sprites()) {
                if (std::find(pages.begin(), pages.end(), sprite->texture().get()) == pages.end()) {
                    pages.push_back(sprite->texture().get());
                }
            }
            for (const engine::Texture* page : pages) sheet.Page(*page);
        } else {
            sheet.Grid(AtlasItems(*atlas), std::string(name) == "abc" ? 120 : 200);
        }
    }
    engine::AssetsFolder::ClearOverride();
    return sheet.Save(file) && complete;
}

}  // namespace tools

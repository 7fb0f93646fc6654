/*
 * Draws generated assets onto one tall PNG for looking over by eye. A Sheet collects titles and
 * grids as blocks with a known height and a deferred draw function; Save adds up the heights,
 * creates the texture and runs the blocks from top to bottom. MakeContactSheet fills it from the
 * level bundle and the atlases in the output folder, MakePictureSheet from loose image files
 * grouped by folder. Both still save a sheet when some of the input fails to load, but then return
 * false.
 */
#include <algorithm>
#include <functional>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AtlasLoader.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/TextureScale.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "tools/make-assets/NearTwins.h"
#include "tools/make-assets/Products.h"
#include "tools/make-assets/Raster.h"
#include "tools/make-assets/TextRenderer.h"

namespace tools {
namespace {

// With margins of 40 this leaves 2080 pixels for cells, which Grid sets 16 pixels apart.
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
    // top counts downwards from the sheet's upper edge. The function runs in Save, long after the
    // call that made it, so it must hold its pictures itself.
    std::function<void(engine::Texture&, int top)> draw;
};

// Check ok() first, then call Title and Grid in the order the blocks should appear, and Save last.
class Sheet {
public:
    explicit Sheet(const ContentPaths& paths)
        : title_(engine::JoinPath(paths.robotoFolder, "Roboto-Medium.ttf"), 44),
          label_(engine::JoinPath(paths.robotoFolder, "Roboto-Regular.ttf"), 22) {}

    bool ok() const { return title_.ok() && label_.ok(); }

    void Title(const std::string& text) {
        auto drawn = title_.Draw(text, engine::Color::White());
        if (!drawn) return;
        // The 24 extra pixels are 12 above the text and 12 below it. Capturing the shared pointer
        // by value keeps the drawn text alive until Save.
        blocks_.push_back({drawn->height() + 24, [drawn](engine::Texture& sheet, int top) {
                               Place(sheet, *drawn, kMargin, top + 12);
                           }});
    }

    // Items in cells of one size, each scaled to fit its cell, its label under it: one
    // line per "\n"-separated part, shortened with an ellipsis to the cell's width.
    void Grid(std::vector<Item> items, int cell) {
        const int lineHeight = 28;
        int lines = 1;
        // The label with the most lines sets the height for the whole grid, so all its rows are
        // equally tall. "A1\n90x60" has one line break and so needs two lines, 56 pixels.
        for (const Item& item : items) lines = std::max(lines, 1 + static_cast<int>(std::count(item.label.begin(), item.label.end(), '\n')));
        const int labelHeight = lines * lineHeight;
        // The last cell in a row needs no gap after it, hence the added 16: cells of 200 give 2096
        // / 216 = 9 columns. A cell wider than the sheet still gets one column.
        const int columns = std::max(1, (kSheetWidth - 2 * kMargin + 16) / (cell + 16));
        for (std::size_t first = 0; first < items.size(); first += columns) {
            std::vector<Item> row(items.begin() + static_cast<std::ptrdiff_t>(first),
                                  items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), first + columns)));
            // Scaling happens now rather than at drawing time, so the block keeps only the fitted
            // copy, not the full-size picture.
            for (Item& item : row) item.picture = Fit(*item.picture, cell, cell);
            std::vector<std::vector<std::shared_ptr<engine::Texture>>> labels;
            for (const Item& item : row) labels.push_back(LabelLines(item.label, cell));
            // One block per row. Its height is the cell, the label lines and a 16-pixel gap to the
            // next row; everything is captured by value because Grid's locals are gone when Save
            // draws.
            blocks_.push_back({cell + labelHeight + 16, [row, labels, cell, lineHeight](engine::Texture& sheet, int top) {
                                   for (std::size_t i = 0; i < row.size(); ++i) {
                                       const int left = kMargin + static_cast<int>(i) * (cell + 16);
                                       engine::Texture back(cell, cell, engine::TextureFormat::RGB24);
                                       back.FillRect(0, 0, cell, cell, kCell);
                                       Place(sheet, back, left, top);
                                       const engine::Texture& picture = *row[i].picture;
                                       // Centres the picture in its cell: one of 480 x 270 in a
                                       // cell of 480 starts 105 pixels below the cell's top.
                                       Place(sheet, picture, left + (cell - picture.width()) / 2,
                                             top + (cell - picture.height()) / 2);
                                       for (std::size_t line = 0; line < labels[i].size(); ++line) {
                                           Place(sheet, *labels[i][line], left,
                                                 top + cell + 2 + static_cast<int>(line) * lineHeight);
                                       }
                                   }
                               }});
        }
    }

    bool Save(const std::string& file) const {
        // Must count the same margins and block heights that the drawing loop below steps through,
        // or the last blocks would run off the sheet or leave a gap.
        int height = 2 * kMargin;
        for (const Block& block : blocks_) height += block.height;
        engine::Texture sheet(kSheetWidth, height, engine::TextureFormat::RGB24);
        sheet.FillRect(0, 0, kSheetWidth, height, kBackground);
        int top = kMargin;
        for (const Block& block : blocks_) {
            block.draw(sheet, top);
            top += block.height;
        }
        if (const engine::Status saved = engine::SavePng(sheet, file); !saved) {
            engine::Log::Error(file + ": " + saved.error());
            return false;
        }
        engine::Log::Info("contact sheet " + file + ": " + std::to_string(kSheetWidth) + " x " + std::to_string(height));
        return true;
    }

private:
    // Splits the label at its line breaks and draws each part. A part for which nothing is drawn
    // gets no entry, so the result can be shorter than the number of parts.
    std::vector<std::shared_ptr<engine::Texture>> LabelLines(const std::string& label, int width) {
        std::vector<std::shared_ptr<engine::Texture>> lines;
        std::size_t start = 0;
        // "7\n90x60" is 7 characters long: the parts run from 0 to 1 and from 2 to 7, then start
        // becomes 8 and the loop ends. The comparison includes equality so that an empty last part
        // is still visited.
        while (start <= label.size()) {
            const std::size_t end = std::min(label.find('\n', start), label.size());
            if (auto line = label_.Draw(label_.Shorten(label.substr(start, end - start), width), kLabel)) {
                lines.push_back(std::move(line));
            }
            start = end + 1;
        }
        return lines;
    }

    // Top-down placement on the bottom-up sheet.
    static void Place(engine::Texture& sheet, const engine::Texture& picture, int left, int top) {
        // Row 0 is the lowest one, so the position is that of the picture's lower edge: a picture
        // 100 high at top 40 on a sheet 1000 high goes to 860.
        DrawOver(sheet, picture, left, sheet.height() - top - picture.height());
    }

    // Shrinks to fit with the proportions kept and never enlarges, since the scale is capped at 1.
    // For a cell of 200, 800 x 400 becomes 200 x 100, while 4000 x 10 would come to a height of 0
    // and is held at 1.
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

// Names in reading order: numbers by value ("2" before "10"), before any other name.
bool NameOrder(const std::string& a, const std::string& b) {
    const auto number = [](const std::string& name) {
        // At most nine digits count as a number, so std::stoi cannot overflow an int. Empty and
        // longer names are compared as text.
        const bool digits = !name.empty() && name.size() < 10 &&
                            std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
        return digits ? std::stoi(name) : -1;
    };
    const int x = number(a), y = number(b);
    // Exactly one of the two is a number, and that one goes first.
    if ((x >= 0) != (y >= 0)) return x >= 0;
    return x >= 0 ? x < y : a < b;
}

// The atlas's sprites in name order, each with its name and size.
std::vector<Item> AtlasItems(const engine::SpriteAtlas& atlas) {
    auto sprites = atlas.sprites();
    // Names such as "2" and "02" compare as equal; the stable sort leaves them in the atlas's own
    // order.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const auto& a, const auto& b) { return NameOrder(a->name(), b->name()); });
    std::vector<Item> items;
    for (const auto& sprite : sprites) {
        const engine::Rect& r = sprite->rect();
        auto picture = sprite->texture()->CopyRect(static_cast<int>(r.x), static_cast<int>(r.y),
                                                   static_cast<int>(r.width), static_cast<int>(r.height));
        const std::string size = std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height));
        if (picture) items.push_back({picture, sprite->name() + "\n" + size});
    }
    return items;
}

// A level picture as the board shows it with the overlay on: white grid lines and, in
// each block's lower-left corner, its mark a quarter (3 x 3) to half (9 x 9) of a block
// wide, blended 70 % over the picture. For judging the marks at their real size.
// White lines of an n x n cut, as the board draws them.
void DrawGrid(engine::Texture& board, int n) {
    // The cut uses the width alone, so the board is expected to be square. If n does not divide
    // it, the remaining pixels at the right and top get no lines.
    const int b = board.width() / n;
    for (int k = 0; k <= n; ++k) {
        // Inner lines are two pixels thick, one on each side of the block boundary, and the outer
        // ones a single pixel, to stay on the board. With blocks of 45 and n = 9 the lines start
        // at 0, 44, 89 and so on to 404.
        const int at = k == 0 ? 0 : k * b - 1;
        const int thickness = k == 0 || k == n ? 1 : 2;
        board.FillRect(at, 0, thickness, n * b, engine::Color::White());
        board.FillRect(0, at, n * b, thickness, engine::Color::White());
    }
}

// Works on a clone, so the source picture stays unmarked for the next cut.
std::shared_ptr<engine::Texture> MarkedBoard(const engine::Texture& picture, const engine::SpriteAtlas& abc, int n) {
    auto board = picture.Clone();
    const int b = picture.width() / n;
    DrawGrid(*board, n);
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            // Columns are letters from the left and rows are numbers from the bottom, the names
            // MakeMarks gives its sprites: "A1" is the lower-left block. A mark the atlas lacks
            // leaves its block bare.
            const auto sprite = abc.GetSprite(std::string(1, static_cast<char>('A' + column)) + std::to_string(row + 1));
            if (!sprite) continue;
            const engine::Rect& r = sprite->rect();
            const auto cut = sprite->texture()->CopyRect(static_cast<int>(r.x), static_cast<int>(r.y),
                                                         static_cast<int>(r.width), static_cast<int>(r.height));
            // The second factor is the mark's share of the block width: 0.25 for n = 3 and 0.5 for
            // n = 9. On a 1080-pixel picture that makes marks about 90 pixels wide in blocks of
            // 360, and about 60 in blocks of 120.
            const float factor = (static_cast<float>(b) / r.width) * ((n - 3) * 0.25f / 6.0f + 0.25f);
            const auto mark = engine::ScaleTexture(*cut, static_cast<int>(factor * r.width),
                                                   static_cast<int>(factor * r.height));
            if (!mark) continue;
            // The grid line covers the first pixel of the block, so an offset of 2 leaves one
            // pixel of picture between line and mark.
            const int x = column * b + 2;
            const int y = row * b + 2;
            std::vector<engine::Color> pixels = board->GetPixels(x, y, mark->width(), mark->height());
            const std::vector<engine::Color> ink = mark->GetPixels(0, 0, mark->width(), mark->height());
            // Each pixel of the mark's rectangle gets the same weight, whatever its alpha. A
            // channel of 200 under a mark value of 0 comes out as 60.
            for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = engine::Color::Lerp(pixels[i], ink[i], 0.7f);
            board->SetPixels(x, y, mark->width(), mark->height(), pixels);
        }
    }
    return board;
}

}  // namespace

bool MakeContactSheet(const ContentPaths& paths, const std::string& file) {
    // Has to come before the StreamingAssets path is asked for below, so that the content just
    // generated is the content shown.
    engine::AssetsFolder::SetOverride(paths.out);
    Sheet sheet(paths);
    if (!sheet.ok()) return false;
    // complete turns false as soon as one product is missing; found counts those that loaded, and
    // only when it is 0 is no sheet saved.
    bool complete = true;

    std::string error;
    const auto large = engine::AssetBundle::LoadFromFile(engine::JoinPath(engine::AssetsFolder::StreamingAssets(), "large"), error);
    int found = large ? 1 : 0;
    if (large) {
        std::vector<Item> pictures;
        for (const std::string& name : large->GetAllAssetNames()) {
            // Cut at 9 x 9 with the near-twin count, where look-alike tiles show most.
            if (const auto sprite = large->LoadSprite(name)) {
                // 405 is 9 times 45, so a cut into nine has tiles of whole pixels, and it equals
                // the grid's cell, so Fit does not scale the lines again.
                auto cut = ResizeByArea(*sprite->texture(), 405, 405);
                DrawGrid(*cut, kTwinLimitCut);
                // Counted on the full-size texture, so neither the scaling nor the white lines
                // affect the number.
                const int twins = NearTwinTiles(*sprite->texture(), kTwinLimitCut);
                pictures.push_back({cut, name + "   near twins at 9x9: " + std::to_string(twins)});
            }
            // Runs when the sprite has gone out of scope and only the small copy is still held
            // here.
            engine::UnloadUnusedAssets();
        }
        sheet.Title("large: " + std::to_string(pictures.size()) + " level pictures");
        sheet.Grid(std::move(pictures), 405);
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
        // The marks are also shown in use, which takes a level picture as well as their atlas.
        if (std::string(name) == "abc" && large && large->Contains("1")) {
            if (const auto picture = large->LoadSprite("1")) {
                // Half the usable width is (2160 - 80 - 16) / 2 = 1032. Two such cells and their
                // gap fill a row exactly, and as the cell is as large as the cut-out, Fit leaves
                // it at its real size.
                const int side = std::min(picture->texture()->width(), (kSheetWidth - 2 * kMargin - 16) / 2);
                std::vector<Item> boards;
                for (const int n : {3, 9}) {
                    const auto board = MarkedBoard(*picture->texture(), *atlas, n);
                    // The bottom-left corner at its real pixel size.
                    boards.push_back({board->CopyRect(0, 0, side, side), "level 1 on " + std::to_string(n) + " x " +
                                                                           std::to_string(n) + ", actual size"});
                }
                sheet.Grid(std::move(boards), side);
            }
        }
        sheet.Grid(AtlasItems(*atlas), std::string(name) == "abc" ? 120 : 200);
        ++found;
    }
    engine::AssetsFolder::ClearOverride();
    if (found == 0) {
        engine::Log::Error("contact sheet: " + paths.out +
                           " holds none of the game's content (streaming/large, resources/small, abc, home, main); "
                           "generate it first: make-assets --out DIR --svg DIR --language DIR");
        return false;
    }
    // Save stands first so that an incomplete sheet is written too before false is returned.
    return sheet.Save(file) && complete;
}

bool MakePictureSheet(const ContentPaths& paths, const std::string& title, const std::vector<std::string>& pictures,
                      const std::string& file) {
    Sheet sheet(paths);
    if (!sheet.ok()) return false;
    sheet.Title(title);
    // One group per folder, each picture labelled by its name.
    bool complete = true;
    std::string folder;
    std::vector<Item> group;
    // Ends the current group as a folder title and its grid. It does nothing while the group is
    // empty, as at the first folder change, and clear() puts the moved-from vector back into a
    // known state.
    const auto close = [&] {
        if (group.empty()) return;
        sheet.Title(folder);
        sheet.Grid(std::move(group), 480);
        group.clear();
    };
    for (const std::string& path : pictures) {
        const std::size_t slash = path.rfind('/');
        const std::string parent = slash == std::string::npos ? "" : path.substr(0, slash);
        // Only the last folder name counts: "out/art/7.png" gives "art". Neighbouring paths whose
        // folders share that name fall into one group, and a folder that comes up again later gets
        // a second title.
        const std::string here = parent.substr(parent.rfind('/') == std::string::npos ? 0 : parent.rfind('/') + 1);
        if (here != folder) {
            close();
            folder = here;
        }
        auto picture = engine::LoadImageFile(path);
        if (!picture) {
            engine::Log::Error(path + ": " + picture.error());
            complete = false;
            continue;
        }
        std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
        if (name.ends_with(".png")) name.resize(name.size() - 4);
        group.push_back({*picture, name});
    }
    // No folder change follows the last group, so it has to be closed here.
    close();
    return sheet.Save(file) && complete;
}

}  // namespace tools

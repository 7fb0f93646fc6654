/*
 * Renders SVG sources with librsvg and cairo into the UI atlases and the icon files. For the
 * atlases, CollectSprites gathers the files of two folders, reads each one's nine-slice border
 * with ReadBorder and its pixels with Rasterise, and passes the items on to WriteAtlas. MakeIcon
 * uses the same Rasterise, but also asks for squares of fixed size. Errors travel up as Result
 * values and are logged where the file's name is known.
 */
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "engine/base/ParseNumber.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "tools/make-assets/AtlasBuilder.h"
#include "tools/make-assets/Products.h"
#include "tools/make-assets/Raster.h"

namespace tools {
namespace {

// data-border="L B R T" on the root element: the nine-slice edges in pixels.
engine::Result<engine::SpriteBorder> ReadBorder(const std::vector<std::uint8_t>& svg) {
    pugi::xml_document document;
    if (!document.load_buffer(svg.data(), svg.size())) return engine::Error{"not well-formed XML"};
    const pugi::xml_attribute attribute = document.document_element().attribute("data-border");
    // The attribute is optional: a sprite without it gets a default border, while one that has it
    // must give exactly four numbers.
    if (!attribute) return engine::SpriteBorder{};
    std::vector<float> edges;
    const std::string_view text = attribute.value();
    // Each pass takes one number and moves `at` to the whitespace after it. For "8 8 12 12" the
    // numbers start at 0, 2, 4 and 7, and the last one ends at the text's end.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = text.find_first_not_of(" \t\n", at);
        if (start == std::string_view::npos) break;
        // For the last number no whitespace follows and the search gives npos; the minimum turns
        // that into the text's length, which keeps the substring and the next `at` in range.
        const std::size_t end = std::min(text.find_first_of(" \t\n", start), text.size());
        const auto edge = engine::ParseFloat<float>(text.substr(start, end - start));
        if (!edge || *edge < 0) return engine::Error{"data-border needs four numbers of at least 0"};
        edges.push_back(*edge);
        at = end;
    }
    if (edges.size() != 4) return engine::Error{"data-border needs four numbers of at least 0"};
    return engine::SpriteBorder{edges[0], edges[1], edges[2], edges[3]};
}

// A square picture of `side` pixels with the drawing at `share` of it in the middle, over
// `background` where given; no square: the drawing at its own size.
struct Square {
    int side = 0;
    double share = 1.0;
    std::optional<engine::Color> background;
};

// Draws the SVG on a cairo surface and converts that into a texture. Without a square, the surface
// takes the drawing's own size; with one, the side decides, and the drawing is scaled into a
// viewport centred in it. The intrinsic size is checked in both cases, so even an SVG meant for a
// square must state one within the range.
engine::Result<std::shared_ptr<engine::Texture>> Rasterise(const std::vector<std::uint8_t>& svg,
                                                           const std::optional<Square>& square = std::nullopt) {
    GError* failure = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(svg.data(), svg.size(), &failure);
    if (handle == nullptr) {
        engine::Error error{failure != nullptr ? failure->message : "unreadable SVG"};
        if (failure != nullptr) g_error_free(failure);
        return error;
    }
    std::string error;
    double width = 0;
    double height = 0;
    std::shared_ptr<engine::Texture> picture;
    // With one pixel of padding on each side, a sprite of 2046 pixels just fills a page 2048 wide.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) || width < 1 || height < 1 ||
        width > 2046 || height > 2046) {
        error = "the root element needs a width and a height of 1 to 2046 pixels";
    } else {
        // Rounding up keeps a fractional edge: a drawing 40.5 wide gets 41 pixels, while the
        // viewport stays 40.5, so nothing is stretched.
        const int w = square ? square->side : static_cast<int>(std::ceil(width));
        const int h = square ? square->side : static_cast<int>(std::ceil(height));
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cairo = cairo_create(surface);
        RsvgRectangle viewport{0, 0, width, height};
        if (square) {
            // For a side of 512 and a share of 0.6, the drawing gets 307.2 pixels and starts 102.4
            // from each edge.
            const double drawn = square->side * square->share;
            viewport = {(square->side - drawn) / 2, (square->side - drawn) / 2, drawn, drawn};
            if (const auto& fill = square->background) {
                cairo_set_source_rgba(cairo, fill->r, fill->g, fill->b, fill->a);
                // The background has to be painted before the document is rendered, or it would
                // cover the drawing.
                cairo_paint(cairo);
            }
        }
        if (rsvg_handle_render_document(handle, cairo, &viewport, &failure)) {
            // Cairo may hold back drawing, so the surface is flushed before its memory is read
            // directly. That memory belongs to the surface, which is why the conversion comes
            // before the destroy calls. Rows are addressed by cairo's stride, which can be larger
            // than four bytes times the width.
            cairo_surface_flush(surface);
            picture = FromArgbRows(cairo_image_surface_get_data(surface), w, h, cairo_image_surface_get_stride(surface),
                                   true);
        } else {
            error = failure != nullptr ? failure->message : "cannot render";
            if (failure != nullptr) g_error_free(failure);
        }
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
    }
    g_object_unref(handle);
    if (!picture) return engine::Error{error};
    return picture;
}

// Every SVG of the folders, by file name; a name in two folders is an error.
bool CollectSprites(const std::vector<std::string>& folders, std::vector<AtlasItem>& items) {
    std::vector<std::filesystem::path> files;
    for (const std::string& folder : folders) {
        std::error_code missing;
        if (!std::filesystem::is_directory(folder, missing)) engine::Log::Error("no SVG folder " + folder);
        for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
            if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
        }
    }
    // Sorting by name without the folder puts equal names from different folders next to each
    // other, so the loop below finds a duplicate by looking at the last item alone. It also makes
    // the order of the sprites independent of the directory order.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.stem().string() < b.stem().string(); });
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        if (!items.empty() && items.back().name == name) {
            engine::Log::Error(file.string() + ": another folder has a sprite of that name");
            return false;
        }
        std::vector<std::uint8_t> svg;
        const engine::FileRead read = engine::ReadWholeFile(file.string(), svg);
        // A failed read or border is carried forward as the error of the next step, so the one
        // check on `picture` covers all three. Past that check `border` is known to hold a value
        // too.
        auto border = read ? ReadBorder(svg) : engine::Error{"cannot be read: " + read.error};
        auto picture = border ? Rasterise(svg) : engine::Error{border.error()};
        if (!picture) {
            engine::Log::Error(file.string() + ": " + picture.error());
            return false;
        }
        AtlasItem item{name, std::move(*picture), *border};
        item.picture->SetName(name);
        items.push_back(std::move(item));
    }
    return true;
}

}  // namespace

bool MakeUiAtlases(const ContentPaths& paths) {
    const std::string resources = engine::JoinPath(paths.out, "resources");
    std::filesystem::create_directories(resources);
    for (const char* atlas : {"home", "main"}) {
        std::vector<AtlasItem> items;
        // The shared sprites go into both atlases, so a name in shared/ must not recur in home/ or
        // main/, whereas home/ and main/ may use the same name. Nothing is written for an atlas
        // whose sprites could not all be collected.
        if (!CollectSprites({engine::JoinPath(paths.svg, atlas), engine::JoinPath(paths.svg, "shared")}, items) ||
            !WriteAtlas(items, engine::TextureFormat::RGBA32, engine::JoinPath(resources, atlas))) {
            return false;
        }
        engine::Log::Info(std::string("resources/") + atlas + ": " + std::to_string(items.size()) + " sprites");
    }
    return true;
}

bool MakeIcon(const ContentPaths& paths) {
    const std::string source = engine::JoinPath(paths.svg, "home/logo.svg");
    std::vector<std::uint8_t> svg;
    const engine::FileRead read = engine::ReadWholeFile(source, svg);
    // This first rendering, at the SVG's own size, also checks the source before the output folder
    // is created.
    auto icon = read ? Rasterise(svg) : engine::Error{"cannot be read: " + read.error};
    if (!icon) {
        engine::Log::Error(source + ": " + icon.error());
        return false;
    }
    const std::string folder = engine::JoinPath(paths.out, "icon");
    std::filesystem::create_directories(folder);
    // The program's icon at its own size, and a web app's: 192 and 512 pixels, and one a
    // launcher may cut to any shape, whose logo stays inside the circle of 80 % it keeps.
    const engine::Color page = engine::Color::Hex(0x17202E);
    const std::pair<const char*, std::optional<Square>> sizes[] = {
        {"verotile.png", std::nullopt},
        {"verotile-192.png", Square{192, 1.0, std::nullopt}},
        {"verotile-512.png", Square{512, 1.0, std::nullopt}},
        {"verotile-maskable.png", Square{512, 0.6, page}},
    };
    for (const auto& [name, square] : sizes) {
        // The entry without a square takes the picture already rendered above. It is moved out, so
        // only one entry of the table may have no square; the others are rendered afresh from the
        // SVG, which keeps them sharp at their size.
        auto picture = square ? Rasterise(svg, square) : std::move(icon);
        const engine::Status saved =
            picture ? engine::SavePng(**picture, engine::JoinPath(folder, name)) : engine::Status{engine::Error{picture.error()}};
        if (!saved) {
            engine::Log::Error(std::string("icon/") + name + ": " + saved.error());
            return false;
        }
    }
    return true;
}

}  // namespace tools

#pragma once

#include <memory>
#include <string>

#include "engine/gfx/Texture.h"
#include "engine/math/Color.h"

typedef struct _TTF_Font TTF_Font;

namespace tools {

// One font file at one size, drawing anti-aliased text into RGBA textures.
class TextRenderer {
public:
    TextRenderer(const std::string& fontPath, int pointSize);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool ok() const { return font_ != nullptr; }
    // The text in fill colour; with an outline of that many pixels in outlineColor around
    // it. Null when the text cannot be drawn.
    std::shared_ptr<engine::Texture> Draw(const std::string& text, engine::Color fill, int outline = 0,
                                          engine::Color outlineColor = engine::Color::Black());
    // The text, or as much of its start as fits `width` pixels followed by an ellipsis.
    std::string Shorten(const std::string& text, int width);

private:
    std::shared_ptr<engine::Texture> Render(const std::string& text, engine::Color color);
    int WidthOf(const std::string& text);

    TTF_Font* font_ = nullptr;
};

}  // namespace tools

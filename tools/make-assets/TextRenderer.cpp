/*
 * Draws text with SDL_ttf into RGBA textures, optionally outlined, and measures or shortens it to
 * a pixel width. The constructor opens the font that all methods share; when that fails the error
 * is logged, Draw returns null and WidthOf returns 0. Draw switches the font's outline setting
 * around its calls to Render and resets it to 0, so later measurements are taken without an
 * outline.
 */
#include "tools/make-assets/TextRenderer.h"

#include <SDL2/SDL_ttf.h>

#include "engine/io/Log.h"
#include "tools/make-assets/Raster.h"

namespace tools {
namespace {

SDL_Color ToSdl(engine::Color color) {
    return {engine::ChannelToByte(color.r), engine::ChannelToByte(color.g), engine::ChannelToByte(color.b),
            engine::ChannelToByte(color.a)};
}

}  // namespace

TextRenderer::TextRenderer(const std::string& fontPath, int pointSize) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        engine::Log::Error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        return;
    }
    font_ = TTF_OpenFont(fontPath.c_str(), pointSize);
    if (font_ == nullptr) engine::Log::Error("cannot open font " + fontPath + ": " + TTF_GetError());
}

TextRenderer::~TextRenderer() {
    if (font_ != nullptr) TTF_CloseFont(font_);
}

// Needs an open font, which Draw checks first. Both surfaces are freed here, on the failure path
// too, since the texture holds its own copy of the pixels.
std::shared_ptr<engine::Texture> TextRenderer::Render(const std::string& text, engine::Color color) {
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font_, text.c_str(), ToSdl(color));
    if (drawn == nullptr) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    if (argb == nullptr) return nullptr;
    // Blended text carries straight alpha, so the colours are taken over unscaled.
    auto texture = FromArgbRows(static_cast<const unsigned char*>(argb->pixels), argb->w, argb->h, argb->pitch, false);
    SDL_FreeSurface(argb);
    return texture;
}

std::shared_ptr<engine::Texture> TextRenderer::Draw(const std::string& text, engine::Color fill, int outline,
                                                    engine::Color outlineColor) {
    if (font_ == nullptr) return nullptr;
    TTF_SetFontOutline(font_, 0);
    auto inner = Render(text, fill);
    if (!inner || outline <= 0) return inner;
    // SDL_ttf draws the outlined glyphs larger by the outline on every side.
    TTF_SetFontOutline(font_, outline);
    auto outer = Render(text, outlineColor);
    TTF_SetFontOutline(font_, 0);
    if (!outer) return nullptr;
    // The outlined image goes underneath; with an outline of 3 the fill is shifted by (3, 3) to
    // sit centred on it.
    DrawOver(*outer, *inner, outline, outline);
    return outer;
}

int TextRenderer::WidthOf(const std::string& text) {
    int width = 0;
    if (font_ == nullptr || TTF_SizeUTF8(font_, text.c_str(), &width, nullptr) != 0) return 0;
    return width;
}

std::string TextRenderer::Shorten(const std::string& text, int width) {
    if (WidthOf(text) <= width) return text;
    static const std::string kEllipsis = "\u2026";
    // Cut only between characters: never before a UTF-8 continuation byte.
    std::size_t keep = text.size();
    while (keep > 0) {
        // Steps back over one whole character: from the end of "aé", bytes 61 C3 A9, it passes A9
        // and stops at C3, leaving "a".
        do {
            --keep;
        } while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80);
        const std::string shortened = text.substr(0, keep) + kEllipsis;
        if (WidthOf(shortened) <= width) return shortened;
    }
    // Reached when even the ellipsis alone is too wide, so the result can exceed width.
    return kEllipsis;
}

}  // namespace tools

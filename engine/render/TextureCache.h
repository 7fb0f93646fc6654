#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "engine/gfx/Texture.h"
#include "engine/math/Rect.h"
#include "engine/ui/DrawList.h"

namespace engine {

// The renderer's copies of textures, keyed by Texture::id() and refreshed when the
// version changes. An accelerated renderer draws from a copy of each texture whole. A
// software renderer keeps none of those: it draws from copies of just the sprite rectangles
// it draws, scaled to the size they are drawn at (smoothly filtered once) and with their
// colour tint applied, because scaling and tinting while blending are what cost a software
// renderer its frame; it then only copies or blends.
class TextureCache {
public:
    struct Prepared {
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};
        bool opaque = false;  // every pixel of the source rectangle is opaque
        bool tinted = false;  // the colour tint is in the pixels already
        // Every pixel of the source rectangle this colour (straight alpha): drawn as a filled
        // rectangle, which costs a software renderer neither a scaled copy nor a texture blit.
        std::optional<SDL_Color> solid;
    };

    TextureCache(SDL_Renderer* renderer, bool software);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // `source` in the texture's bottom-left pixel coordinates; the result's in SDL's top-down
    // ones, in the returned texture, which may hold more than the source rectangle. A draw size
    // of 0 asks for the rectangle as it is, untinted (a mirrored mesh).
    std::optional<Prepared> Prepare(const std::shared_ptr<Texture>& texture, const Rect& source,
                                    int drawWidth, int drawHeight, SDL_Color tint);
    // A turned item drawn upright with smooth edges (see TurnTexture), to be copied to
    // `target` (top-down screen pixels); kept while it is drawn the same way.
    struct Turned {
        SDL_Texture* texture = nullptr;
        SDL_Rect target{};
    };
    std::optional<Turned> PrepareTurned(const DrawItem& item, int screenHeight);
    // The texture whole on the display, as an accelerated renderer draws from it; null on
    // failure. A software renderer has no use for it.
    SDL_Texture* Upload(const std::shared_ptr<Texture>& texture);
    // Forgets textures that are gone or unused for a while.
    void EndFrame();
    // Pixels in all the textures held, pages and copies.
    std::size_t pixels() const;

private:
    struct Region {
        bool opaque = true;
        std::optional<std::uint32_t> colour;  // ARGB, when the region is one colour
    };
    // What is known of one source texture; its copies go when it does.
    struct Source {
        std::weak_ptr<Texture> texture;
        std::uint64_t version = 0;
        std::uint64_t lastUse = 0;
        std::map<std::tuple<int, int, int, int>, Region> regions;
        SDL_Texture* page = nullptr;  // the whole texture, accelerated renderer only
        std::uint64_t pageVersion = 0;
        int pageWidth = 0;
        int pageHeight = 0;
    };
    // Texture id, version, source rectangle, drawn size, tint (0xRRGGBB).
    using ScaledKey = std::tuple<std::uint64_t, std::uint64_t, int, int, int, int, int, int, std::uint32_t>;
    struct Scaled {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUse = 0;
        std::size_t pixels = 0;
    };

    Source& Track(const std::shared_ptr<Texture>& texture);
    const Region& Inspect(Source& entry, const Texture& texture, const SDL_Rect& region);
    SDL_Texture* Copy(const Texture& texture, const SDL_Rect& region, bool opaque, int width, int height,
                      SDL_Color tint);
    SDL_Texture* ScaledCopy(const Texture& texture, const SDL_Rect& region, bool opaque, int width,
                            int height, SDL_Color tint);

    SDL_Renderer* renderer_;
    bool software_;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::uint64_t, Source> sources_;
    std::map<ScaledKey, Scaled> scaled_;
    std::size_t scaledPixels_ = 0;
    // Texture id (0: a solid colour), version, source rectangle, size and angle in
    // thousandths, tint (0xRRGGBBAA), the centre's fraction of a pixel in eighths.
    using TurnedKey = std::tuple<std::uint64_t, std::uint64_t, int, int, int, int, int, int, int, std::uint32_t, int, int>;
    struct TurnedCopy {
        std::weak_ptr<Texture> source;  // empty for a solid colour
        SDL_Texture* texture = nullptr;
        int left = 0, bottom = 0, width = 0, height = 0;  // from the centre's whole pixel
        std::uint64_t lastUse = 0;
    };
    std::map<TurnedKey, TurnedCopy> turned_;
};

}  // namespace engine

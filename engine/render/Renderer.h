#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/math/Color.h"
#include "engine/render/DrawDamage.h"
#include "engine/ui/DrawList.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class TextureCache;

// How a window draws. Auto takes the GPU where a driver for one exists; where OpenGL would
// only be a software rasteriser (Mesa's llvmpipe under Xvfb or without a GPU), SDL's own
// software renderer is lighter and starts faster.
enum class RendererChoice { Auto, Software, Accelerated };

// Draws a draw list with SDL_Renderer: into a window, or with the software renderer
// into a surface (headless). Opaque pictures are copied without blending; only what
// has alpha is blended. A software renderer keeps its picture between frames, so it
// redraws (and a window shows) only where the list differs from the one drawn before.
class Renderer {
public:
    // A software renderer on a surface of that size; null (and an error line) on failure.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    // A renderer for the window as chosen; an accelerated one falls back to software.
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, RendererChoice choice);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Vector2 outputSize() const;
    // Offscreen only: a new surface of that size.
    bool ResizeOffscreen(int width, int height);

    void Draw(const DrawList& list, Color background = Color::Black());
    // Puts a texture on the display ahead of the frame that first draws it (accelerated only:
    // a software renderer copies the rectangles it draws as it first draws them).
    void Upload(const std::shared_ptr<Texture>& texture);
    void Present();
    // The next frame is drawn and shown whole: the window was uncovered or its picture lost.
    void Invalidate() { drawnValid_ = false; }
    // What was drawn last, RGB24, rows bottom-up; null on failure.
    std::shared_ptr<Texture> ReadPixels() const;
    // Pixels in the textures kept between frames: what drawing costs in memory.
    std::size_t cachedPixels() const;

private:
    Renderer(SDL_Renderer* renderer, SDL_Surface* surface, bool software);
    bool CoversScreen(const DrawList& list, Vector2 size);
    // Draws one item clipped to `area` (whole pixels, top-down); `whole` says the area is the screen.
    void DrawItemIn(const DrawItem& item, int screenHeight, const SDL_Rect& area, bool whole);
    // Keeps the cached copies of an item that stays on screen undrawn.
    void Keep(const DrawItem& item, int screenHeight);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // offscreen target, owned; null for a window
    std::unique_ptr<TextureCache> cache_;
    bool software_;
    // What the picture shows now, for the next frame to redraw only what differs.
    DrawList drawn_;
    bool drawnValid_ = false;
    Vector2 drawnSize_;
    Color drawnBackground_;
    // Shown at the next Present: all, or these boxes.
    bool showWhole_ = true;
    std::vector<PixelBox> showAreas_;
};

}  // namespace engine

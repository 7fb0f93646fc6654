#pragma once

#include <memory>

#include "engine/gfx/Texture.h"
#include "engine/math/Color.h"
#include "engine/ui/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class TextureCache;

// Draws a draw list with SDL_Renderer: into a window, or with the software renderer
// into a surface (headless). Opaque pictures are copied without blending; only what
// has alpha is blended.
class Renderer {
public:
    // A software renderer on a surface of that size; null (and an error line) on failure.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    // A renderer for the window: accelerated where possible, else software.
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Vector2 outputSize() const;
    // Offscreen only: a new surface of that size.
    bool ResizeOffscreen(int width, int height);

    void Draw(const DrawList& list, Color background = Color::Black());
    void Present();
    // What was drawn last, RGB24, rows bottom-up; null on failure.
    std::shared_ptr<Texture> ReadPixels() const;

private:
    Renderer(SDL_Renderer* renderer, SDL_Surface* surface, bool software);
    bool CoversScreen(const DrawList& list, Vector2 size);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // offscreen target, owned; null for a window
    std::unique_ptr<TextureCache> cache_;
};

}  // namespace engine

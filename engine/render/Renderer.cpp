/*
 * Turns a draw list with its origin at the bottom left into SDL calls, whose origin is at the top
 * left. Draw compares the list with the one drawn before, clears the areas that differ, draws each
 * item once for every such area it touches, and records the areas for Present to show. Pictures
 * come from the texture cache as prepared copies, and items that need no drawing still ask for
 * theirs through Keep before the cache ends its frame. Partial drawing relies on the remembered
 * list, size and background matching what the target really holds, so whatever replaces the target
 * must clear drawnValid_.
 */
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/io/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

SDL_Color Bytes(Color c) {
    return {ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a)};
}

// Whole-pixel edges, so neighbouring quads meet without gaps or overlaps.
SDL_Rect PixelRect(float left, float bottom, float right, float top, int screenHeight) {
    // Edges are rounded, not sizes: quads from 0 to 10.4 and from 10.4 to 20 both put the shared
    // edge at 10. Rounding a width separately could open a gap.
    const int x0 = static_cast<int>(std::lround(left)), x1 = static_cast<int>(std::lround(right));
    const int y0 = static_cast<int>(std::lround(bottom)), y1 = static_cast<int>(std::lround(top));
    // The top edge becomes y: on a screen 1920 high, a top of 1900 gives y = 20.
    return {x0, screenHeight - y1, x1 - x0, y1 - y0};
}

// A GPU that OpenGL can drive shows as a render node this process may open; without one
// Mesa falls back to its software rasteriser. LIBGL_ALWAYS_SOFTWARE asks for that anyway.
bool HasGpuDriver() {
#ifdef __EMSCRIPTEN__
    return true;  // the browser's WebGL
#else
    // Unset, empty and "0" all leave the choice to the search below.
    if (const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE"); software != nullptr && *software != '\0' &&
                                                                     std::string_view(software) != "0") {
        return false;
    }
    std::error_code error;
    // With the error code, a missing directory gives an empty loop instead of an exception, and
    // the answer is then false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().rfind("renderD", 0) != 0) continue;
        // Opening the node tests the permission too: one that exists but is closed to this process
        // does not count.
        const int node = ::open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
        if (node >= 0) {
            ::close(node);
            return true;
        }
    }
    return false;
#endif
}

// Where an upright item lands, in whole pixels, top-down.
SDL_Rect Target(const DrawItem& item, int screenHeight) {
    // The absolute size gives a mirrored item the same rectangle as its unmirrored twin.
    const float halfWidth = std::fabs(item.size.x) * 0.5f, halfHeight = std::fabs(item.size.y) * 0.5f;
    return PixelRect(item.center.x - halfWidth, item.center.y - halfHeight, item.center.x + halfWidth,
                     item.center.y + halfHeight, screenHeight);
}

// A mirrored item is drawn as a mesh from its rectangle as it is; only upright copies use a scaled copy.
bool IsMesh(const DrawItem& item) {
    return item.size.x < 0.0f || item.size.y < 0.0f;
}

}  // namespace

bool Renderer::CoversScreen(const DrawList& list, Vector2 size) {
    // An opaque upright first quad over the whole screen makes clearing it wasted work.
    if (list.empty()) return false;
    const DrawItem& first = list.front();
    if (first.angle != 0.0f || first.clipped || first.color.a < 1.0f || first.size.x < 0.0f ||
        first.size.y < 0.0f) {
        return false;
    }
    const int height = static_cast<int>(size.y);
    // Tested after rounding to whole pixels, so an edge at 0.3 still counts as reaching the
    // border.
    const SDL_Rect target = Target(first, height);
    if (target.x > 0 || target.y > 0 || target.x + target.w < static_cast<int>(size.x) ||
        target.y + target.h < height) {
        return false;
    }
    if (!first.texture) return true;
    // The same request DrawItemIn makes for this item later. A picture with see-through pixels
    // does not count as covering, since the background would show through it.
    const auto prepared =
        cache_->Prepare(first.texture, first.source, target.w, target.h, Bytes(first.color));
    return prepared && prepared->opaque;
}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface, bool software)
    : renderer_(renderer),
      surface_(surface),
      cache_(std::make_unique<TextureCache>(renderer, software)),
      software_(software) {}

Renderer::~Renderer() {
    // The order matters: the cached textures belong to the renderer, and an offscreen renderer
    // draws into the surface, so each goes before what it depends on.
    cache_.reset();
    SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws into the surface without owning it, so both failure and
    // destruction free the surface separately.
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        Log::Error(std::string("render: no software renderer: ") + SDL_GetError());
        if (surface != nullptr) SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, surface, true));
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, RendererChoice choice) {
    if (choice == RendererChoice::Auto) choice = HasGpuDriver() ? RendererChoice::Accelerated : RendererChoice::Software;
    SDL_Renderer* renderer = nullptr;
    if (choice == RendererChoice::Accelerated) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // Reached with null both when software was chosen and when the accelerated renderer could not
    // be made.
    if (renderer == nullptr) {
        // Without this the window's framebuffer would itself be drawn through OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        Log::Error(std::string("render: no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    Log::Info(std::string("render: ") + info.name);
    // The flag comes from the renderer SDL really made, not from the choice, because it decides
    // whether frames may be drawn in parts.
    return std::unique_ptr<Renderer>(
        new Renderer(renderer, nullptr, (info.flags & SDL_RENDERER_SOFTWARE) != 0));
}

Vector2 Renderer::outputSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool Renderer::ResizeOffscreen(int width, int height) {
    if (surface_ == nullptr) return false;
    // The new pair is complete before the old one is released, so a failure leaves the renderer
    // usable at its old size.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        if (surface != nullptr) SDL_FreeSurface(surface);
        Log::Error(std::string("render: cannot resize the offscreen surface: ") + SDL_GetError());
        return false;
    }
    cache_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    renderer_ = renderer;
    surface_ = surface;
    cache_ = std::make_unique<TextureCache>(renderer_, true);
    // The new surface holds no earlier picture, so the next Draw must paint all of it.
    drawnValid_ = false;
    return true;
}

void Renderer::Draw(const DrawList& list, Color background) {
    const Vector2 size = outputSize();
    const int width = static_cast<int>(size.x), screenHeight = static_cast<int>(size.y);
    // A window's accelerated back buffer is undefined after a present: only a software
    // picture can be drawn over in parts.
    const bool inParts = software_ && drawnValid_ && drawnSize_ == size && drawnBackground_ == background;
    // Equal lists give no areas at all: nothing is cleared or drawn, and the items are only kept
    // in the cache.
    Damage damage =
        inParts ? FindDamage(drawn_, list, width, screenHeight) : Damage{true, {{0, 0, width, screenHeight}}};
    std::vector<SDL_Rect> areas;
    for (const PixelBox& box : damage.areas)
        areas.push_back({box.left, screenHeight - box.top, box.right - box.left, box.top - box.bottom});

    // Fills obey the clip rectangle, so one left over from earlier would cut the background short.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!areas.empty() && !CoversScreen(list, size)) {
        const SDL_Color clear = Bytes(background);
        // The background replaces the old pixels; blending would let the previous frame show
        // through.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        if (damage.whole) {
            SDL_RenderClear(renderer_);
        } else {
            SDL_RenderFillRects(renderer_, areas.data(), static_cast<int>(areas.size()));
        }
    }
    for (const DrawItem& item : list) {
        const PixelBox bounds = damage.whole ? PixelBox{} : ItemBounds(item, width, screenHeight);
        bool drawn = false;
        // An item across two areas is drawn twice, clipped to one each time. The areas do not
        // overlap, so a translucent item is not blended twice on the same pixel.
        for (const SDL_Rect& area : areas) {
            // The bounds count rows from the bottom and the areas from the top, hence the flips.
            // With height 100, bounds of rows [10, 30) cover y 70 to 90. Edges that only touch do
            // not count.
            const bool touches = damage.whole || (bounds.left < area.x + area.w && bounds.right > area.x &&
                                                  screenHeight - bounds.top < area.y + area.h &&
                                                  screenHeight - bounds.bottom > area.y);
            if (touches) {
                DrawItemIn(item, screenHeight, area, damage.whole);
                drawn = true;
            }
        }
        if (!drawn) Keep(item, screenHeight);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Must follow the loop, once each item has been drawn or kept.
    cache_->EndFrame();

    // Adds up over several Draws before one Present. Once a whole frame is due, single boxes no
    // longer matter.
    showWhole_ = showWhole_ || damage.whole;
    if (!showWhole_) showAreas_.insert(showAreas_.end(), damage.areas.begin(), damage.areas.end());
    // Only a software renderer compares lists, so an accelerated one is spared the copy.
    if (software_) drawn_ = list;
    drawnValid_ = true;
    drawnSize_ = size;
    drawnBackground_ = background;
}

// Makes the cache requests DrawItemIn would make for a textured item, without drawing. The
// arguments have to stay in step with those there, or another copy would be kept than the one
// drawn later.
void Renderer::Keep(const DrawItem& item, int screenHeight) {
    if (!item.texture) return;
    if (item.angle != 0.0f) {
        cache_->PrepareTurned(item, screenHeight);
        return;
    }
    const SDL_Rect target = Target(item, screenHeight);
    const bool mesh = IsMesh(item);
    if (!mesh && (target.w <= 0 || target.h <= 0)) return;
    cache_->Prepare(item.texture, item.source, mesh ? 0 : target.w, mesh ? 0 : target.h, Bytes(item.color));
}

void Renderer::DrawItemIn(const DrawItem& item, int screenHeight, const SDL_Rect& area, bool whole) {
    SDL_Rect clip = area;
    if (item.clipped) {
        const SDL_Rect own =
            PixelRect(item.clip.x, item.clip.y, item.clip.xMax(), item.clip.yMax(), screenHeight);
        // An empty clip hides the item. It has to stop here, since clipping to the area alone
        // would show it.
        if (own.w <= 0 || own.h <= 0) return;
        if (!whole) {
            if (SDL_IntersectRect(&own, &area, &clip) == SDL_FALSE) return;
        } else {
            clip = own;
        }
    }
    // Set for each item, also to none, because the clip of the item before would otherwise still
    // apply.
    if (item.clipped || !whole) {
        SDL_RenderSetClipRect(renderer_, &clip);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    const SDL_Color color = Bytes(item.color);
    const bool rotated = item.angle != 0.0f;
    const SDL_Rect target = Target(item, screenHeight);
    // An item thinner than a pixel can round to nothing: edges at 10.1 and 10.4 both become 10.
    if (!rotated && (target.w <= 0 || target.h <= 0)) return;

    if (!item.texture && !rotated) {
        SDL_SetRenderDrawBlendMode(renderer_, color.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, &target);
        return;
    }
    if (rotated) {
        // Turned on the CPU with smooth edges: SDL's triangles would be jagged.
        if (const auto turned = cache_->PrepareTurned(item, screenHeight)) {
            SDL_RenderCopy(renderer_, turned->texture, nullptr, &turned->target);
        }
        return;
    }
    const bool mesh = IsMesh(item);
    std::optional<TextureCache::Prepared> prepared;
    if (item.texture) {
        prepared =
            cache_->Prepare(item.texture, item.source, mesh ? 0 : target.w, mesh ? 0 : target.h, color);
        if (!prepared) return;
        // A rectangle of a single colour needs no copy: a fill with that colour times the item's
        // own gives the same result.
        if (prepared->solid && !mesh) {
            // Multiplies channels as fractions of 255, rounded to nearest: 200 and 128 give 25727
            // / 255 = 100, and 255 leaves the other value unchanged. The product is an int, so it
            // does not overflow.
            const auto times = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
            const SDL_Color fill{times(prepared->solid->r, color.r), times(prepared->solid->g, color.g),
                                 times(prepared->solid->b, color.b), times(prepared->solid->a, color.a)};
            SDL_SetRenderDrawBlendMode(renderer_, fill.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, fill.a);
            SDL_RenderFillRect(renderer_, &target);
            return;
        }
        // Blend mode and colour stay on a texture between draws, and items may share a cached one,
        // so each draw sets them afresh.
        SDL_SetTextureBlendMode(
            prepared->texture, prepared->opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // The item's colour must be applied exactly once. A mesh carries it in its corners, so the
        // texture stays white; a tinted copy already has red, green and blue in it and needs only
        // the alpha; other copies take it all.
        const SDL_Color tint = mesh               ? SDL_Color{255, 255, 255, 255}
                               : prepared->tinted ? SDL_Color{255, 255, 255, color.a}
                                                  : color;
        SDL_SetTextureColorMod(prepared->texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(prepared->texture, tint.a);
    }
    if (!mesh) {
        // Items without a texture have returned by now, so `prepared` holds a value.
        SDL_RenderCopy(renderer_, prepared->texture, &prepared->source, &target);
        return;
    }
    // Mirrored: two triangles with the texture coordinates swapped.
    SDL_SetRenderDrawBlendMode(renderer_, color.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    if (prepared) {
        int textureWidth = 0, textureHeight = 0;
        SDL_QueryTexture(prepared->texture, nullptr, nullptr, &textureWidth, &textureHeight);
        const float width = static_cast<float>(textureWidth), height = static_cast<float>(textureHeight);
        // Texture coordinates are fractions of the whole cached texture: a source at x 32, 64
        // wide, in a texture 256 wide runs from 0.125 to 0.375.
        u0 = static_cast<float>(prepared->source.x) / width;
        u1 = static_cast<float>(prepared->source.x + prepared->source.w) / width;
        v0 = static_cast<float>(prepared->source.y + prepared->source.h) / height;  // bottom edge, top-down
        v1 = static_cast<float>(prepared->source.y) / height;
    }
    // Four triangles round the centre: SDL takes two triangles that make an upright
    // rectangle for a plain copy and then loses a quarter turn of the texture.
    SDL_Vertex corners[5];
    const float signs[5][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        // A negative size swaps the sides while the texture coordinates stay with their corner.
        // With centre 50 and width -20, the first corner lands at 60 and keeps u0, the second at
        // 40 with u1, which mirrors the picture.
        const float x = signs[i][0] * item.size.x * 0.5f, y = signs[i][1] * item.size.y * 0.5f;
        corners[i].position = {item.center.x + x, static_cast<float>(screenHeight) - (item.center.y + y)};
        corners[i].color = color;
        // Maps sign -1 to the first coordinate, 1 to the second, and the centre's 0 to the middle
        // between them.
        corners[i].tex_coord = {u0 + (u1 - u0) * (signs[i][0] + 1.0f) * 0.5f,
                                v0 + (v1 - v0) * (signs[i][1] + 1.0f) * 0.5f};
    }
    const int indices[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
    SDL_RenderGeometry(renderer_, prepared ? prepared->texture : nullptr, corners, 5, indices, 12);
}

void Renderer::Upload(const std::shared_ptr<Texture>& texture) {
    // A software renderer draws from copies of the rectangles it draws, made as it first
    // draws them: it keeps no whole texture to put on the display.
    if (!software_) cache_->Upload(texture);
}

void Renderer::Present() {
    // Set only for a software renderer on a window. Offscreen and accelerated ones go through the
    // plain present below.
    SDL_Window* window = surface_ == nullptr && software_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    if (window == nullptr || showWhole_) {
        SDL_RenderPresent(renderer_);
    } else if (!showAreas_.empty()) {
        // Only the changed parts go to the display: copying the whole picture is most of a
        // software frame.
        const int height = static_cast<int>(outputSize().y);
        std::vector<SDL_Rect> areas;
        for (const PixelBox& box : showAreas_)
            areas.push_back({box.left, height - box.top, box.right - box.left, box.top - box.bottom});
        // SDL may still hold drawing commands in a batch; they must reach the window surface
        // before its parts are copied out.
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window, areas.data(), static_cast<int>(areas.size()));
    }
    // Starts a new collection: a Present with no Draw in between copies nothing to a software
    // window.
    showWhole_ = false;
    showAreas_.clear();
}

std::size_t Renderer::cachedPixels() const { return cache_->pixels(); }

std::shared_ptr<Texture> Renderer::ReadPixels() const {
    const Vector2 size = outputSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<std::uint32_t> words(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, words.data(), width * 4) != 0) {
        Log::Error(std::string("render: cannot read the screen: ") + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height, TextureFormat::RGB24);
    std::span<std::uint8_t> out = texture->mutableData();
    for (int y = 0; y < height; ++y) {
        // SDL's first row is the top one, the texture's the bottom one: at height 100, texture row
        // 0 reads screen row 99.
        const std::uint32_t* row = &words[static_cast<std::size_t>(height - 1 - y) * width];
        std::uint8_t* p = &out[static_cast<std::size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x, p += 3) {
            // Each word holds alpha, red, green and blue from the high byte down, so 0xFF336699
            // gives 0x33, 0x66, 0x99. Shifting whole words works in either byte order; alpha is
            // dropped.
            p[0] = static_cast<std::uint8_t>(row[x] >> 16);
            p[1] = static_cast<std::uint8_t>(row[x] >> 8);
            p[2] = static_cast<std::uint8_t>(row[x]);
        }
    }
    texture->SetName("screenshot");
    texture->Apply();
    return texture;
}

}  // namespace engine

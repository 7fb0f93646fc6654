/*
 * Turns engine textures into SDL textures ready to draw and decides when to drop them. Prepare()
 * rounds and flips the source rectangle, has Inspect() look at its pixels, then hands back the
 * whole page from Upload() or, for a software renderer, a copy made to size by Copy().
 * PrepareTurned() is a separate path with a map of its own. The maps share the counter frame_: a
 * use stamps an entry with it, and EndFrame() advances it and evicts by age, lost source or pixel
 * budget. A texture handed out may therefore be gone after the next EndFrame().
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gfx/TurnTexture.h"
#include "engine/io/Log.h"

namespace engine {
namespace {

// Ages are counted in EndFrame() calls, not in time. Scaled and turned copies go sooner than
// source records because a sprite that changes size or tint leaves a new copy behind at each step.
constexpr std::uint64_t kUnusedFrames = 600;
constexpr std::uint64_t kScaledUnusedFrames = 120;
// Counts pixels of scaled copies alone. At four bytes each, 24 Mi pixels come to about 96 MiB.
constexpr std::size_t kScaledPixelBudget = 24u * 1024u * 1024u;
constexpr int kMaxScaledSide = 4096;

// Opaque pixels go without an alpha channel, so that fading them blends with one alpha for
// the whole picture (fast) instead of one per pixel. The words are the same either way.
SDL_PixelFormatEnum PixelFormat(bool opaque) {
    // SDL's RGB888 is a 32-bit format whose top byte is ignored, so one pitch of width * 4 serves
    // both formats.
    return opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
}

// ARGB8888 words, top row first, of a region given top-down, into `words`.
void ArgbRows(const Texture& texture, const SDL_Rect& region, std::vector<std::uint32_t>& words) {
    words.resize(static_cast<std::size_t>(region.w) * static_cast<std::size_t>(region.h));
    const std::span<const std::uint8_t> data = texture.data();
    const int bpp = texture.bytesPerPixel();
    for (int row = 0; row < region.h; ++row) {
        // In a texture 100 high, a region with y = 70 and h = 20 reads stored rows 29 down to 10.
        const int y = texture.height() - 1 - (region.y + row);  // stored bottom-up
        const std::uint8_t* in = &data[(static_cast<std::size_t>(y) * texture.width() + region.x) * bpp];
        std::uint32_t* out = &words[static_cast<std::size_t>(row) * region.w];
        // One loop per layout, so that each is a straight run the compiler can vectorise.
        if (bpp == 4) {
            for (int x = 0; x < region.w; ++x, in += 4) {
                out[x] = (std::uint32_t{in[3]} << 24) | (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
            }
        } else {
            for (int x = 0; x < region.w; ++x, in += 3) {
                out[x] = 0xFF000000u | (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
            }
        }
    }
}

std::vector<std::uint32_t> ArgbRows(const Texture& texture, const SDL_Rect& region) {
    std::vector<std::uint32_t> words;
    ArgbRows(texture, region, words);
    return words;
}

// The region's pixels into `target`, which is the region's size. In bands through one small
// buffer: a whole page's words at once would be as much fresh memory again as the page,
// touched once.
void UpdateRows(SDL_Texture* target, const Texture& texture, const SDL_Rect& region) {
    constexpr int kBandRows = 32;
    std::vector<std::uint32_t> words;
    // A region 70 rows high goes in bands of 32, 32 and 6; the min() keeps the last one from
    // reading past the region. `into` starts at 0, not at region.x, because the target holds the
    // region alone.
    for (int y = 0; y < region.h; y += kBandRows) {
        const SDL_Rect band{region.x, region.y + y, region.w, std::min(kBandRows, region.h - y)};
        ArgbRows(texture, band, words);
        const SDL_Rect into{0, y, band.w, band.h};
        SDL_UpdateTexture(target, &into, words.data(), band.w * 4);
    }
}

SDL_Texture* CreateTexture(SDL_Renderer* renderer, bool opaque, int width, int height,
                           const Texture& source) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, PixelFormat(opaque), SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        Log::Error("render: cannot create a " + std::to_string(width) + " x " + std::to_string(height) +
                   " texture for \"" + source.name() + "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// Scales colour by alpha, rounded to nearest: 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
// ScaledCopy() filters in this form and goes back with Unpremultiply().
std::uint32_t Premultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    auto channel = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) |
           channel(p & 0xFF);
}

// Undoes Premultiply() up to rounding: 100 at alpha 128 comes back as 199, not 200. Alpha 0 has no
// colour to recover and would divide by zero. The cap at 255 matters when a channel ends up above
// its alpha: 101 at alpha 100 gives 258, whose ninth bit would spill into the next channel.
std::uint32_t Unpremultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    auto channel = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) |
           channel(p & 0xFF);
}

// Multiplies colour only and keeps the top byte, so the tint's alpha is left for drawing. A tint
// channel of 255 changes nothing.
std::uint32_t Tint(std::uint32_t p, SDL_Color tint) {
    auto channel = [](std::uint32_t c, std::uint32_t t) { return (c * t + 127) / 255; };
    return (p & 0xFF000000u) | (channel((p >> 16) & 0xFF, tint.r) << 16) |
           (channel((p >> 8) & 0xFF, tint.g) << 8) | channel(p & 0xFF, tint.b);
}

// Halves the picture with a 2×2 box filter: large reductions stay smooth, not aliased.
void Halve(std::vector<std::uint32_t>& words, int& width, int& height) {
    // An odd last row or column is dropped: 5 wide becomes 2. Both sides must be at least 2 on
    // entry, or the result is empty.
    const int w = width / 2, h = height / 2;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t* p = &words[static_cast<std::size_t>(2 * y) * width + 2 * x];
            const std::uint32_t* q = p + width;
            std::uint32_t result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // The bytes are averaged independently, alpha included, so straight alpha must be
                // premultiplied first. Adding 2 rounds to nearest: 1, 2, 2, 2 gives 9 / 4 = 2.
                const std::uint32_t sum = ((p[0] >> shift) & 0xFF) + ((p[1] >> shift) & 0xFF) +
                                          ((q[0] >> shift) & 0xFF) + ((q[1] >> shift) & 0xFF);
                result |= ((sum + 2) / 4) << shift;
            }
            out[static_cast<std::size_t>(y) * w + x] = result;
        }
    }
    words = std::move(out);
    width = w;
    height = h;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, bool software)
    : renderer_(renderer), software_(software) {}

// The renderer is borrowed and must still exist here: SDL_DestroyRenderer() frees its textures
// itself, which would leave these pointers dangling.
TextureCache::~TextureCache() {
    for (auto& [id, entry] : sources_) SDL_DestroyTexture(entry.page);
    for (auto& [key, entry] : scaled_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : turned_) SDL_DestroyTexture(entry.texture);
}

// Finds or creates the record for a texture and marks it used in this frame. A new version clears
// the known regions, since they describe the old pixels, but leaves the page alone: Upload()
// compares pageVersion itself and can refill the page in place. The reference outlives later
// insertions, as unordered_map does not move its elements.
TextureCache::Source& TextureCache::Track(const std::shared_ptr<Texture>& texture) {
    Source& entry = sources_[texture->id()];
    entry.lastUse = frame_;
    if (entry.version != texture->version()) {
        entry.texture = texture;
        entry.version = texture->version();
        entry.regions.clear();
    }
    return entry;
}

// Returns at once if the page already shows this version. Otherwise the page is refilled, and
// recreated only when the size has changed, because an SDL texture cannot be resized. If creation
// fails, page stays null and the next call tries again.
SDL_Texture* TextureCache::Upload(const std::shared_ptr<Texture>& texture) {
    Source& entry = Track(texture);
    if (entry.page != nullptr && entry.pageVersion == texture->version()) return entry.page;
    if (entry.page != nullptr &&
        (entry.pageWidth != texture->width() || entry.pageHeight != texture->height())) {
        SDL_DestroyTexture(entry.page);
        entry.page = nullptr;
    }
    if (entry.page == nullptr) {
        entry.page = CreateTexture(renderer_, texture->format() == TextureFormat::RGB24, texture->width(),
                                   texture->height(), *texture);
        if (entry.page == nullptr) return nullptr;
        entry.pageWidth = texture->width();
        entry.pageHeight = texture->height();
    }
    UpdateRows(entry.page, *texture, {0, 0, texture->width(), texture->height()});
    entry.pageVersion = texture->version();
    return entry.page;
}

// Scans a rectangle's pixels once per version and remembers the answer, keyed by the rectangle in
// top-down coordinates. Call Track() first: it is what throws out answers for older pixels.
const TextureCache::Region& TextureCache::Inspect(Source& entry, const Texture& texture,
                                                  const SDL_Rect& region) {
    const auto key = std::make_tuple(region.x, region.y, region.w, region.h);
    if (auto found = entry.regions.find(key); found != entry.regions.end()) return found->second;
    Region info;
    // Pictures are opaque and, in practice, never one colour: not worth a scan.
    if (texture.format() == TextureFormat::RGB24) return entry.regions.emplace(key, info).first->second;
    const std::vector<std::uint32_t> words = ArgbRows(texture, region);
    info.opaque = std::all_of(words.begin(), words.end(), [](std::uint32_t p) { return (p >> 24) == 255u; });
    if (!words.empty() && std::all_of(words.begin(), words.end(), [&](std::uint32_t p) { return p == words[0]; })) {
        info.colour = words[0];
    }
    return entry.regions.emplace(key, info).first->second;
}

SDL_Texture* TextureCache::Copy(const Texture& texture, const SDL_Rect& region, bool opaque, int width,
                                int height, SDL_Color tint) {
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
    if (tinted || width != region.w || height != region.h)
        return ScaledCopy(texture, region, opaque, width, height, tint);
    // The pixels as they are, exactly as a copy of the whole texture would draw them.
    SDL_Texture* copy = CreateTexture(renderer_, opaque, width, height, texture);
    if (copy != nullptr) UpdateRows(copy, texture, region);
    return copy;
}

// Works in main memory: premultiply if needed, halve while both sides are at least twice the
// target, let SDL do the remaining step, then restore straight alpha and tint. From 400 x 400 to
// 90 x 90 it halves to 200 and 100, and stretches 100 to 90. The caller owns the texture; null
// means failure, already logged.
SDL_Texture* TextureCache::ScaledCopy(const Texture& texture, const SDL_Rect& region, bool opaque, int width,
                                      int height, SDL_Color tint) {
    std::vector<std::uint32_t> words = ArgbRows(texture, region);
    // Filtering straight alpha would bleed the colour of clear pixels into the edges.
    if (!opaque) std::transform(words.begin(), words.end(), words.begin(), Premultiply);
    int w = region.w, h = region.h;
    while (w >= 2 * width && h >= 2 * height && w >= 2 && h >= 2) Halve(words, w, h);
    // This surface borrows the memory of `words`, so the vector must not be resized or replaced
    // until the surface is freed.
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(words.data(), w, h, 32, w * 4, PixelFormat(opaque));
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, PixelFormat(opaque));
    const bool stretched = w != width || h != height;
    SDL_Texture* result = nullptr;
    if (from != nullptr && to != nullptr &&
        (stretched ? SDL_SoftStretchLinear(from, nullptr, to, nullptr)
                   : SDL_BlitSurface(from, nullptr, to, nullptr)) == 0) {
        const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
        SDL_LockSurface(to);
        // Opaque, untinted pixels need no second pass, so the loop ends before its first row.
        for (int y = 0; y < height && (tinted || !opaque); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * to->pitch);
            for (int x = 0; x < width; ++x) {
                // Back to straight alpha before tinting, which is the form the drawing side is
                // told to expect.
                std::uint32_t p = opaque ? row[x] : Unpremultiply(row[x]);
                if (tinted) p = Tint(p, tint);
                row[x] = p;
            }
        }
        SDL_UnlockSurface(to);
        result = SDL_CreateTextureFromSurface(renderer_, to);
    }
    if (result == nullptr)
        Log::Error(std::string("render: cannot scale \"") + texture.name() + "\": " + SDL_GetError());
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return result;
}

// Returns nothing for a null or empty texture, a rectangle that is empty after rounding and
// clamping, or a failed SDL texture. Check `solid` first in the result: a software renderer gets
// no texture with it. `tinted` tells whether the colour tint still has to be applied.
std::optional<TextureCache::Prepared> TextureCache::Prepare(const std::shared_ptr<Texture>& texture,
                                                            const Rect& source, int drawWidth, int drawHeight,
                                                            SDL_Color tint) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return std::nullopt;
    SDL_Texture* page = nullptr;
    if (!software_ && (page = Upload(texture)) == nullptr) return std::nullopt;
    Source& entry = Track(texture);
    // The source rectangle on whole pixels inside the texture, top-down.
    const int x0 = std::clamp(static_cast<int>(std::lround(source.x)), 0, texture->width());
    const int x1 = std::clamp(static_cast<int>(std::lround(source.xMax())), 0, texture->width());
    const int y0 = std::clamp(static_cast<int>(std::lround(source.y)), 0, texture->height());
    const int y1 = std::clamp(static_cast<int>(std::lround(source.yMax())), 0, texture->height());
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    Prepared prepared;
    // The bottom-up span from y0 to y1 is flipped: with height 100, y0 = 10 and y1 = 30, the
    // top-down rectangle starts at 70 and is 20 high.
    prepared.source = {x0, texture->height() - y1, x1 - x0, y1 - y0};
    const Region& region = Inspect(entry, *texture, prepared.source);
    prepared.opaque = region.opaque;
    prepared.texture = page;
    // A draw size of 0 means a mesh, which a filled rectangle cannot replace, so it goes on to a
    // real texture.
    if (region.colour && drawWidth > 0 && drawHeight > 0) {
        const std::uint32_t p = *region.colour;
        prepared.solid = SDL_Color{static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p),
                                   static_cast<Uint8>(p >> 24)};
        return prepared;
    }
    if (!software_) return prepared;

    // A mesh, or a size too large to keep a copy of: the rectangle as it is, untinted, for SDL
    // to map or scale and tint as it draws.
    const bool asDrawn =
        drawWidth > 0 && drawHeight > 0 && drawWidth <= kMaxScaledSide && drawHeight <= kMaxScaledSide;
    const int width = asDrawn ? drawWidth : prepared.source.w,
              height = asDrawn ? drawHeight : prepared.source.h;
    // White leaves the pixels untinted, so this copy shares its key with an untinted draw at the
    // source's own size.
    const SDL_Color pixelTint = asDrawn ? tint : SDL_Color{255, 255, 255, 255};
    const std::uint32_t rgb =
        (std::uint32_t{pixelTint.r} << 16) | (std::uint32_t{pixelTint.g} << 8) | pixelTint.b;
    // The tint's alpha is left out, so a sprite that fades keeps using one copy. The version is in
    // the key, so changed pixels miss the old copies, which then age out.
    const ScaledKey key{texture->id(),     texture->version(), prepared.source.x,
                        prepared.source.y, prepared.source.w,  prepared.source.h,
                        width,             height,             rgb};
    auto found = scaled_.find(key);
    if (found == scaled_.end()) {
        SDL_Texture* copy = Copy(*texture, prepared.source, prepared.opaque, width, height, pixelTint);
        if (copy == nullptr) return std::nullopt;
        const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        found = scaled_.emplace(key, Scaled{copy, frame_, pixels}).first;
        scaledPixels_ += pixels;
    }
    found->second.lastUse = frame_;
    prepared.texture = found->second.texture;
    prepared.source = {0, 0, width, height};
    prepared.tinted = asDrawn;
    return prepared;
}

// Looks for a finished picture of the item under rounded values and has TurnTexture() make one on
// a miss. The whole-pixel part of the centre stays out of the key, so an item moving by whole
// pixels reuses its picture. A failure is not remembered; the next call tries again.
std::optional<TextureCache::Turned> TextureCache::PrepareTurned(const DrawItem& item, int screenHeight) {
    const auto thousandths = [](float value) { return static_cast<int>(std::lround(value * 1000.0f)); };
    // The floor keeps negative positions right: -0.25 has the fraction 0.75, which is step 6.
    const auto eighths = [](float value) { return static_cast<int>(std::floor((value - std::floor(value)) * 8.0f)); };
    const SDL_Color tint = {ChannelToByte(item.color.r), ChannelToByte(item.color.g), ChannelToByte(item.color.b),
                            ChannelToByte(item.color.a)};
    const std::uint32_t rgba = (std::uint32_t{tint.r} << 24) | (std::uint32_t{tint.g} << 16) |
                               (std::uint32_t{tint.b} << 8) | tint.a;
    const TurnedKey key{item.texture ? item.texture->id() : 0, item.texture ? item.texture->version() : 0,
                        static_cast<int>(item.source.x), static_cast<int>(item.source.y),
                        static_cast<int>(item.source.width), static_cast<int>(item.source.height),
                        thousandths(item.size.x), thousandths(item.size.y), thousandths(item.angle), rgba,
                        eighths(item.center.x), eighths(item.center.y)};
    auto found = turned_.find(key);
    if (found == turned_.end()) {
        // The picture is made for the middle of its eighth, not for this item's exact centre, so
        // it suits each item sharing the key. A fraction of 0.3 falls in step 2 and is drawn at
        // 0.3125. Indices 10 and 11 must follow any change to TurnedKey.
        const Vector2 fraction{(static_cast<float>(std::get<10>(key)) + 0.5f) / 8.0f,
                               (static_cast<float>(std::get<11>(key)) + 0.5f) / 8.0f};
        const TurnedPicture picture =
            TurnTexture(item.texture.get(), item.source, fraction, item.size, item.angle, item.color);
        if (!picture.texture) return std::nullopt;
        const Texture& pixels = *picture.texture;
        const std::vector<std::uint32_t> words = ArgbRows(pixels, {0, 0, pixels.width(), pixels.height()});
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                 pixels.width(), pixels.height());
        if (texture == nullptr) return std::nullopt;
        SDL_UpdateTexture(texture, nullptr, words.data(), pixels.width() * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        found = turned_.emplace(key, TurnedCopy{item.texture, texture, picture.left, picture.bottom, pixels.width(),
                                                pixels.height(), frame_})
                    .first;
    }
    TurnedCopy& copy = found->second;
    copy.lastUse = frame_;
    const int x = static_cast<int>(std::floor(item.center.x)), y = static_cast<int>(std::floor(item.center.y));
    // From bottom-up to top-down: with a screen 600 high, y = 100, bottom = -20 and height = 40,
    // the top edge is 600 - 120 = 480.
    return Turned{copy.texture,
                  {x + copy.left, screenHeight - (y + copy.bottom + copy.height), copy.width, copy.height}};
}

// Sources must be swept before scaled copies, which are dropped when their id is no longer in
// sources_. Turned copies hold their own weak reference and do not depend on that order.
void TextureCache::EndFrame() {
    ++frame_;
    for (auto it = turned_.begin(); it != turned_.end();) {
        // A solid colour has id 0 and an empty weak_ptr, which counts as expired; without the id
        // test its picture would be rebuilt each frame.
        const bool sourceGone = std::get<0>(it->first) != 0 && it->second.source.expired();
        if (sourceGone || it->second.lastUse + kScaledUnusedFrames < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = turned_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = sources_.begin(); it != sources_.end();) {
        if (it->second.texture.expired() || it->second.lastUse + kUnusedFrames < frame_) {
            SDL_DestroyTexture(it->second.page);
            it = sources_.erase(it);
        } else {
            ++it;
        }
    }
    // Every removal from scaled_ goes through here, so that scaledPixels_ stays equal to the sum
    // over the map.
    auto dropScaled = [this](std::map<ScaledKey, Scaled>::iterator it) {
        SDL_DestroyTexture(it->second.texture);
        scaledPixels_ -= it->second.pixels;
        return scaled_.erase(it);
    };
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        const bool sourceGone = sources_.find(std::get<0>(it->first)) == sources_.end();
        it = sourceGone || it->second.lastUse + kScaledUnusedFrames < frame_ ? dropScaled(it) : std::next(it);
    }
    // Over budget, the copy unused for longest goes first, even if it is still young. Each round
    // scans the whole map.
    while (scaledPixels_ > kScaledPixelBudget && !scaled_.empty()) {
        dropScaled(std::min_element(scaled_.begin(), scaled_.end(), [](const auto& p, const auto& q) {
            return p.second.lastUse < q.second.lastUse;
        }));
    }
}

std::size_t TextureCache::pixels() const {
    std::size_t total = scaledPixels_;
    for (const auto& [id, entry] : sources_) {
        if (entry.page != nullptr) total += static_cast<std::size_t>(entry.pageWidth) * entry.pageHeight;
    }
    for (const auto& [key, copy] : turned_) total += static_cast<std::size_t>(copy.width) * copy.height;
    return total;
}

}  // namespace engine

/*
 * Opens font files through SDL_ttf and keeps two caches: faces by file and pixel size, and glyphs
 * inside each face. A request for a weight tries its files in order of preference until one opens;
 * a file that fails is marked and passed over from then on. File bytes are read once and shared by
 * every size of that file. An optional worker fills the caches early, and access through the
 * singleton joins it first, which is what lets the rest run without locks.
 */
#include "engine/ui/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <thread>

#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/tasks/BackgroundJob.h"

namespace engine {
namespace {

constexpr std::string_view kRobotoFolder = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF";
constexpr std::string_view kDroidFolder = "/usr/share/fonts/truetype/droid";
// Indexes into files_; the constructor sizes the vector and sets a path for each, so a new file
// needs a change in both places.
constexpr std::size_t kRegular = 0, kMedium = 1, kCjkRegular = 2, kCjkBold = 3, kDroid = 4;
constexpr std::size_t kKeptFaces = 24;
constexpr int kMaxPixelSize = 1024;

// The warm-up's worker; nothing else touches the library while it runs.
std::thread gWarming;

}  // namespace

// Takes ownership of the font: the destructor closes it. The font must not be null, since its
// metrics are read here.
FontFace::FontFace(_TTF_Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {
    ascent_ = TTF_FontAscent(font_);
    descent_ = TTF_FontDescent(font_);
    lineSkip_ = TTF_FontLineSkip(font_);
}

FontFace::~FontFace() {
    TTF_CloseFont(font_);
}

bool FontFace::Provides(char32_t character) const {
    return TTF_GlyphIsProvided32(font_, character) != 0;
}

// Measures a character on first request and caches the result, without drawing it. If the metrics
// call fails, the zeroed entry stays cached, so the character takes no width.
Glyph& FontFace::Entry(char32_t character) {
    auto [it, inserted] = glyphs_.try_emplace(character);
    if (inserted) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font_, character, &minX, &maxX, &minY, &maxY, &advance) == 0) {
            it->second.advance = advance;
            // Only a glyph reaching left of the pen shifts its origin: minX -3 gives 3, minX 2
            // gives 0.
            it->second.originX = std::max(0, -minX);
        }
    }
    return it->second;
}

int FontFace::Advance(char32_t character) {
    return Entry(character).advance;
}

const Glyph& FontFace::Rendered(char32_t character) {
    Glyph& glyph = Entry(character);
    if (glyph.rendered) return glyph;
    // Set before drawing, so a glyph without a bitmap is not tried again at each use; it keeps
    // zero width and height with its advance intact.
    glyph.rendered = true;
    glyph.baseline = ascent_;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font_, character, SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return glyph;  // spaces and missing glyphs draw nothing
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (argb == nullptr) return glyph;
    glyph.width = argb->w;
    glyph.height = argb->h;
    glyph.coverage.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface row may be padded beyond its
        // pixels; the coverage array is packed.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            // In ARGB8888 the top byte is alpha. The glyph is drawn white, so alpha alone holds
            // its shape and the colour can be applied later.
            glyph.coverage[static_cast<std::size_t>(y) * argb->w + x] =
                static_cast<std::uint8_t>(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return glyph;
}

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    // Waits for a running warm-up before handing out the library. The id check keeps the worker
    // from joining itself, which would be an error.
    if (gWarming.joinable() && gWarming.get_id() != std::this_thread::get_id()) gWarming.join();
    return library;
}

void FontLibrary::WarmInBackground() {
    // Builds the library on the calling thread before the worker starts. It also joins an earlier
    // warm-up, because assigning to a std::thread that is still joinable ends the program.
    FontLibrary& library = Instance();
    if constexpr (kHasWorkerThreads) {
        gWarming = std::thread([&library] {
            const detail::WorkerThreadScope scope;
            library.Warm();
        });
    } else {
        library.Warm();
    }
}

FontLibrary::FontLibrary() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error(std::string("fonts: SDL_ttf failed to start: ") + TTF_GetError());
        // Leaves ready_ false and files_ empty, so every Open returns null.
        return;
    }
    ready_ = true;
    files_.resize(5);
    files_[kRegular].path = Locate("Roboto-Regular.ttf", kRobotoFolder);
    files_[kMedium].path = Locate("Roboto-Medium.ttf", kRobotoFolder);
    // The content's own cut of Noto Sans CJK; without it, the system's one-weight fallback.
    files_[kCjkRegular].path = JoinPath(AssetsFolder::Fonts(), "NotoSansCJKsc-Regular.otf");
    files_[kCjkBold].path = JoinPath(AssetsFolder::Fonts(), "NotoSansCJKsc-Bold.otf");
    files_[kDroid].path = Locate("DroidSansFallbackFull.ttf", kDroidFolder);
}

FontLibrary::~FontLibrary() {
    // The order matters: the worker may still be using the faces, and the faces must close their
    // fonts before SDL_ttf shuts down.
    if (gWarming.joinable()) gWarming.join();
    faces_.clear();
    if (ready_) TTF_Quit();
}

std::string FontLibrary::Locate(std::string_view fileName, std::string_view systemFolder) {
    const std::string bundled = JoinPath(AssetsFolder::Fonts(), fileName);
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    // The system path is returned unchecked; a missing file there shows up when Open reads it.
    std::error_code error;
    if (std::filesystem::is_regular_file(bundled, error)) return bundled;
    return JoinPath(systemFolder, fileName);
}

FontFace* FontLibrary::Open(std::size_t fileIndex, int pixelSize) {
    if (!ready_ || fileIndex >= files_.size()) return nullptr;
    // Clamped before the key is made, so sizes 0 and 1 share one face, and 5000 shares that of
    // 1024.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto key = std::make_pair(fileIndex, pixelSize);
    if (auto found = faces_.find(key); found != faces_.end()) {
        found->second.lastUse = ++useCounter_;
        return found->second.face.get();
    }
    File& file = files_[fileIndex];
    // A failed file stays failed for the life of the library, which keeps the log to one line a
    // file and sends callers straight to their next choice.
    if (file.failed) return nullptr;
    if (!file.loaded) {
        const FileRead read = ReadWholeFile(file.path, file.bytes);
        if (!read || file.bytes.empty()) {
            Log::Error("fonts: cannot read " + file.path + ": " + (read ? std::string("it is empty") : read.error));
            file.failed = true;
            return nullptr;
        }
        file.loaded = true;
    }
    // The stream reads file.bytes in place, without a copy. The bytes must therefore stay unmoved
    // and unchanged while any face of this file is open. The 1 passed below makes SDL_ttf close
    // the stream along with the font.
    SDL_RWops* stream = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    TTF_Font* font = stream != nullptr ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr;
    if (font == nullptr) {
        Log::Error("fonts: " + file.path + " is not a usable font: " + TTF_GetError());
        file.failed = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    auto face = std::make_unique<FontFace>(font, pixelSize);
    // A cut-off file opens (its tables come first) but draws nothing for the glyphs past
    // the cut: check once that letters and digits have ink, so that such a font is
    // reported and another one draws its text instead of leaving gaps.
    if (!file.checked) {
        file.checked = true;
        for (const char32_t probe : std::u32string_view(U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")) {
            // A character the font does not claim to have is no sign of damage; only claimed ones
            // without ink are.
            if (!face->Provides(probe)) continue;
            const std::vector<std::uint8_t>& ink = face->Rendered(probe).coverage;
            if (std::none_of(ink.begin(), ink.end(), [](std::uint8_t c) { return c != 0; })) {
                Log::Error("fonts: " + file.path + " is damaged: it draws nothing for \"" +
                           std::string(1, static_cast<char>(probe)) + "\"; another font draws its text");
                file.failed = true;
                // The face is not in the cache yet, so leaving here destroys it and closes its
                // font.
                return nullptr;
            }
        }
    }
    Entry& entry = faces_[key];
    entry.face = std::move(face);
    entry.lastUse = ++useCounter_;
    return entry.face.get();
}

void FontLibrary::Warm() {
    constexpr int kTypicalSize = 32;
    // The size matters little: the file's bytes and its check serve later sizes too, which then
    // only open a face.
    for (const FontWeight weight : {FontWeight::Regular, FontWeight::Medium}) Face(weight, kTypicalSize);
}

FontFace* FontLibrary::Face(FontWeight weight, int pixelSize) {
    const std::size_t wanted = weight == FontWeight::Medium ? kMedium : kRegular;
    if (FontFace* face = Open(wanted, pixelSize)) return face;
    // A missing or damaged weight: the other one draws the same letters.
    return Open(wanted == kMedium ? kRegular : kMedium, pixelSize);
}

FontFace* FontLibrary::Fallback(FontWeight weight, int pixelSize) {
    // Chinese set beside Medium Latin is bold, as headings and numbers are.
    const std::size_t wanted = weight == FontWeight::Medium ? kCjkBold : kCjkRegular;
    // Medium tries bold, regular, then Droid; Regular tries regular, bold, then Droid.
    for (const std::size_t file : {wanted, wanted == kCjkBold ? kCjkRegular : kCjkBold, kDroid}) {
        if (FontFace* face = Open(file, pixelSize)) return face;
    }
    return nullptr;
}

FontFace* FontLibrary::FaceFor(char32_t character, FontFace* primary, FontFace* fallback) const {
    if (primary != nullptr && primary->Provides(character)) return primary;
    if (fallback != nullptr && fallback->Provides(character)) return fallback;
    // Neither face has the character: the primary still stands in for it, so the result is null
    // only when both are null.
    return primary != nullptr ? primary : fallback;
}

// Erasing a face destroys it, leaving pointers from Face or Fallback dangling. Age counts from the
// last Open, not from the last glyph drawn. With 26 faces open, the two with the lowest lastUse
// go; their file bytes stay loaded for a later reopening.
void FontLibrary::Trim() {
    while (faces_.size() > kKeptFaces) {
        auto oldest = std::min_element(faces_.begin(), faces_.end(), [](const auto& p, const auto& q) {
            return p.second.lastUse < q.second.lastUse;
        });
        faces_.erase(oldest);
    }
}

}  // namespace engine

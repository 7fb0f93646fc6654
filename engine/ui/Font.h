#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

enum class FontWeight { Regular, Medium };

// One glyph of a face at one size. The bitmap is coverage, rows top-down; the pen
// origin lies `originX` pixels from its left edge, the baseline `baseline` rows from its top.
struct Glyph {
    int advance = 0;
    int originX = 0;
    int baseline = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
    bool rendered = false;
};

// A font file opened at one pixel size, with the glyphs used so far.
class FontFace {
public:
    FontFace(_TTF_Font* font, int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int pixelSize() const { return pixelSize_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }  // negative: below the baseline
    int lineSkip() const { return lineSkip_; }
    bool Provides(char32_t character) const;
    int Advance(char32_t character);
    // The glyph with its bitmap, rendered on first use.
    const Glyph& Rendered(char32_t character);

private:
    Glyph& Entry(char32_t character);

    _TTF_Font* font_;
    int pixelSize_;
    int ascent_ = 0;
    int descent_ = 0;
    int lineSkip_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

// The game's fonts: Roboto Regular and Medium for Latin text, Noto Sans CJK Regular and
// Bold for the characters Roboto lacks (Chinese), Droid Sans Fallback when those are
// missing. Files come from the assets' font folder, else from the system's font packages. Faces are opened from memory per pixel size and kept
// while in use. Main thread only.
class FontLibrary {
public:
    static FontLibrary& Instance();
    ~FontLibrary();

    // The weight's face, else the other weight's when that file is missing or damaged;
    // null (after one error line a file) when neither can draw.
    FontFace* Face(FontWeight weight, int pixelSize);
    // The face for characters the Latin faces lack (Chinese), in the matching weight when
    // it can be had.
    FontFace* Fallback(FontWeight weight, int pixelSize);
    // The face that draws the character: the weight's own face, else the fallback when it has it.
    FontFace* FaceFor(char32_t character, FontFace* primary, FontFace* fallback) const;

    // Reads and checks the Latin font files on a worker, as opening their first face would,
    // while the main thread does other work (a window opening): the first screen's text
    // then does not wait for it. The library's next use on the main thread waits for it.
    static void WarmInBackground();
    // Closes the least recently used faces beyond a small working set; no layout may be alive.
    void Trim();
    // Faces open now, one a file and size.
    std::size_t openFaceCount() const { return faces_.size(); }

    // Where a font file is found: the assets' font folder first, then the system folder.
    static std::string Locate(std::string_view fileName, std::string_view systemFolder);

private:
    FontLibrary();

    struct File {
        std::string path;
        std::vector<std::uint8_t> bytes;
        bool loaded = false;
        bool checked = false;  // a few glyphs drawn once
        bool failed = false;
    };
    struct Entry {
        std::unique_ptr<FontFace> face;
        std::uint64_t lastUse = 0;
    };

    FontFace* Open(std::size_t fileIndex, int pixelSize);
    void Warm();

    bool ready_ = false;
    std::vector<File> files_;
    std::map<std::pair<std::size_t, int>, Entry> faces_;
    std::uint64_t useCounter_ = 0;
};

}  // namespace engine

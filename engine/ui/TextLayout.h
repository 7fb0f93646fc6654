#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Font.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// UTF-8 to code points; a malformed sequence reads as U+FFFD and sets `malformed`.
std::u32string DecodeUtf8(std::string_view text, bool* malformed = nullptr);

struct TextStyle {
    int pixelSize = 40;
    FontWeight weight = FontWeight::Regular;
    float lineSpacing = 1.0f;
    bool wrap = true;
};

struct PlacedGlyph {
    FontFace* face = nullptr;
    char32_t character = 0;
    int x = 0;  // pen position from the line start
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    int width = 0;         // advance of the line without trailing spaces
    bool wrapped = false;  // ends where the text wrapped, not at "\n" or the end
};

// Lines of glyphs in pixels. Lines break at "\n" and, when wrapping, at spaces or between
// CJK characters; a word longer than the width is broken where it must be. A wrapped
// line never holds one Chinese character alone (with its punctuation): the line above
// hands it a character. Text with CJK characters is set with lines about 1.4 em apart.
struct TextLayout {
    std::vector<TextLine> lines;
    int ascent = 0;
    int descent = 0;
    int lineAdvance = 0;  // baseline to baseline
    bool brokeWord = false;

    int width() const;
    int height() const;
    // Whole words on lines no wider than the box and no more lines than its height holds.
    bool FitsIn(Vector2 box) const;
};

// Null faces (no font files) give an empty layout.
TextLayout LayOutText(std::u32string_view text, const TextStyle& style, float maxWidth);

// The largest size from minSize to maxSize whose layout fits the box at `pixelsPerUnit`
// pixels per size unit; minSize when none does. A guess (the size found for the text
// before it changed, as a running clock's) is tried first: it is nearly always right, and
// then two layouts settle it.
int BestFitSize(std::u32string_view text, TextStyle style, Vector2 boxPixels, int minSize, int maxSize,
                float pixelsPerUnit, int guess = 0);

// The layout drawn as white coverage in an RGBA texture placed by the alignment in a box
// of `box` pixels; `offset` is the texture's lower-left corner from the box's lower-left.
// A raster is at most kMaxTextRasterSide pixels a side and kMaxTextRasterPixels in all
// (64 MB): of a larger text only its start is drawn, the first lines from the left.
inline constexpr int kMaxTextRasterSide = 8192;
inline constexpr long long kMaxTextRasterPixels = 4096LL * 4096;
struct TextBitmap {
    std::shared_ptr<Texture> texture;  // null when nothing is visible
    Vector2 offset;
    bool cut = false;  // the text was larger than a raster may be
};
TextBitmap RasterizeText(const TextLayout& layout, TextAnchor alignment, Vector2 box);

}  // namespace engine

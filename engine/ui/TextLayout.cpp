/*
 * Decodes UTF-8 into characters, breaks them into lines of placed glyphs, searches for the largest
 * size that fits a box, and draws a layout into a texture. Layout and raster work in whole pixels,
 * and glyph positions count from the start of their own line; alignment enters only when the
 * raster is made. A layout holds pointers to font faces, so those faces must stay alive until
 * RasterizeText has finished with it. The best-fit search runs the same layout code at each size
 * it tries, so what it measures is what gets drawn.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

constexpr float kCjkLineHeight = 1.4f;

// U+3000 is the full-width space; it also lies in the first range of BreaksAnywhere.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Characters of scripts written without spaces: a line may break before and after each.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// This and VerticalPart rely on the anchors being numbered row by row, three to a row: value 5
// gives 5 % 3 = 2, right, and 5 / 3 = 1, middle.
int HorizontalPart(TextAnchor a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int VerticalPart(TextAnchor a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

// Punctuation that closes a phrase: it rides with the character before it.
bool ClosesPhrase(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、；：！？）」』》〉】”’,.;:!?)";
    return kClosing.find(c) != std::u32string_view::npos;
}

int LineWidth(const TextLine& line) {
    int width = 0;
    for (const PlacedGlyph& glyph : line.glyphs) {
        // Trailing spaces add nothing, while inner ones count through the position of the next
        // glyph: with letters 10 wide and spaces 5, "a b " measures 15 + 10 = 25.
        if (!IsSpace(glyph.character)) width = glyph.x + glyph.face->Advance(glyph.character);
    }
    return width;
}

// The line is emptied for reuse, but the caller must reset its own pen and break position.
// `wrapped` is true only for a break forced by the width; AvoidWidows depends on that.
void FinishLine(TextLayout& layout, TextLine& line, bool wrapped) {
    line.width = LineWidth(line);
    line.wrapped = wrapped;
    layout.lines.push_back(std::move(line));
    line = {};
}

// Characters a reader counts on a line: punctuation and spaces do not.
int Characters(const std::vector<PlacedGlyph>& glyphs, std::size_t from = 0) {
    int count = 0;
    for (std::size_t i = from; i < glyphs.size(); ++i) {
        if (!IsSpace(glyphs[i].character) && !ClosesPhrase(glyphs[i].character)) ++count;
    }
    return count;
}

// A line left holding one Chinese character takes the last one of the line above (with
// the punctuation after it), when the line above keeps at least two and both still fit.
void AvoidWidows(TextLayout& layout, float maxWidth) {
    for (std::size_t i = 1; i < layout.lines.size(); ++i) {
        TextLine& above = layout.lines[i - 1];
        TextLine& line = layout.lines[i];
        // A line after a typed newline is left alone, since joining text across it would change
        // what was written.
        if (!above.wrapped || Characters(line.glyphs) != 1) continue;
        // Steps back over trailing spaces and closing punctuation, so that `cut` ends up just past
        // the last character that counts.
        std::size_t cut = above.glyphs.size();
        while (cut > 0 && (IsSpace(above.glyphs[cut - 1].character) || ClosesPhrase(above.glyphs[cut - 1].character))) --cut;
        // Both neighbours must allow a break between any two characters; otherwise a Latin word
        // could be torn apart.
        if (cut == 0 || !BreaksAnywhere(above.glyphs[cut - 1].character) || !BreaksAnywhere(line.glyphs[0].character)) continue;
        --cut;
        // With "一二三，" above "四", `cut` is 2: three characters less the one moved leaves two, so
        // "三，四" becomes the lower line.
        if (Characters(above.glyphs) - Characters(above.glyphs, cut) < 2) continue;
        // The move is built in copies, so a candidate that proves too wide leaves both lines
        // untouched.
        std::vector<PlacedGlyph> moved(above.glyphs.begin() + static_cast<std::ptrdiff_t>(cut), above.glyphs.end());
        moved.insert(moved.end(), line.glyphs.begin(), line.glyphs.end());
        int pen = 0;
        for (PlacedGlyph& glyph : moved) {
            glyph.x = pen;
            pen += glyph.face->Advance(glyph.character);
        }
        TextLine candidate{moved, 0, line.wrapped};
        candidate.width = LineWidth(candidate);
        if (static_cast<float>(candidate.width) > maxWidth + 0.5f) continue;
        above.glyphs.resize(cut);
        above.width = LineWidth(above);
        line = std::move(candidate);
    }
}

}  // namespace

// Bad input never stops the decoding. `malformed` is only ever set to true, so the caller must
// start it at false.
std::u32string DecodeUtf8(std::string_view text, bool* malformed) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Length 0 marks a byte that cannot start a sequence, such as a stray continuation byte.
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        char32_t value = length == 1   ? lead
                         : length == 2 ? lead & 0x1F
                         : length == 3 ? lead & 0x0F
                                       : lead & 0x07;
        // The end of the text is checked before any following byte is read, so a sequence cut
        // short is rejected without reading past it.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next >> 6) == 0x2;
            // Each following byte adds six bits: E4 BD A0 goes from 0x4 to 0x13D to 0x4F60.
            value = (value << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The bytes C0 80 decode to 0, below the 0x80 that two bytes must at least reach, so they
        // are rejected.
        if (valid &&
            (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))) {
            valid = false;
        }
        if (!valid) {
            if (malformed != nullptr) *malformed = true;
            out.push_back(0xFFFD);
            // Only one byte is skipped, so good text after a broken sequence survives: E4 BD 61
            // becomes two U+FFFD and then "a".
            ++i;
            continue;
        }
        out.push_back(value);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

int TextLayout::width() const {
    int widest = 0;
    for (const TextLine& line : lines) widest = std::max(widest, line.width);
    return widest;
}

int TextLayout::height() const {
    if (lines.empty()) return 0;
    // Descent counts as negative below the baseline: three lines with advance 24, ascent 18 and
    // descent -5 take 2 * 24 + 23 = 71 pixels.
    return static_cast<int>(lines.size() - 1) * lineAdvance + (ascent - descent);
}

bool TextLayout::FitsIn(Vector2 box) const {
    // A layout that had to split a word does not fit even when its measures do, which pushes the
    // best-fit search to a smaller size. The half pixel matches the tolerance used when wrapping.
    return !brokeWord && static_cast<float>(width()) <= box.x + 0.5f &&
           static_cast<float>(height()) <= box.y + 0.5f;
}

TextLayout LayOutText(std::u32string_view text, const TextStyle& style, float maxWidth) {
    FontLibrary& fonts = FontLibrary::Instance();
    FontFace* primary = fonts.Face(style.weight, style.pixelSize);
    // The fallback opens only for a character the primary face lacks: most text never needs
    // it, and each size opened costs a face.
    FontFace* fallback = primary == nullptr ? fonts.Fallback(style.weight, style.pixelSize) : nullptr;
    // Without a primary face the fallback has just been requested, so faceFor must not ask again.
    bool fallbackAsked = primary == nullptr;
    const auto faceFor = [&](char32_t c) {
        if (primary != nullptr && primary->Provides(c)) return primary;
        if (!fallbackAsked) {
            fallback = fonts.Fallback(style.weight, style.pixelSize);
            fallbackAsked = true;
        }
        return fonts.FaceFor(c, primary, fallback);
    };
    TextLayout layout;
    // With no face at all the layout has no lines and measures 0 by 0.
    if (primary == nullptr && fallback == nullptr) return layout;
    // One face sets the metrics for all lines, so characters from the fallback do not shift the
    // baselines.
    const FontFace* metrics = primary != nullptr ? primary : fallback;
    layout.ascent = metrics->ascent();
    layout.descent = metrics->descent();
    layout.lineAdvance = static_cast<int>(std::lround(metrics->lineSkip() * style.lineSpacing));

    const bool wrap = style.wrap && maxWidth > 0.0f;
    TextLine line;
    int pen = 0;
    std::size_t breakAt = 0;  // glyphs before this index may stay when the line wraps; 0: no chance yet
    bool cjk = false;
    for (const char32_t c : text) {
        if (c == U'\n') {
            FinishLine(layout, line, false);
            pen = 0;
            breakAt = 0;
            continue;
        }
        if (c == U'\r') continue;
        FontFace* face = faceFor(c);
        const int advance = face->Advance(c);
        // Spaces may hang past the edge, since LineWidth ignores them at the end of a line. The
        // first glyph of a line stays even if it is wider than the box, which avoids pushing out
        // empty lines.
        if (wrap && !IsSpace(c) && !line.glyphs.empty() &&
            static_cast<float>(pen + advance) > maxWidth + 0.5f) {
            if (BreaksAnywhere(c)) breakAt = line.glyphs.size();
            // No break position means a single word fills the line; it is split right here and the
            // layout is flagged.
            if (breakAt == 0) {
                layout.brokeWord = true;
                breakAt = line.glyphs.size();
            }
            // The tail is copied before the resize drops it. When "hello wor" overflows at "l",
            // breakAt is 6: "hello " stays, and "wor" moves down and is placed again from 0.
            std::vector<PlacedGlyph> carried(line.glyphs.begin() + static_cast<std::ptrdiff_t>(breakAt),
                                             line.glyphs.end());
            line.glyphs.resize(breakAt);
            FinishLine(layout, line, true);
            pen = 0;
            breakAt = 0;
            for (PlacedGlyph& glyph : carried) {
                if (line.glyphs.empty() && IsSpace(glyph.character)) continue;
                glyph.x = pen;
                pen += glyph.face->Advance(glyph.character);
                line.glyphs.push_back(glyph);
            }
        }
        // This allows a break between a Latin word and a Chinese character that follows it; the
        // test after the push allows one behind the character.
        if (BreaksAnywhere(c) && !line.glyphs.empty()) breakAt = line.glyphs.size();
        line.glyphs.push_back({face, c, pen});
        pen += advance;
        if (IsSpace(c) || BreaksAnywhere(c)) breakAt = line.glyphs.size();
        cjk = cjk || BreaksAnywhere(c);
    }
    // The last line is added even when empty, so empty text still has the height of one line, and
    // so does the part after a final newline.
    FinishLine(layout, line, false);
    if (wrap) AvoidWidows(layout, maxWidth);
    // Chinese glyphs fill the whole em: Latin line spacing sets their lines too tight.
    if (cjk) {
        // At pixel size 20 and spacing 1 the lines are at least 28 pixels apart. One such
        // character is enough to widen the spacing of the whole layout.
        layout.lineAdvance = std::max(
            layout.lineAdvance, static_cast<int>(std::lround(static_cast<float>(style.pixelSize) * kCjkLineHeight * style.lineSpacing)));
    }
    return layout;
}

// Bisection is sound only if every size below one that fits is taken to fit too. `style` is a
// copy, so the trial sizes do not reach the caller.
int BestFitSize(std::u32string_view text, TextStyle style, Vector2 boxPixels, int minSize, int maxSize,
                float pixelsPerUnit, int guess) {
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    auto fits = [&](int size) {
        style.pixelSize =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelsPerUnit)));
        return LayOutText(text, style, boxPixels.x).FitsIn(boxPixels);
    };
    int low = minSize, high = maxSize;
    // A guess of 0 means none, as `low` is at least 1. With a guess of 24 that still holds, 24
    // fits and 25 does not, so two layouts settle the search.
    if (guess > low && guess <= high) {
        // The guess and its neighbour on the side the answer lies.
        if (fits(guess)) {
            low = guess;
            if (guess < high) {
                if (fits(guess + 1)) {
                    low = guess + 1;
                } else {
                    high = guess;
                }
            }
        } else {
            high = guess - 1;
            if (high > low) {
                if (fits(high)) {
                    low = high;
                } else {
                    high -= 1;
                }
            }
        }
    }
    while (low < high) {
        // Rounding up is needed for the loop to end: with 10 and 11 left it tries 11, whereas
        // rounding down would try 10 and, if that fits, change nothing.
        const int middle = low + (high - low + 1) / 2;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    // When nothing fits this is the minimum size, which may itself never have been tried.
    return low;
}

TextBitmap RasterizeText(const TextLayout& layout, TextAnchor alignment, Vector2 box) {
    // The stamps keep addresses of rendered glyphs until the pixels are copied, so rendering
    // further glyphs must not move the earlier ones.
    struct Stamp {
        const Glyph* glyph;
        int x;
        int y;  // top-left, pixels from the box's top-left, y down
    };
    std::vector<Stamp> stamps;
    const int blockHeight = layout.height();
    const int vertical = VerticalPart(alignment);
    // The top may be negative: a block of 50 centred in a box of 30 starts at -10 and overhangs
    // both edges equally.
    const float blockTop = vertical == 0   ? 0.0f
                           : vertical == 1 ? (box.y - blockHeight) * 0.5f
                                           : box.y - blockHeight;
    const int top = static_cast<int>(std::lround(blockTop));
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    bool cut = false;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        // Lines below the tallest raster are never drawn: they need not be placed either.
        if (static_cast<long long>(i) * layout.lineAdvance > kMaxTextRasterSide) {
            // The 64-bit product in the test cannot overflow for very long texts, and leaving here
            // keeps the int product for the baseline small.
            cut = true;
            break;
        }
        const int horizontal = HorizontalPart(alignment);
        const float free = box.x - static_cast<float>(line.width);
        const int left = static_cast<int>(std::lround(horizontal == 0   ? 0.0f
                                                      : horizontal == 1 ? free * 0.5f
                                                                        : free));
        const int baseline = top + layout.ascent + static_cast<int>(i) * layout.lineAdvance;
        for (const PlacedGlyph& placed : line.glyphs) {
            const Glyph& glyph = placed.face->Rendered(placed.character);
            // Glyphs without pixels, such as spaces, must not widen the bounds that size the
            // texture.
            if (glyph.width == 0 || glyph.height == 0) continue;
            const Stamp stamp{&glyph, left + placed.x - glyph.originX, baseline - glyph.baseline};
            minX = std::min(minX, stamp.x);
            minY = std::min(minY, stamp.y);
            maxX = std::max(maxX, stamp.x + glyph.width);
            maxY = std::max(maxY, stamp.y + glyph.height);
            stamps.push_back(stamp);
        }
    }
    if (stamps.empty()) return {nullptr, {}, cut};

    const int width = std::min(maxX - minX, kMaxTextRasterSide);
    // Every stamp has a positive width, so `width` is at least 1 and the division is defined.
    const int height = std::min({maxY - minY, kMaxTextRasterSide, static_cast<int>(kMaxTextRasterPixels / width)});
    const auto outside = [&](const Stamp& s) {
        // A glyph that crosses the right or bottom limit is dropped whole, which keeps the copy
        // loops inside the pixel buffer. Left and top need no test, as minX and minY are the
        // smallest positions.
        return s.x + s.glyph->width > minX + width || s.y + s.glyph->height > minY + height;
    };
    // The erase must stand before `|| cut`: in the other order, a `cut` that is already true would
    // skip it.
    cut = std::erase_if(stamps, outside) > 0 || cut;
    if (stamps.empty()) return {nullptr, {}, cut};
    auto texture = std::make_shared<Texture>(width, height, TextureFormat::RGBA32);
    std::span<std::uint8_t> pixels = texture->mutableData();
    // Pixels are white with zero alpha; glyphs write only alpha, so the label's colour can be
    // applied when drawing.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        pixels[i + 3] = 0;
    }
    for (const Stamp& stamp : stamps) {
        for (int gy = 0; gy < stamp.glyph->height; ++gy) {
            // Texture rows run bottom-up.
            const int row = height - 1 - (stamp.y - minY + gy);
            // The 3 selects the alpha byte. The top glyph row of a texture 10 high goes to row 9,
            // the last in memory.
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(row) * width + (stamp.x - minX)) * 4 + 3];
            const std::uint8_t* in =
                &stamp.glyph->coverage[static_cast<std::size_t>(gy) * stamp.glyph->width];
            // Two coverages of 128 combine to 128 + 128 - 64 = 192, so an overlap never exceeds
            // 255.
            for (int gx = 0; gx < stamp.glyph->width; ++gx, out += 4) {
                // Overlapping glyphs combine as coverage over coverage.
                const unsigned a = in[gx], b = *out;
                *out = static_cast<std::uint8_t>(a + b - (a * b + 127) / 255);
            }
        }
    }
    texture->SetName("text");
    texture->Apply();
    // The offset turns to y up from the box's bottom: with a box 100 high, minY 10 and height 20
    // it is 70.
    return {texture, {static_cast<float>(minX), box.y - static_cast<float>(minY + height)}, cut};
}

}  // namespace engine

/*
 * Follows a text from its bytes to the screen: UTF-8 is decoded, characters get a font face, the
 * text is broken into lines, a size is fitted to a box, and the lines become a bitmap that a label
 * keeps and draws. The TextComponent tests put labels into a UiFixture and run its layout first;
 * the others call the library functions directly. The font library is one instance for the whole
 * process, so a face may already be open when a test starts.
 */
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::TextStyle;
using engine::Vector2;

// Each byte of a broken sequence becomes its own U+FFFD: the two bytes of a cut-short character
// give two, the three of an encoded surrogate give three. Decoding then goes on with the next
// byte, so the "b" after a stray 0xFF survives.
TEST(Utf8, DecodesAndReplacesMalformedSequences) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // The literal with 0xFF is split in two because a hex escape takes in all hex digits that
    // follow it, and "b" is one of them.
    const Case cases[] = {
        {"Level 3", U"Level 3"},
        {"第十二关", U"第十二关"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},                            // a byte that starts nothing
        {"\xE6\x8B", U"\uFFFD\uFFFD"},            // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong "/"
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
    };
    for (const Case& c : cases) {
        bool malformed = false;
        EXPECT_EQ(engine::DecodeUtf8(c.bytes, &malformed), c.expected) << c.bytes;
        EXPECT_EQ(malformed, c.expected.find(U'\uFFFD') != std::u32string::npos) << c.bytes;
    }
}

TEST(Fonts, LatinFromRobotoAndChineseFromTheFallback) {
    engine::FontLibrary& fonts = engine::FontLibrary::Instance();
    engine::FontFace* roboto = fonts.Face(engine::FontWeight::Regular, 40);
    engine::FontFace* droid = fonts.Fallback(engine::FontWeight::Regular, 40);
    ASSERT_NE(roboto, nullptr) << "fonts-roboto is installed by scripts/install-deps.sh";
    ASSERT_NE(droid, nullptr) << "make-assets cuts the CJK fonts from fonts-noto-cjk";
    EXPECT_EQ(fonts.FaceFor(U'A', roboto, droid), roboto);
    EXPECT_EQ(fonts.FaceFor(U'关', roboto, droid), droid);
    // A width of 0 sets no limit, so only a newline in the text could start a second line.
    const engine::TextLayout layout = engine::LayOutText(U"A关", {40}, 0.0f);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].glyphs[0].face, roboto);
    EXPECT_EQ(layout.lines[0].glyphs[1].face, droid);
    EXPECT_GT(fonts.Face(engine::FontWeight::Medium, 40)->Advance(U'W'), 0);
}

// Each face opened costs time a new screen waits for: the fallback opens for the text that needs it.
TEST(Fonts, OnlyTextWithCharactersTheLatinFaceLacksOpensTheFallback) {
    engine::FontLibrary& fonts = engine::FontLibrary::Instance();
    const std::size_t before = fonts.openFaceCount();
    // The size must be one that nothing earlier in the process has opened a face for; a face
    // already open would not raise the count.
    constexpr int kUnusedSize = 37;
    EXPECT_EQ(engine::LayOutText(U"Moves 12", {kUnusedSize}, 0.0f).lines.size(), 1u);
    EXPECT_EQ(fonts.openFaceCount(), before + 1);
    EXPECT_EQ(engine::LayOutText(U"步数 12", {kUnusedSize}, 0.0f).lines.size(), 1u);
    // One more, not two: the digits and the space use the Latin face opened by the first layout,
    // and only the Chinese characters need a new one.
    EXPECT_EQ(fonts.openFaceCount(), before + 2);
}

// The warm-up runs beside the main thread; any use of the library waits for it, and a second
// warm-up (the loading screen built again) waits for the first.
TEST(Fonts, AWarmUpOnAWorkerLeavesTheLibraryReadyForTheMainThread) {
    engine::FontLibrary::WarmInBackground();
    engine::FontLibrary::WarmInBackground();
    engine::FontFace* face = engine::FontLibrary::Instance().Face(engine::FontWeight::Medium, 32);
    ASSERT_NE(face, nullptr);
    EXPECT_GT(face->Advance(U'W'), 0);
}

// Chinese beside Medium Latin (headings, "步数：1") is bold too: strokes carry more ink.
TEST(Fonts, ChineseHasARegularAndABoldWeight) {
    engine::FontLibrary& fonts = engine::FontLibrary::Instance();
    engine::FontFace* regular = fonts.Fallback(engine::FontWeight::Regular, 48);
    engine::FontFace* bold = fonts.Fallback(engine::FontWeight::Medium, 48);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    ASSERT_NE(regular, bold);
    const auto ink = [](engine::FontFace* face, char32_t c) {
        long sum = 0;
        for (const std::uint8_t v : face->Rendered(c).coverage) sum += v;
        return sum;
    };
    for (const char32_t c : std::u32string_view(U"步数滑塊拼圖")) {
        // Bold must carry over a quarter more ink: a regular sum of 10000 asks for more than
        // 12500. The character is printed as a number because C++20 streams refuse a char32_t.
        EXPECT_GT(ink(bold, c), ink(regular, c) * 5 / 4) << static_cast<std::uint32_t>(c);
    }
}

TEST(TextLayout, WrapsAtSpacesAndBetweenChineseCharacters) {
    const engine::TextLayout single = engine::LayOutText(U"tap the tiles", {40}, 0.0f);
    ASSERT_EQ(single.lines.size(), 1u);
    const float width = static_cast<float>(single.width());

    const engine::TextLayout wrapped = engine::LayOutText(U"tap the tiles", {40}, width * 0.7f);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[1].glyphs.size(), 5u) << "\"tiles\" moved down whole";
    EXPECT_FALSE(wrapped.brokeWord);
    for (const auto& line : wrapped.lines) EXPECT_LE(line.width, width * 0.7f);

    // Five characters at no more than two a line need three lines. A break between Chinese
    // characters is a normal one and does not count as a broken word.
    const engine::TextLayout chinese = engine::LayOutText(U"拖动行和列", {40}, 90.0f);
    EXPECT_EQ(chinese.lines.size(), 3u) << "two characters of 40 fit in 90";
    EXPECT_FALSE(chinese.brokeWord);

    const engine::TextLayout forced = engine::LayOutText(U"a\nb", {40}, 0.0f);
    EXPECT_EQ(forced.lines.size(), 2u);
    // Two lines take one advance from baseline to baseline, plus the ascent above the first and
    // the descent below the last, which is subtracted because it is negative below the baseline.
    EXPECT_EQ(forced.height(), forced.lineAdvance + forced.ascent - forced.descent);
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    const std::u32string text = U"Best fit shrinks a long sentence until it fits";
    const Vector2 box{400.0f, 100.0f};
    const int size = engine::BestFitSize(text, {}, box, 10, 80, 1.0f);
    // A result strictly between the limits shows that the box decided the size, not the range;
    // trying size + 1 below then proves that it is the largest.
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 80);
    EXPECT_TRUE(engine::LayOutText(text, {size}, box.x).FitsIn(box));
    EXPECT_FALSE(engine::LayOutText(text, {size + 1}, box.x).FitsIn(box));

    EXPECT_EQ(engine::BestFitSize(U"ok", {}, box, 10, 60, 1.0f), 60) << "short text takes the largest size";
    EXPECT_EQ(engine::BestFitSize(text, {}, {20.0f, 10.0f}, 12, 60, 1.0f), 12)
        << "nothing fits: the least size";
    // At half the pixels per unit, twice the size fits.
    const int half = engine::BestFitSize(text, {}, box, 10, 160, 0.5f);
    // Sizes are whole numbers, so doubling is not exact: if 30 fits and 31 does not, the answer at
    // half scale can be 60 or 61.
    EXPECT_NEAR(half, 2 * size, 2);

    // A guess, right, near or far on either side, or outside the range, finds the same size.
    for (const int guess : {size, size - 1, size + 1, size - 2, size + 2, 11, 79, 80, 10, 5, 200}) {
        EXPECT_EQ(engine::BestFitSize(text, {}, box, 10, 80, 1.0f, guess), size) << "guess " << guess;
    }
}

// A text of any length gets a raster a renderer takes and memory holds, never an abort.
TEST(TextLayout, ARasterHoldsAtMostItsLimitAndKeepsTheTextsStart) {
    std::u32string tall;
    for (int i = 0; i < 4000; ++i) tall += U"line\n";
    TextStyle line{40};
    // With wrapping on, the 3000 letters would break at the width of 1000 used below, and the text
    // would grow tall instead of wide.
    line.wrap = false;
    const struct {
        const char* name;
        std::u32string text;
        TextStyle style;
        bool cut;
    } cases[] = {
        {"short", U"Hi", {40}, false},
        {"tall", tall, {40}, true},
        {"wide", std::u32string(3000, U'x'), line, true},
        {"wide and tall", tall + std::u32string(3000, U'x'), line, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::TextLayout layout = engine::LayOutText(c.text, c.style, 1000.0f);
        const Vector2 box{1000.0f, static_cast<float>(layout.height())};
        const engine::TextBitmap bitmap = engine::RasterizeText(layout, engine::TextAnchor::UpperLeft, box);
        ASSERT_TRUE(bitmap.texture);
        EXPECT_EQ(bitmap.cut, c.cut);
        const int w = bitmap.texture->width(), h = bitmap.texture->height();
        EXPECT_LE(w, engine::kMaxTextRasterSide);
        EXPECT_LE(h, engine::kMaxTextRasterSide);
        EXPECT_LE(static_cast<long long>(w) * h, engine::kMaxTextRasterPixels);
        // The offset is the bitmap's lower left corner with y upwards, so offset plus height is
        // its top edge. The box is as high as the whole uncut layout, so a bitmap that had lost
        // the first lines would end far below the box's top.
        EXPECT_GT(bitmap.offset.y + static_cast<float>(h), box.y - 15.0f) << "the first line is drawn";
        EXPECT_LT(bitmap.offset.x, 5.0f);
    }
}

TEST(TextLayout, AlignmentPlacesTheBitmapInTheBox) {
    const engine::TextLayout layout = engine::LayOutText(U"Hi", {40}, 0.0f);
    const Vector2 box{300.0f, 200.0f};
    const engine::TextBitmap upperLeft = engine::RasterizeText(layout, engine::TextAnchor::UpperLeft, box);
    const engine::TextBitmap centre = engine::RasterizeText(layout, engine::TextAnchor::MiddleCenter, box);
    const engine::TextBitmap lowerRight = engine::RasterizeText(layout, engine::TextAnchor::LowerRight, box);
    ASSERT_TRUE(upperLeft.texture && centre.texture && lowerRight.texture);
    const float w = static_cast<float>(upperLeft.texture->width()),
                h = static_cast<float>(upperLeft.texture->height());
    EXPECT_LT(upperLeft.offset.x, 5.0f);
    EXPECT_GT(upperLeft.offset.y + h, box.y - 15.0f) << "ink near the top";
    EXPECT_NEAR(centre.offset.x + w * 0.5f, box.x * 0.5f, 3.0f);
    EXPECT_GT(lowerRight.offset.x + w, box.x - 5.0f);
    EXPECT_LT(lowerRight.offset.y, 15.0f) << "ink near the bottom";
    // White glyphs with coverage in alpha; the colour comes from the label when drawn.
    bool inked = false, clear = false;
    const auto data = upperLeft.texture->data();
    // Walks the alpha bytes of the RGBA pixels, 3, 7, 11 and so on; i - 3 is the red byte of the
    // same pixel, which must be 255 even where alpha is 0.
    for (std::size_t i = 3; i < data.size(); i += 4) {
        inked = inked || data[i] == 255;
        clear = clear || data[i] == 0;
        ASSERT_EQ(data[i - 3], 255);
    }
    EXPECT_TRUE(inked && clear);
}

TEST(TextComponent, KeepsItsBitmapUntilItsLookChanges) {
    uitest::UiFixture ui;
    engine::GameObject* object = ui.Box("Label", nullptr, 100, 100, 600, 100);
    auto* label = object->AddComponent<engine::Text>();
    label->text = "Moves: 12";
    ui.runner.ui().UpdateLayout();
    engine::DrawList first, second;
    ui.runner.ui().BuildDrawList(first);
    ui.runner.ui().BuildDrawList(second);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].texture, second[0].texture) << "not rendered again";

    label->color = engine::Color::Hex(0xF5A623);
    ui.runner.ui().BuildDrawList(second);
    EXPECT_EQ(first[0].texture, second[0].texture) << "the colour is applied when drawing";
    label->text = "Moves: 13";
    // The list is filled anew by each call, so second[0] is the label as it is now, while first
    // still holds the first build.
    ui.runner.ui().BuildDrawList(second);
    EXPECT_NE(first[0].texture, second[0].texture);

    label->bestFit = true;
    label->minSize = 10;
    label->maxSize = 300;
    EXPECT_LT(label->FittedFontSize(), 300);
    EXPECT_GT(label->FittedFontSize(), 40);
}

}  // namespace

namespace {

// Names what the check below does not count: a line with one letter and a full stop still holds
// just one character.
bool IsPunctuationOrSpace(char32_t c) {
    return std::u32string_view(U" ，。、；：！？）」』》,.;:!?)").find(c) != std::u32string_view::npos;
}

// Dialog and help texts of the three languages, wrapped at every width from three
// characters up: no wrapped line is left with one character, and nothing is lost.
TEST(TextLayout, NoWrappedLineHoldsOneCharacterAlone) {
    const std::u32string_view texts[] = {
        U"The picture will be scrambled again, and your moves and time on this level start over from zero.",
        U"图片将重新打乱，本关的步数和用时都会从零开始。",
        U"左右拖动一行，或上下拖动一列。从一边滑出的方块会从另一边回来。把每个方块放回原位，还原整幅图片。",
        U"圖片將重新打亂，本關的步數和用時都會從零開始。",
        U"左右拖動一列，或上下拖動一欄。從一邊滑出的方塊會從另一邊回來。把每個方塊放回原位，還原整幅圖片。",
    };
    constexpr int kSize = 40;
    for (const std::u32string_view& text : texts) {
        const int full = engine::LayOutText(text, {kSize}, 0.0f).width();
        // Widths run from 120 in steps of 10 and stop short of the unwrapped width, so each layout
        // has to break the text at least once.
        for (int width = 3 * kSize; width < full; width += kSize / 4) {
            const engine::TextLayout layout = engine::LayOutText(text, {kSize}, static_cast<float>(width));
            std::u32string kept;
            for (std::size_t i = 0; i < layout.lines.size(); ++i) {
                const engine::TextLine& line = layout.lines[i];
                int characters = 0;
                for (const engine::PlacedGlyph& glyph : line.glyphs) {
                    kept.push_back(glyph.character);
                    if (!IsPunctuationOrSpace(glyph.character)) ++characters;
                }
                EXPECT_LE(line.width, width) << "width " << width << " line " << i;
                // Only a line that follows a wrap is judged. The first line, or one after a
                // newline, may hold a single character.
                if (i > 0 && layout.lines[i - 1].wrapped) {
                    EXPECT_NE(characters, 1) << "text " << (&text - texts) << " width " << width << " line " << i;
                }
            }
            std::u32string expected(text);
            // A space at a break may be left out of the lines, so spaces are removed from both
            // sides before comparing.
            std::erase(expected, U' ');
            std::erase(kept, U' ');
            EXPECT_EQ(kept, expected) << "width " << width;
        }
    }
}

// Cancel beside the action: each alone keeps its size when it fits and shrinks only when
// it does not; tied, both take the smaller size.
TEST(TextComponent, ButtonsSideBySideShareOneSize) {
    struct Pair {
        const char* cancel;
        const char* action;
    };
    const Pair pairs[] = {{"Cancel", "Restart this level now"}, {"取消", "重新开始本关"}, {"取消", "重新開始本關"}};
    for (const Pair& pair : pairs) {
        uitest::UiFixture ui;
        std::vector<engine::Text*> labels;
        for (const char* text : {pair.cancel, pair.action}) {
            engine::GameObject* object = ui.Box(text, nullptr, 100, 100 + 200 * static_cast<float>(labels.size()), 200, 80);
            auto* label = object->AddComponent<engine::Text>();
            label->text = text;
            label->fontSize = label->maxSize = 48;
            label->minSize = 20;
            label->bestFit = true;
            // On one line, six Chinese characters at 48 need 288 of the 200 available and must
            // shrink to about 33; the two on the other button need 96 and stay at 48.
            label->wrap = false;
            labels.push_back(label);
        }
        ui.runner.ui().UpdateLayout();
        const int cancelAlone = labels[0]->FittedFontSize();
        const int actionAlone = labels[1]->FittedFontSize();
        EXPECT_EQ(cancelAlone, 48) << pair.cancel << " fits: not shrunk";
        EXPECT_LT(actionAlone, 48) << pair.action << " does not fit: shrunk";
        engine::TextSizeGroup::Tie(labels);
        EXPECT_EQ(labels[0]->FittedFontSize(), actionAlone) << pair.cancel;
        EXPECT_EQ(labels[1]->FittedFontSize(), actionAlone) << pair.action;
        // A hidden partner holds no one back.
        labels[1]->gameObject()->SetActive(false);
        // The group works its size out afresh: hiding the partner counts in the next call, with no
        // new Tie or layout pass.
        EXPECT_EQ(labels[0]->FittedFontSize(), 48) << pair.cancel;
    }
}

}  // namespace

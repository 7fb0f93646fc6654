/*
 * Chooses a label's font size, lays out and rasterizes its text at screen resolution, and adds the
 * bitmap to the draw list. Two keys hold the inputs of the last results, one for the best-fit
 * search and one for the bitmap, so an unchanged label repeats neither. Labels tied in a group ask
 * each other for their own fitted sizes and use the smallest.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void TextSizeGroup::Tie(const std::vector<Text*>& labels) {
    auto group = std::make_shared<TextSizeGroup>();
    for (Text* label : labels) {
        group->members_.emplace_back(label);
        label->sizeGroup = group;
    }
}

int TextSizeGroup::Size(float pixelsPerUnit) const {
    int size = 0;
    for (const Ref<Text>& member : members_) {
        if (!member || !member->gameObject()->activeInHierarchy()) continue;
        // This must be the member's own size: FittedFontSize would ask the group again and recurse
        // without end. Own sizes of 32 and 28 give 28 for both.
        const int own = member->OwnFittedSize(pixelsPerUnit);
        size = size == 0 ? own : std::min(size, own);
    }
    return size;
}

bool Text::Refresh(Key& key, const Look& look) const {
    if (key.look == look && key.text == text) return false;
    key.text = text;
    key.look = look;
    return true;
}

Text::Look Text::FitLook(Vector2 boxPixels, float pixelsPerUnit) const {
    // Alignment does not affect whether text fits, so a fixed value stands in for it and a change
    // of alignment starts no new search.
    return {fontSize, bestFit, minSize, maxSize, pixelsPerUnit, fontWeight, TextAnchor::UpperLeft, wrap, lineSpacing,
            boxPixels};
}

int Text::OwnFittedSize(float pixelsPerUnit) const {
    if (!bestFit) return fontSize;
    const Rect rect = gameObject() != nullptr ? LocalRectOf(*gameObject()) : Rect{};
    const Vector2 box{std::round(rect.width * pixelsPerUnit), std::round(rect.height * pixelsPerUnit)};
    // Refresh stands first so that the key is stored on the first call too; fitKnown_ forces that
    // first search even if the key already matches its defaults.
    if (Refresh(fitKey_, FitLook(box, pixelsPerUnit)) || !fitKnown_) {
        fitSize_ = BestFitSize(DecodeUtf8(text), {fontSize, fontWeight, lineSpacing, wrap}, box, minSize, maxSize,
                               pixelsPerUnit, fitKnown_ ? fitSize_ : 0);
        fitKnown_ = true;
    }
    return fitSize_;
}

int Text::FittedFontSize(float pixelsPerUnit) const {
    if (sizeGroup) {
        // A group with no member showing reports 0, and the label falls back to its own size.
        if (const int shared = sizeGroup->Size(pixelsPerUnit); shared > 0) return shared;
    }
    return OwnFittedSize(pixelsPerUnit);
}

Vector2 Text::PreferredSize(float maxWidth) const {
    const TextLayout layout =
        LayOutText(DecodeUtf8(text), {fontSize, fontWeight, lineSpacing, wrap}, maxWidth);
    return {static_cast<float>(layout.width()), static_cast<float>(layout.height())};
}

void Text::AppendDrawItems(const DrawContext& context, DrawList& out) {
    if (text.empty()) return;
    const float scale = context.pixelScale;
    const Vector2 box{std::round(context.rect.width * scale), std::round(context.rect.height * scale)};
    const int fitted = FittedFontSize(scale);
    // The fitted size is part of the look because another group member can change it while this
    // label's own fields stay the same.
    const Look look{fontSize, bestFit, minSize, maxSize, scale, fontWeight, alignment, wrap, lineSpacing, box, fitted};
    if (Refresh(drawn_, look) || !rasterized_) {
        // A fitted size of 20 at scale 1.5 is rasterized at 30 pixels; the floor of 1 covers tiny
        // scales.
        TextStyle style{std::max(1, static_cast<int>(std::lround(static_cast<float>(fitted) * scale))),
                        fontWeight, lineSpacing, wrap};
        bool malformed = false;
        const std::u32string characters = DecodeUtf8(text, &malformed);
        if (malformed)
            Log::Error("text \"" + gameObject()->name() + "\": malformed UTF-8, shown with U+FFFD");
        bitmap_ = RasterizeText(LayOutText(characters, style, box.x), alignment, box);
        if (bitmap_.cut)
            Log::Error("text \"" + gameObject()->name() + "\": too large to draw whole (" +
                       std::to_string(text.size()) + " bytes); only its start is shown");
        rasterized_ = true;
        // The layout with its face pointers was a temporary that is gone by now; the bitmap refers
        // to no font face.
        FontLibrary::Instance().Trim();
    }
    // Text with no visible glyphs, such as spaces, has no texture, and the divisions below need a
    // positive scale.
    if (!bitmap_.texture || scale <= 0.0f) return;
    // The bitmap lands on whole screen pixels, unscaled, so the glyphs stay crisp.
    const Vector2 size{static_cast<float>(bitmap_.texture->width()),
                       static_cast<float>(bitmap_.texture->height())};
    const Vector2 corner{context.rect.x + bitmap_.offset.x / scale,
                         context.rect.y + bitmap_.offset.y / scale};
    const Vector2 onScreen = context.toScreen.Apply(corner);
    // A corner landing at 10.3 is moved by -0.3 to 10.
    const Vector2 snap{std::round(onScreen.x) - onScreen.x, std::round(onScreen.y) - onScreen.y};
    DrawContext snapped = context;
    snapped.toScreen = Affine::Translate(snap) * context.toScreen;
    snapped.Add(out, {corner.x, corner.y, size.x / scale, size.y / scale}, bitmap_.texture,
                {0.0f, 0.0f, size.x, size.y}, FinalColor());
}

Text* AddText(GameObject& object, const std::string& text, int size, Color color, TextAnchor alignment,
              FontWeight weight) {
    auto* label = object.AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->fontWeight = weight;
    return label;
}

}  // namespace engine

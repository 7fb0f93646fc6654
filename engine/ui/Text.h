#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text;

// Labels that stand side by side (a pair of buttons) and are drawn at one size: the
// smallest that each of them would fit at on its own.
class TextSizeGroup {
public:
    // The labels' sizes are tied from now on; each keeps its own box, wrap and limits.
    static void Tie(const std::vector<Text*>& labels);
    // 0 when no member is showing.
    int Size(float pixelsPerUnit) const;

private:
    std::vector<Ref<Text>> members_;
};

// A text label: UTF-8, a size in canvas units, best fit, nine alignments, wrapping.
// The text is drawn at its on-screen pixel size and kept as a texture until something
// that changes its look changes; the colour is applied when drawing. Labels are not
// raycast targets unless asked.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 40;
    FontWeight fontWeight = FontWeight::Regular;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Best fit: the largest size from minSize to maxSize at which the text fits the rectangle.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    // Set by TextSizeGroup::Tie: the group whose common size this label is drawn at.
    std::shared_ptr<TextSizeGroup> sizeGroup;

    // The size the label is drawn at: fontSize, or the best fit for its rectangle at this
    // scale, or its size group's size.
    int FittedFontSize(float pixelsPerUnit = 1.0f) const;
    // The best fit of this label alone, ignoring its group.
    int OwnFittedSize(float pixelsPerUnit) const;
    // Width and height of the laid-out text at fontSize, wrapped at maxWidth (0: no wrapping).
    Vector2 PreferredSize(float maxWidth = 0.0f) const;

    void AppendDrawItems(const DrawContext& context, DrawList& out) override;

private:
    // Everything the bitmap depends on; best fit is searched again only when one changes.
    // The text apart from the rest, so that checking it every frame copies nothing.
    struct Look {
        int fontSize = 0;
        bool bestFit = false;
        int minSize = 0;
        int maxSize = 0;
        float scale = 0.0f;
        FontWeight weight = FontWeight::Regular;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        float lineSpacing = 1.0f;
        Vector2 box;
        int fitted = 0;
        bool operator==(const Look&) const = default;
    };
    struct Key {
        std::string text;
        Look look;
    };
    // Makes `key` this text with that look; false when it already was.
    bool Refresh(Key& key, const Look& look) const;

    Look FitLook(Vector2 boxPixels, float pixelsPerUnit) const;

    // The last best fit searched, kept because a group asks for it every frame.
    mutable Key fitKey_;
    mutable int fitSize_ = 0;
    mutable bool fitKnown_ = false;
    Key drawn_;
    bool rasterized_ = false;
    TextBitmap bitmap_;
};

class GameObject;

// A label on the object with the look a scene builder gives it in one line.
Text* AddText(GameObject& object, const std::string& text, int size, Color color, TextAnchor alignment,
              FontWeight weight = FontWeight::Regular);

}  // namespace engine

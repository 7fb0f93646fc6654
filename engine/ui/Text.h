#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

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

    // The size the label is drawn at: fontSize, or the best fit for its rectangle at this scale.
    int FittedFontSize(float pixelsPerUnit = 1.0f) const;
    // Width and height of the laid-out text at fontSize, wrapped at maxWidth (0: no wrapping).
    Vector2 PreferredSize(float maxWidth = 0.0f) const;

    void AppendDrawItems(const DrawContext& context, DrawList& out) override;

private:
    // Everything the bitmap depends on; best fit is searched again only when one changes.
    struct Key {
        std::string text;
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
        bool operator==(const Key&) const = default;
    };

    int FittedSize(Vector2 boxPixels, float pixelsPerUnit) const;

    Key drawn_;
    bool rasterized_ = false;
    TextBitmap bitmap_;
};

class GameObject;

// A label on the object with the look a scene builder gives it in one line.
Text* AddText(GameObject& object, const std::string& text, int size, Color color, TextAnchor alignment,
              FontWeight weight = FontWeight::Regular);

}  // namespace engine

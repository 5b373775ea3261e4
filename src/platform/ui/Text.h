#pragma once
// A UI text label: DejaVu Sans (or Bold), laid out in its rectangle with alignment, word
// wrapping, explicit line breaks and optional shrink-to-fit, with an optional outline and shadow.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/Graphic.h"

namespace tb::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextLine {
    std::u32string text;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float fontSize = 0;    // the size used (smaller than asked when shrunk to fit)
    float lineHeight = 0;  // distance between baselines
    float ascent = 0;
};

class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 32;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // break long lines at spaces to fit the width
    float lineSpacing = 1;  // multiple of the font's line height
    bool bestFit = false;   // shrink (down to minSize) until the text fits the rectangle
    int minSize = 10;
    float outlineWidth = 0;  // canvas units
    Vector4 outlineColor{0, 0, 0, 0.85f};
    Vector2 shadowOffset{0, 0};  // (0, 0) = no shadow
    Vector4 shadowColor{0, 0, 0, 0.5f};

    Text() { raycastTarget = false; }

    // Lines and size for a rectangle of this width and height (canvas units).
    const TextLayout& Layout(float width, float height) const;
    // Width and height the text takes at its own size with no wrapping.
    Vector2 PreferredSize() const;

    void Populate(UiBatch& batch, const DrawContext& ctx) const override;

  private:
    TextLayout Compute(float width, float height) const;
    // Labels rarely change between frames; the last layout is kept with what it was made from.
    struct Cache {
        std::string text;
        float width = -1, height = -1, lineSpacing = 0;
        int fontSize = 0, minSize = 0;
        bool bold = false, wrap = false, bestFit = false;
        TextLayout layout;
    };
    mutable Cache cache_;
};

}  // namespace tb::ui

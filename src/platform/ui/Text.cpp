/*
 * Breaks a label's UTF-8 text into measured lines and emits them as glyph quads. Populate gets its
 * lines from Layout, which reuses the cached result while its inputs are unchanged and otherwise
 * calls Compute. Compute runs LayoutAt, at smaller and smaller sizes when bestFit is on, and
 * LayoutAt hands each paragraph to WrapParagraph. PreferredSize goes straight to LayoutAt, past
 * the cache.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/text/FontAtlas.h"
#include "platform/ui/UiBatch.h"

namespace tb::ui {

namespace {

const text::FontAtlas* AtlasFor(bool bold) {
    return text::FontAtlas::Get(bold ? text::FontStyle::Bold : text::FontStyle::Regular);
}

// Greedy word wrap of one paragraph; a word wider than the line is broken between letters.
void WrapParagraph(const text::FontAtlas& atlas, std::u32string_view para, float size, float width, bool wrap,
                   std::vector<TextLine>& out) {
    if (!wrap || atlas.MeasureLine(para, size) <= width) {
        out.push_back({std::u32string(para), atlas.MeasureLine(para, size)});
        return;
    }
    std::u32string line;
    size_t i = 0;
    while (i < para.size()) {
        size_t end = para.find(U' ', i);
        if (end == std::u32string_view::npos) end = para.size();
        std::u32string_view word = para.substr(i, end - i);
        // Repeated spaces give empty words: within a line each still adds its space, at the start
        // of one they vanish.
        std::u32string candidate = line.empty() ? std::u32string(word) : line + U" " + std::u32string(word);
        if (atlas.MeasureLine(candidate, size) <= width) {
            line = std::move(candidate);
        } else {
            if (!line.empty()) {
                out.push_back({line, atlas.MeasureLine(line, size)});
                line.clear();
            }
            // The word alone may still be too long: cut it where it overflows.
            while (!word.empty() && atlas.MeasureLine(word, size) > width) {
                // Takes at least one letter even if that alone is too wide, so the loop always
                // ends. With letters 30 wide and a width of 100, a word of seven gives lines of
                // three and three, and the seventh stays in `line` for the next word to join.
                size_t n = 1;
                while (n < word.size() && atlas.MeasureLine(word.substr(0, n + 1), size) <= width) ++n;
                out.push_back(
                    {std::u32string(word.substr(0, n)), atlas.MeasureLine(word.substr(0, n), size)});
                word.remove_prefix(n);
            }
            line = std::u32string(word);
        }
        i = end + 1;
    }
    if (!line.empty() || out.empty()) out.push_back({line, atlas.MeasureLine(line, size)});
}

TextLayout LayoutAt(const text::FontAtlas& atlas, const std::u32string& all, float size, float width,
                    bool wrap, float spacing) {
    TextLayout l;
    l.fontSize = size;
    // The atlas's metrics are for kBakeSize; k scales them to this size.
    const float k = size / text::FontAtlas::kBakeSize;
    l.lineHeight = atlas.lineHeight() * k * spacing;
    l.ascent = atlas.ascent() * k;
    size_t start = 0;
    while (true) {
        size_t nl = all.find(U'\n', start);
        // A text ending in a line break yields one last empty paragraph, since start then equals
        // all.size().
        std::u32string_view para(all.data() + start, (nl == std::u32string::npos ? all.size() : nl) - start);
        if (!para.empty() && para.back() == U'\r') para.remove_suffix(1);
        WrapParagraph(atlas, para, size, width, wrap, l.lines);
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return l;
}

}  // namespace

// The reference points into the cache, so the next call with other inputs overwrites what it
// shows. Any new field that Compute reads must join both the comparison and the copies below, or a
// stale layout is returned; colours, alignment, outline and shadow are absent because they do not
// affect the lines.
const TextLayout& Text::Layout(float width, float height) const {
    Cache& c = cache_;
    if (c.width == width && c.height == height && c.fontSize == fontSize && c.minSize == minSize &&
        c.bold == bold && c.wrap == wrap && c.bestFit == bestFit && c.lineSpacing == lineSpacing &&
        c.text == text)
        return c.layout;
    c.layout = Compute(width, height);
    c.text = text;
    c.width = width;
    c.height = height;
    c.fontSize = fontSize;
    c.minSize = minSize;
    c.bold = bold;
    c.wrap = wrap;
    c.bestFit = bestFit;
    c.lineSpacing = lineSpacing;
    return c.layout;
}

TextLayout Text::Compute(float width, float height) const {
    const text::FontAtlas* atlas = AtlasFor(bold);
    if (!atlas) return {};
    const std::u32string all = text::DecodeUtf8(text);
    float size = static_cast<float>(std::max(1, fontSize));
    TextLayout l = LayoutAt(*atlas, all, size, width, wrap, lineSpacing);
    if (!bestFit) return l;
    // Half a unit of tolerance keeps a rounding difference from shrinking text that just fits.
    const auto fits = [&](const TextLayout& t) {
        if (static_cast<float>(t.lines.size()) * t.lineHeight > height + 0.5f) return false;
        for (const TextLine& line : t.lines)
            if (line.width > width + 0.5f) return false;
        return true;
    };
    // Each step lays out afresh because a smaller size can move the line breaks. From 32 down to a
    // minSize of 10 that is at most 22 more layouts; at minSize the text is kept even if it
    // overflows.
    while (!fits(l) && size > static_cast<float>(minSize)) {
        size -= 1;
        l = LayoutAt(*atlas, all, size, width, wrap, lineSpacing);
    }
    return l;
}

Vector2 Text::PreferredSize() const {
    const text::FontAtlas* atlas = AtlasFor(bold);
    if (!atlas) return {0, 0};
    const TextLayout l =
        LayoutAt(*atlas, text::DecodeUtf8(text), static_cast<float>(fontSize), 1e9f, false, lineSpacing);
    float w = 0;
    for (const TextLine& line : l.lines) w = std::max(w, line.width);
    return {w, static_cast<float>(l.lines.size()) * l.lineHeight};
}

void Text::Populate(UiBatch& batch, const DrawContext& ctx) const {
    const text::FontAtlas* atlas = AtlasFor(bold);
    if (!atlas || text.empty()) return;
    const Rect& r = ctx.rect;
    const TextLayout& l = Layout(r.width(), r.height());
    const float blockH = static_cast<float>(l.lines.size()) * l.lineHeight;
    // Relies on TextAnchor's order, three columns to a row: MiddleRight is 5, giving col 2 and row
    // 1.
    const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    // The top edge of the whole block, y growing up. Text taller than the rectangle spills out
    // below when aligned to the top, above when aligned to the bottom.
    float top = r.yMax;
    if (row == 1) top = r.center().y + blockH * 0.5f;
    if (row == 2) top = r.yMin + blockH;
    // Centre the ink of a line in its slot: half the line gap above, half below.
    const float k = l.fontSize / text::FontAtlas::kBakeSize;
    const float slack = (l.lineHeight - (atlas->ascent() - atlas->descent()) * k) * 0.5f;

    Vector4 main = color * tint;
    main.w *= ctx.alpha;
    // An outline in a look the atlas has baked is one pass of the outline colour; any other
    // outline is the glyphs drawn in each of the eight directions.
    int baked = -1;
    if (outlineWidth > 0) {
        // A label shrunk to fit asks for a slightly different width in texels; a tenth of a
        // texel (a fifth of a pixel on the largest titles) does not show.
        baked = atlas->FindOutline(outlineWidth / k, ToByte(outlineColor.w), 0.1f);
    }

    // Quads of all lines are gathered first, so each layer is drawn for the whole label before the
    // next and no line's outline covers a neighbour's letters.
    std::vector<text::GlyphQuad> quads, ring;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        const TextLine& line = l.lines[i];
        float x = r.xMin;
        if (col == 1) x = r.center().x - line.width * 0.5f;
        if (col == 2) x = r.xMax - line.width;
        // With top 100, slack 2, ascent 20 and line height 30, the baselines fall at 78, 48 and
        // 18.
        const float baseline = top - slack - l.ascent - static_cast<float>(i) * l.lineHeight;
        // Layout is y-down around the baseline; the UI is y-up, so flip about it.
        atlas->LayoutLine(line.text, l.fontSize, x, -baseline, quads);
        // One line that fails here drops the baked outline for the whole label; whatever `ring`
        // holds by then is not drawn.
        if (baked >= 0 && !atlas->LayoutOutline(line.text, l.fontSize, x, -baseline, baked, ring)) baked = -1;
    }
    const auto emit = [&](const std::vector<text::GlyphQuad>& qs, Vector2 offset, Vector4 c) {
        // Negating y swaps the edges: -y1 becomes the quad's bottom and -y0 its top.
        for (const text::GlyphQuad& q : qs)
            batch.Glyph(ctx.toPixels, atlas,
                        {q.x0 + offset.x, -q.y1 + offset.y, q.x1 + offset.x, -q.y0 + offset.y},
                        {q.u0, q.v0, q.u1, q.v1}, c);
    };
    // Back to front: shadow, outline, then the letters. Shadow and outline opacity are scaled by
    // main.w, so they fade with the label.
    if (shadowOffset.x != 0 || shadowOffset.y != 0) {
        Vector4 c = shadowColor;
        c.w *= main.w;
        emit(quads, shadowOffset, c);
    }
    if (outlineWidth > 0) {
        Vector4 c = outlineColor;
        if (baked >= 0) {
            // The ring's coverage already holds the outline colour's own opacity.
            c.w = main.w;
            emit(ring, {0, 0}, c);
        } else {
            c.w *= main.w;
            const float w = outlineWidth;
            for (const auto& d : text::kOutlineDirections) emit(quads, {d[0] * w, d[1] * w}, c);
        }
    }
    emit(quads, {0, 0}, main);
}

}  // namespace tb::ui

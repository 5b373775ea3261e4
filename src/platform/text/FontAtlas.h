#pragma once
// Glyph atlases for the game's two faces (DejaVu Sans and DejaVu Sans Bold), baked once on the
// CPU. The UI batcher and the 3D text renderer upload `pixels()` as a one-channel texture and
// draw the quads given here; nothing in this file touches GL, so layout works headless.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tb::text {

enum class FontStyle { Regular, Bold };

// One glyph's place in the atlas and its metrics at the bake size, in pixels. Offsets are from the
// pen position on the baseline, y growing DOWN (as in a bitmap); uv is in 0..1.
struct Glyph {
    uint32_t codepoint = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
    bool visible = false;  // has ink (a space does not)
};

// A glyph quad laid out at some size: pen-relative pixels scaled, y down from the top of the line.
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

// An outline is the glyph drawn eight times under its fill, moved by the outline width in these
// directions (unit width; the diagonals a little shorter so the ring reads round).
inline constexpr float kOutlineDirections[8][2] = {
    {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-0.7f, -0.7f}, {0.7f, -0.7f}, {-0.7f, 0.7f}, {0.7f, 0.7f}};

// An outline baked into the sheet: for each glyph, the coverage those eight copies leave when
// drawn at an offset of `texels` (atlas texels) with a colour of opacity `alpha` (0..255), so
// one pass of the colour at full opacity paints what the eight passes would.
struct OutlineLook {
    float texels;
    uint8_t alpha;
};

class FontAtlas {
  public:
    // The atlas is baked at this pixel height; other sizes scale its quads.
    static constexpr float kBakeSize = 48.f;

    // Shared atlases, baked at first use. Returns nullptr (after an error line) when the font
    // cannot be found or read; callers then draw no text.
    static const FontAtlas* Get(FontStyle style);
    // Bakes from a TrueType file (tests and tools); nullptr on failure.
    static std::unique_ptr<FontAtlas> Load(const std::string& path);
    // The file fontconfig picks for the face, or empty.
    static std::string FindFontFile(FontStyle style);

    // The shared atlases of both faces live on one sheet (so regular and bold text draw in one
    // call); this is the atlas that owns it. A loaded atlas owns its own.
    const FontAtlas* sheet() const { return sheet_ ? sheet_ : this; }

    int width() const { return width_; }
    int height() const { return height_; }
    // Coverage, one byte per pixel, row 0 at the top (the sheet's, kept once for both faces).
    const std::vector<uint8_t>& pixels() const { return sheet()->pixels_; }
    // A fully covered texel (for drawing solid shapes with the same texture).
    float whiteU() const { return whiteU_; }
    float whiteV() const { return whiteV_; }

    // Line metrics at the bake size.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    // The glyph for a code point; unknown code points give the '?' glyph.
    const Glyph& GetGlyph(uint32_t codepoint) const;
    bool HasGlyph(uint32_t codepoint) const;
    // Extra advance between a pair at the bake size (usually negative or 0).
    float Kerning(uint32_t left, uint32_t right) const;

    // Width of one line of text at a pixel size (no line breaks considered).
    float MeasureLine(std::u32string_view line, float pixelSize) const;
    float MeasureLine(std::string_view utf8, float pixelSize) const;

    // Quads of one line, pen starting at (x, baselineY), y down. Appends to `out`.
    void LayoutLine(std::u32string_view line, float pixelSize, float x, float baselineY,
                    std::vector<GlyphQuad>& out) const;

    // The outline looks the bold face carries baked (the titles' and the HUD counters'); text in
    // any other look draws its outline as eight glyph passes.
    static constexpr OutlineLook kBakedOutlines[] = {{48.f / 14.f, 255}, {3.f, 217}};
    // The baked outline for an offset of `texels` within `tolerance` texels and that opacity, or -1.
    int FindOutline(float texels, uint8_t alpha, float tolerance) const;
    const OutlineLook& outlineLook(int outline) const { return outlineLooks_[static_cast<size_t>(outline)]; }
    // Quads of a baked outline `outline` for one line, placed as LayoutLine places the glyphs.
    // False (and `out` left as it was) when a glyph of the line has no baked outline.
    bool LayoutOutline(std::u32string_view line, float pixelSize, float x, float baselineY, int outline,
                       std::vector<GlyphQuad>& out) const;

  private:
    FontAtlas() = default;
    bool Bake(const std::vector<uint8_t>& ttf);
    // Adds the outline looks below the glyphs (printable ASCII only: what outlined labels show).
    void BakeOutlines(const OutlineLook* looks, size_t count);
    int UsedRows() const;
    // Stacks `lower` under `upper` on one sheet and points both at it.
    static void Combine(FontAtlas& upper, FontAtlas& lower);
    const FontAtlas* sheet_ = nullptr;

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    float whiteU_ = 0, whiteV_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    int SlotOf(uint32_t codepoint) const;  // -1 when not baked

    std::vector<Glyph> glyphs_;
    std::vector<int32_t> latin_;                       // code point < 256 -> slot or -1
    std::vector<std::pair<uint32_t, int32_t>> extra_;  // sorted by code point
    std::vector<float> kern_;                          // slot x slot pair table
    std::vector<OutlineLook> outlineLooks_;
    std::vector<std::vector<Glyph>> outlines_;  // per look, by slot (not visible: not baked)
    int fallback_ = 0;
};

// Decodes UTF-8; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view s);

}  // namespace tb::text

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/text/FontAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBatch.h"

namespace tb::text {
namespace {

TEST(FontAtlas, BakesBothFacesWithLatin1AndMeasuresText) {
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        const FontAtlas* a = FontAtlas::Get(style);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->pixels().size(), static_cast<size_t>(a->width() * a->height()));
        for (uint32_t cp : {U'A', U'g', U'0', U'é', U'ß', U'€', U'…'}) EXPECT_TRUE(a->HasGlyph(cp)) << cp;
        // The white texel really is white, so solid shapes drawn with it get full coverage.
        const int wx = static_cast<int>(a->whiteU() * a->width()),
                  wy = static_cast<int>(a->whiteV() * a->height());
        EXPECT_EQ(a->pixels()[static_cast<size_t>(wy * a->width() + wx)], 255);
        // Measuring scales linearly with the size, and a longer text is wider.
        const float w24 = a->MeasureLine("Throttle Brawl", 24), w48 = a->MeasureLine("Throttle Brawl", 48);
        EXPECT_NEAR(w48, 2 * w24, 0.01f);
        EXPECT_GT(a->MeasureLine("Throttle Brawl!", 24), w24);
        EXPECT_EQ(a->MeasureLine("", 24), 0.f);
    }
    // Bold is wider than regular.
    EXPECT_GT(FontAtlas::Get(FontStyle::Bold)->MeasureLine("COINS", 30),
              FontAtlas::Get(FontStyle::Regular)->MeasureLine("COINS", 30));
}

TEST(FontAtlas, KerningTightensClassicPairsAndLayoutMatchesMeasure) {
    const FontAtlas* a = FontAtlas::Get(FontStyle::Regular);
    ASSERT_NE(a, nullptr);
    EXPECT_LT(a->Kerning('A', 'V'), 0.f);
    EXPECT_LT(a->MeasureLine("AV", 48), a->GetGlyph('A').advance + a->GetGlyph('V').advance);
    std::vector<GlyphQuad> quads;
    a->LayoutLine(U"Hi there", 20, 10, 30, quads);
    EXPECT_EQ(quads.size(), 7u);  // the space has no ink
    EXPECT_GT(quads.front().x0, 9.f);
    EXPECT_LT(quads.back().x1, 10 + a->MeasureLine("Hi there", 20) + 2);
    // Unknown code points draw as the fallback glyph rather than vanish.
    EXPECT_EQ(&a->GetGlyph(0x4E2D), &a->GetGlyph('?'));
    EXPECT_EQ(FontAtlas::Load("/nonexistent/font.ttf"), nullptr);
}

// The sheet's coverage as a linear sampler reads it (u, v in 0..1, texel centres at n + 0.5).
float Sample(const FontAtlas& a, float u, float v) {
    const auto texel = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= a.width() || y >= a.height()) return 0.f;
        return static_cast<float>(a.pixels()[static_cast<size_t>(y * a.width() + x)]) / 255.f;
    };
    const float fx = u * static_cast<float>(a.width()) - 0.5f, fy = v * static_cast<float>(a.height()) - 0.5f;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float wx = fx - static_cast<float>(ix), wy = fy - static_cast<float>(iy);
    return (texel(ix, iy) * (1 - wx) + texel(ix + 1, iy) * wx) * (1 - wy) +
           (texel(ix, iy + 1) * (1 - wx) + texel(ix + 1, iy + 1) * wx) * wy;
}

// What a quad draws at a point: its coverage there, 0 outside it.
float Draws(const FontAtlas& a, const GlyphQuad& q, float x, float y) {
    if (x < q.x0 || x > q.x1 || y < q.y0 || y > q.y1) return 0.f;
    return Sample(a, q.u0 + (q.u1 - q.u0) * (x - q.x0) / (q.x1 - q.x0),
                  q.v0 + (q.v1 - q.v0) * (y - q.y0) / (q.y1 - q.y0));
}

// A baked outline paints what its eight offset glyph passes would: checked on a grid over and
// around each glyph of a line at the bake size, for every baked look.
TEST(FontAtlas, BakedOutlineCoversWhatEightPassesWould) {
    const FontAtlas* a = FontAtlas::Get(FontStyle::Bold);
    ASSERT_NE(a, nullptr);
    const FontAtlas& sheet = *a->sheet();
    for (const OutlineLook& look : FontAtlas::kBakedOutlines) {
        const int outline = a->FindOutline(look.texels, look.alpha, 0.01f);
        ASSERT_GE(outline, 0) << look.texels;
        EXPECT_EQ(a->FindOutline(look.texels + 0.5f, look.alpha, 0.1f), -1);
        EXPECT_EQ(a->FindOutline(look.texels, static_cast<uint8_t>(look.alpha - 40), 0.1f), -1);
        std::vector<GlyphQuad> fill, ring;
        const std::u32string line = U"Wg0!@";
        a->LayoutLine(line, FontAtlas::kBakeSize, 10, 60, fill);
        ASSERT_TRUE(a->LayoutOutline(line, FontAtlas::kBakeSize, 10, 60, outline, ring));
        ASSERT_EQ(ring.size(), fill.size());
        const float alpha = static_cast<float>(look.alpha) / 255.f, t = look.texels;
        float worst = 0;
        int inked = 0;
        for (size_t g = 0; g < fill.size(); ++g) {
            // At the ring's texel centres its filtering adds nothing, so it must hold what the
            // eight filtered passes composite to there (to the byte).
            const GlyphQuad& f = fill[g];
            const GlyphQuad& q = ring[g];
            for (float y = q.y0; y <= q.y1 + 0.01f; y += 1)
                for (float x = q.x0; x <= q.x1 + 0.01f; x += 1) {
                    float clear = 1;
                    for (const auto& d : kOutlineDirections)
                        clear *= 1 - alpha * Draws(sheet, f, x - d[0] * t, y - d[1] * t);
                    const float want = 1 - clear;
                    worst = std::max(worst, std::fabs(Draws(sheet, q, x, y) - want));
                    inked += want > 0.5f;
                }
            // Nothing of the eight passes lies beyond the ring's quad.
            for (float y = f.y0 - t - 1; y <= f.y1 + t + 1; y += 0.5f)
                for (float x = f.x0 - t - 1; x <= f.x1 + t + 1; x += 0.5f) {
                    if (x >= q.x0 && x <= q.x1 && y >= q.y0 && y <= q.y1) continue;
                    for (const auto& d : kOutlineDirections)
                        ASSERT_LT(alpha * Draws(sheet, f, x - d[0] * t, y - d[1] * t), 1.f / 255)
                            << x << "," << y;
                }
        }
        EXPECT_GT(inked, 1000);
        EXPECT_LT(worst, 2.f / 255) << look.texels;
    }
    // Outside the baked set (the regular face, letters beyond ASCII) nothing is claimed.
    const FontAtlas* regular = FontAtlas::Get(FontStyle::Regular);
    EXPECT_EQ(
        regular->FindOutline(FontAtlas::kBakedOutlines[0].texels, FontAtlas::kBakedOutlines[0].alpha, 0.1f),
        -1);
    std::vector<GlyphQuad> ring{{1, 2, 3, 4, 0, 0, 0, 0}};
    EXPECT_FALSE(a->LayoutOutline(U"CAFÉ", 40, 0, 0, 0, ring));
    EXPECT_EQ(ring.size(), 1u);
}

// A label in a baked look draws shadow, outline and fill as one pass each; other looks (another
// width, another opacity, letters without a baked ring) still get the eight outline passes.
TEST(FontAtlas, OutlinedLabelsDrawTheBakedRingOrEightPasses) {
    const auto glyphQuads = [](const char* s, float width, float alpha, int size = 48) {
        ui::Text t;
        t.text = s;
        t.bold = true;
        t.fontSize = size;
        t.wrap = false;
        t.outlineWidth = width;
        t.outlineColor = {0.1f, 0.05f, 0.2f, alpha};
        t.shadowOffset = {0, -4};
        ui::UiBatch b;
        t.Populate(b, {{0, 0, 900, 100}, ui::Affine{}, 1});
        return b.indices().size() / 6;
    };
    // "BRAWL" is five glyphs: shadow + ring + fill.
    EXPECT_EQ(glyphQuads("BRAWL", 48.f / 14.f, 1), 15u);
    EXPECT_EQ(glyphQuads("BRAWL", 2, 0.85f, 32), 15u);
    EXPECT_EQ(glyphQuads("BRAWL", 5, 1), 50u);
    EXPECT_EQ(glyphQuads("BRAWL", 48.f / 14.f, 0.5f), 50u);
    EXPECT_EQ(glyphQuads("BRÄWL", 48.f / 14.f, 1), 50u);
    EXPECT_EQ(glyphQuads("BRAWL", 0, 1), 10u);
}

TEST(FontAtlas, DecodesUtf8AndReplacesBrokenSequences) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    const Case cases[] = {
        {"abc", U"abc"},
        {"caf\xc3\xa9", U"café"},
        {"\xe2\x82\xac"
         "5",
         U"€5"},
        {"\xf0\x9f\x8f\x8d", U"\U0001F3CD"},
        {"a\xff"
         "b",
         U"a\uFFFDb"},
        {"\xc3", U"\uFFFD"},                      // cut short
        {"\xc0\xaf", U"\uFFFD\uFFFD"},            // overlong slash
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tb::text

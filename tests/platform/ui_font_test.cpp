#include <gtest/gtest.h>

#include "platform/text/FontAtlas.h"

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

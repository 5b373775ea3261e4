/*
 * Renders a TrueType font once into a sheet of coverage bytes and lays out text as quads that
 * point into it, scaling bake-size metrics to the wanted pixel size. The first Get finds, loads
 * and bakes a regular and a bold face, adds outlined glyphs to the bold one, then stacks both
 * sheets into one. A character becomes a slot through SlotOf, and that slot is the index shared by
 * the glyph table, the outline tables and the kerning matrix. Outlines have to be baked before the
 * sheets are combined, because that step reads the face's own pixels and height.
 */
#include "platform/text/FontAtlas.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/Log.h"

// Static linkage keeps these copies private to this file, so another server that bakes or
// decodes with stb can carry its own without clashing symbols.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace tb::text {

namespace {

// Typography and symbols beyond Latin-1 that menus and prices use.
constexpr uint32_t kExtras[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
                                0x20AC, 0x2122, 0x2190, 0x2192, 0x2605, 0x2606, 0x2713, 0x2715};
// Empty texels between packed glyphs. Quads reach half a texel past their bitmap, so without the
// gap linear filtering would pull in ink from a neighbour.
constexpr int kPadding = 2;

// Leaves out the control ranges 0-31 and 127-159. The extras all lie above 255, so no code point
// appears twice, and the order here becomes the slot order once Bake has dropped what the font
// lacks.
std::vector<uint32_t> Charset() {
    std::vector<uint32_t> cs;
    for (uint32_t c = 32; c < 127; ++c) cs.push_back(c);
    for (uint32_t c = 160; c < 256; ++c) cs.push_back(c);
    cs.insert(cs.end(), std::begin(kExtras), std::end(kExtras));
    return cs;
}

// An empty file counts as a failure too, so the font parser is not handed a buffer without data.
bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

// Returns an empty string when a step fails. Fontconfig answers with the closest font it has, so
// the path can belong to another family than the one asked for.
std::string FontAtlas::FindFontFile(FontStyle style) {
    static std::mutex m;
    const std::lock_guard lock(m);
    // A configuration of our own, released after the lookup: fontconfig's process-wide default
    // would hold its parsed configuration (and leak it) for the rest of the run, for one look-up.
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(),
                                                                       &FcConfigDestroy);
    if (!config) return {};
    const char* pattern = style == FontStyle::Bold ? "DejaVu Sans:style=Bold" : "DejaVu Sans:style=Book";
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pat(
        FcNameParse(reinterpret_cast<const FcChar8*>(pattern)), &FcPatternDestroy);
    if (!pat) return {};
    // Both substitutions must come before the match: they apply the configuration's rules and fill
    // in the properties the short pattern leaves open.
    FcConfigSubstitute(config.get(), pat.get(), FcMatchPattern);
    FcDefaultSubstitute(pat.get());
    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(config.get(), pat.get(), &result), &FcPatternDestroy);
    std::string file;
    FcChar8* f = nullptr;
    // The string belongs to the match pattern, so it is copied before that pattern is destroyed on
    // return.
    if (match && FcPatternGetString(match.get(), FC_FILE, 0, &f) == FcResultMatch && f)
        file = reinterpret_cast<const char*>(f);
    return file;
}

// Concurrent first callers wait until the one bake is done. A face that could not be loaded stays
// null and is not tried again; the others live until the program ends, so callers may keep the
// pointer.
const FontAtlas* FontAtlas::Get(FontStyle style) {
    static std::once_flag once;
    static std::unique_ptr<FontAtlas> faces[2];
    std::call_once(once, [] {
        for (int i = 0; i < 2; ++i) {
            const std::string file = FindFontFile(i ? FontStyle::Bold : FontStyle::Regular);
            if (file.empty()) {
                log::Error("---------- no DejaVu Sans font found through fontconfig; text will not be drawn");
                continue;
            }
            faces[i] = Load(file);
        }
        // Only the bold face gets outlines. If just one face loaded, Combine is skipped and that
        // face keeps its own sheet.
        if (faces[1]) faces[1]->BakeOutlines(std::data(kBakedOutlines), std::size(kBakedOutlines));
        if (faces[0] && faces[1]) Combine(*faces[0], *faces[1]);
    });
    return faces[style == FontStyle::Bold ? 1 : 0].get();
}

// Counts the rows from the top that hold anything. A bitmap ending before row 50 has its v1 at
// 50.5 rows, which rounds up to 51 and becomes 53 with the padding.
int FontAtlas::UsedRows() const {
    int last = 0;
    const auto bottom = [&](const std::vector<Glyph>& glyphs) {
        for (const Glyph& g : glyphs)
            if (g.visible)
                last = std::max(last,
                                static_cast<int>(std::ceil(g.v1 * static_cast<float>(height_))) + kPadding);
    };
    bottom(glyphs_);
    for (const std::vector<Glyph>& o : outlines_) bottom(o);
    // Four rows at the least keep the white block in the top corner even when no glyph is visible.
    return std::min(height_, std::max(last, 4));
}

// Leaves the pixels with upper; lower keeps only its metrics, corrected coordinates and a plain
// pointer to upper, so upper must outlive it. Both widths must be equal, since rows are copied as
// one run.
void FontAtlas::Combine(FontAtlas& upper, FontAtlas& lower) {
    // Both bakes are 1024 wide; their used rows stack into one sheet whose height halves evenly
    // for the first mip levels, so each level is a plain 2x2 average of the one above.
    const int used = upper.UsedRows();
    const int total = used + lower.UsedRows();
    // Rounds up to a multiple of 256: 500 + 700 used rows make 1200, and 1455 / 256 * 256 gives
    // 1280.
    const int h = (total + 255) / 256 * 256;
    std::vector<uint8_t> px(static_cast<size_t>(upper.width_) * static_cast<size_t>(h), 0);
    std::copy_n(upper.pixels_.begin(), static_cast<size_t>(upper.width_) * static_cast<size_t>(used),
                px.begin());
    std::copy_n(lower.pixels_.begin(), static_cast<size_t>(lower.width_) * static_cast<size_t>(total - used),
                px.begin() + static_cast<std::ptrdiff_t>(upper.width_) * used);
    const float H = static_cast<float>(h);
    const auto move = [H](FontAtlas& a, float rowOffset) {
        // Turns v back into a row of the old sheet, shifts it and divides by the new height. With
        // 500 rows above, v = 0.25 in a 1024-row sheet is row 256, then 756 / 1280 = 0.59.
        const auto fix = [&](float v) { return (v * static_cast<float>(a.height_) + rowOffset) / H; };
        const auto all = [&](std::vector<Glyph>& glyphs) {
            for (Glyph& g : glyphs) {
                g.v0 = fix(g.v0);
                g.v1 = fix(g.v1);
            }
        };
        all(a.glyphs_);
        for (std::vector<Glyph>& o : a.outlines_) all(o);
        a.whiteV_ = fix(a.whiteV_);
    };
    move(upper, 0.f);
    move(lower, static_cast<float>(used));
    // The heights change only after both moves, because fix still divides out the old ones.
    upper.height_ = lower.height_ = h;
    upper.pixels_ = std::move(px);
    lower.pixels_ = {};  // reads go to the sheet's owner
    lower.sheet_ = &upper;
}

// Precomputes, per look and glyph, the image that drawing the glyph once in each outline direction
// would leave, so an outline costs one quad per character. All images are built from the untouched
// sheet first; then they are packed, the sheet is grown and the quads are recorded. Bake must have
// run.
void FontAtlas::BakeOutlines(const OutlineLook* looks, size_t count) {
    const auto W = static_cast<float>(width_), H = static_cast<float>(height_);
    struct Baked {
        size_t look, slot;
        int x0, y0, w, h;  // the kept box in the dilated image, a zero texel all round
        std::vector<uint8_t> px;
        int ax = 0, ay = 0;  // where it goes in the sheet
    };
    std::vector<Baked> baked;
    for (size_t l = 0; l < count; ++l) {
        const float t = looks[l].texels;
        const float a = static_cast<float>(looks[l].alpha) / 255.f;
        // Room for the shifted ink plus a blank texel: a distance of 1.5 spreads ink over 2 texels
        // when filtered, so pad is 3. This holds for directions no longer than one unit.
        const int pad = static_cast<int>(std::ceil(t)) + 1;
        for (size_t slot = 0; slot < glyphs_.size(); ++slot) {
            const Glyph& g = glyphs_[slot];
            if (!g.visible || g.codepoint < 33 || g.codepoint > 126) continue;
            // The glyph's bitmap in the sheet (its quad carries half a texel more each side).
            const int bx = static_cast<int>(std::lround(g.u0 * W + 0.5f));
            const int by = static_cast<int>(std::lround(g.v0 * H + 0.5f));
            // Undoes the half texels Bake added: a bitmap at x = 10, 20 wide, is stored as 9.5 to
            // 30.5, so 21 - 1 gives 20 again. Rounding absorbs the float error.
            const int bw = static_cast<int>(std::lround((g.u1 - g.u0) * W)) - 1;
            const int bh = static_cast<int>(std::lround((g.v1 - g.v0) * H)) - 1;
            const int dw = bw + 2 * pad, dh = bh + 2 * pad;
            // The bitmap with a zero margin wide enough for every tap, as coverage 0..1.
            const int m = 2 * pad, sw = bw + 2 * m;
            std::vector<float> src(static_cast<size_t>(sw) * static_cast<size_t>(bh + 2 * m), 0.f);
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x)
                    src[static_cast<size_t>((y + m) * sw + x + m)] =
                        static_cast<float>(pixels_[static_cast<size_t>((by + y) * width_ + bx + x)]) / 255.f;
            // A linear sampler reading the copy moved by d * t: every texel of the ring takes the
            // same four neighbours at the same weights, only shifted.
            struct Tap {
                // Offset from an output texel to the upper left of its four source neighbours,
                // followed by the weights of the right and lower ones.
                int at;
                float wx, wy;
            };
            Tap taps[std::size(kOutlineDirections)];
            for (size_t i = 0; i < std::size(taps); ++i) {
                // Moving the copy by +d * t means reading at -d * t. For t = 1.5 to the right, fx
                // is -1.5, ox is -2 and wx is 0.5: half of the texel two to the left and half of
                // the one next to it.
                const float fx = -kOutlineDirections[i][0] * t, fy = -kOutlineDirections[i][1] * t;
                // Floor, not a cast: truncating -1.5 to -1 would give a weight of -0.5.
                const float ox = std::floor(fx), oy = std::floor(fy);
                // The output starts pad texels outside the bitmap and the source m texels outside,
                // so m - pad converts between the two before the shift is added.
                taps[i] = {(static_cast<int>(oy) + m - pad) * sw + static_cast<int>(ox) + m - pad, fx - ox,
                           fy - oy};
            }
            std::vector<uint8_t> dil(static_cast<size_t>(dw) * static_cast<size_t>(dh), 0);
            // Starts as an inverted box, so x1 stays negative if no texel gets ink.
            int x0 = dw, y0 = dh, x1 = -1, y1 = -1;
            for (int y = 0; y < dh; ++y)
                for (int x = 0; x < dw; ++x) {
                    float clear = 1.f;  // what the eight passes leave of the colour below
                    for (const Tap& tap : taps) {
                        const float* p = src.data() + (y * sw + x + tap.at);
                        const float c = (p[0] * (1 - tap.wx) + p[1] * tap.wx) * (1 - tap.wy) +
                                        (p[sw] * (1 - tap.wx) + p[sw + 1] * tap.wx) * tap.wy;
                        // Each pass covers part of what the earlier ones left visible. Two full
                        // taps at a = 0.5 leave 0.25, so the stored coverage is 0.75, or 191.
                        clear *= 1.f - a * c;
                    }
                    const auto v = static_cast<uint8_t>(std::clamp(1.f - clear, 0.f, 1.f) * 255.f + 0.5f);
                    dil[static_cast<size_t>(y * dw + x)] = v;
                    // The box is measured on the rounded byte, so traces too faint to store do not
                    // enlarge it.
                    if (v) {
                        x0 = std::min(x0, x);
                        y0 = std::min(y0, y);
                        x1 = std::max(x1, x);
                        y1 = std::max(y1, y);
                    }
                }
            if (x1 < 0) continue;
            // Keep the ink and one zero texel round it: a quad ending on those centres draws
            // exactly what the whole image would.
            Baked b{l, slot, x0 - 1, y0 - 1, x1 - x0 + 3, y1 - y0 + 3, {}};
            // Ink in columns 5 to 9 gives x0 = 4 and w = 7. The box stays inside dil only because
            // pad leaves the outermost texels at zero.
            b.px.resize(static_cast<size_t>(b.w) * static_cast<size_t>(b.h));
            for (int y = 0; y < b.h; ++y)
                for (int x = 0; x < b.w; ++x)
                    b.px[static_cast<size_t>(y * b.w + x)] =
                        dil[static_cast<size_t>((b.y0 + y) * dw + b.x0 + x)];
            baked.push_back(std::move(b));
        }
    }

    // Shelves below the glyphs, tallest first.
    std::vector<size_t> order(baked.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorting indices leaves baked in place. With the tallest first, the first image on a shelf
    // sets its height and little space is lost below the rest.
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) { return baked[x].h > baked[y].h; });
    // Starting at the used rows rather than at height_ fills the free bottom of the sheet before
    // it has to grow.
    int penX = kPadding, penY = UsedRows(), shelf = 0;
    for (size_t i : order) {
        Baked& b = baked[i];
        if (penX + b.w + kPadding > width_) {
            penX = kPadding;
            penY += shelf + kPadding;
            shelf = 0;
        }
        b.ax = penX;
        b.ay = penY;
        penX += b.w + kPadding;
        shelf = std::max(shelf, b.h);
    }
    const int rows = std::max(height_, penY + shelf + kPadding);
    // The width is unchanged, so the resize only appends blank rows and every texel already placed
    // keeps its position.
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(rows), 0);
    const float oldH = static_cast<float>(height_);
    height_ = rows;
    const auto newH = static_cast<float>(rows);
    // v is a fraction of the height, so it must be rescaled when the sheet grows; u is not
    // affected.
    for (Glyph& g : glyphs_) {
        g.v0 = g.v0 * oldH / newH;
        g.v1 = g.v1 * oldH / newH;
    }
    whiteV_ = whiteV_ * oldH / newH;

    outlineLooks_.assign(looks, looks + count);
    // One table per look, each as long as glyphs_, so a glyph's slot also finds its outline.
    outlines_.assign(count, std::vector<Glyph>(glyphs_.size()));
    for (const Baked& b : baked) {
        for (int y = 0; y < b.h; ++y)
            std::copy_n(b.px.begin() + static_cast<std::ptrdiff_t>(y * b.w), b.w,
                        pixels_.begin() + static_cast<std::ptrdiff_t>((b.ay + y) * width_ + b.ax));
        const Glyph& g = glyphs_[b.slot];
        // Must match the pad of the first loop, since b.x0 and b.y0 count from the corner of that
        // padded image.
        const int pad = static_cast<int>(std::ceil(looks[b.look].texels)) + 1;
        Glyph& o = outlines_[b.look][b.slot];
        // Takes over code point, advance and visibility; the box and the texture coordinates are
        // replaced below.
        o = g;
        // From the first kept texel's centre to the last one's, in the glyph's pen-relative space
        // (its bitmap starts half a texel inside its quad).
        const float left = g.x0 + 0.5f - static_cast<float>(pad), top = g.y0 + 0.5f - static_cast<float>(pad);
        // With g.x0 = 1.5 and pad = 3, left is -1; a box with x0 = 1 and w = 7 then runs from 0.5
        // to 6.5. The u range spans the same 6 texels, so one texel is one pixel at bake size.
        o.x0 = left + static_cast<float>(b.x0) + 0.5f;
        o.y0 = top + static_cast<float>(b.y0) + 0.5f;
        o.x1 = left + static_cast<float>(b.x0 + b.w) - 0.5f;
        o.y1 = top + static_cast<float>(b.y0 + b.h) - 0.5f;
        o.u0 = (static_cast<float>(b.ax) + 0.5f) / W;
        o.v0 = (static_cast<float>(b.ay) + 0.5f) / newH;
        o.u1 = (static_cast<float>(b.ax + b.w) - 0.5f) / W;
        o.v1 = (static_cast<float>(b.ay + b.h) - 0.5f) / newH;
    }
}

// Logs the reason and returns null on failure. The file's bytes are needed only while Bake runs,
// which takes out all metrics, kerning and pixels.
std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path) {
    std::vector<uint8_t> ttf;
    if (!ReadFile(path, ttf)) {
        log::Error("---------- cannot read font file '{}'", path);
        return nullptr;
    }
    std::unique_ptr<FontAtlas> a(new FontAtlas());
    if (!a->Bake(ttf)) {
        log::Error("---------- font file '{}' is not a usable TrueType font", path);
        return nullptr;
    }
    return a;
}

// Measures every glyph, packs the boxes, and only then rasterises, because the sheet's height is
// known only after packing. All metrics are kept in pixels at kBakeSize; layout scales them.
bool FontAtlas::Bake(const std::vector<uint8_t>& ttf) {
    stbtt_fontinfo font;
    const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font, ttf.data(), offset)) return false;
    const float scale = stbtt_ScaleForPixelHeight(&font, kBakeSize);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &asc, &desc, &gap);
    ascent_ = asc * scale;
    // Font metrics count upwards from the baseline, so the descent is normally negative.
    descent_ = desc * scale;
    lineGap_ = gap * scale;

    const std::vector<uint32_t> charset = Charset();
    struct Pending {
        int glyphIndex, w, h, xoff, yoff;
    };
    std::vector<Pending> pending;
    glyphs_.clear();
    for (uint32_t cp : charset) {
        const int gi = stbtt_FindGlyphIndex(&font, static_cast<int>(cp));
        // Index 0 means the font has no such glyph. The space is kept regardless, so that it has
        // an advance.
        if (gi == 0 && cp != ' ') continue;
        Glyph g;
        g.codepoint = cp;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&font, gi, &adv, &lsb);
        g.advance = adv * scale;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&font, gi, scale, scale, &x0, &y0, &x1, &y1);
        // Pushed in step with glyphs_, so one index serves both. Bitmap boxes count downwards, so
        // y0 is negative for ink above the baseline.
        pending.push_back({gi, x1 - x0, y1 - y0, x0, y0});
        glyphs_.push_back(g);
    }
    if (glyphs_.empty()) return false;

    // Shelf packing, tallest first, into a 1024-wide sheet; 48 px glyphs need about 512 rows.
    width_ = 1024;
    std::vector<size_t> order(glyphs_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pending[a].h > pending[b].h; });
    struct Place {
        int x, y;
    };
    std::vector<Place> place(glyphs_.size());
    int penX = kPadding + 4, penY = kPadding, shelf = 0;  // the first 4 columns hold the white texel
    for (size_t i : order) {
        const Pending& p = pending[i];
        // A 23-wide glyph at 1000 needs 1025 columns with its padding and so opens a new shelf.
        if (penX + p.w + kPadding > width_) {
            penX = kPadding;
            penY += shelf + kPadding;
            shelf = 0;
        }
        place[i] = {penX, penY};
        penX += p.w + kPadding;
        shelf = std::max(shelf, p.h);
    }
    int h = penY + shelf + kPadding;
    // The smallest power of two that fits: 600 rows give 1024.
    height_ = 1;
    while (height_ < h) height_ *= 2;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);

    // A 3x3 solid block whose centre samples as full coverage even with linear filtering.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) pixels_[static_cast<size_t>(y * width_ + x)] = 255;
    whiteU_ = 1.5f / static_cast<float>(width_);
    whiteV_ = 1.5f / static_cast<float>(height_);

    for (size_t i = 0; i < glyphs_.size(); ++i) {
        const Pending& p = pending[i];
        Glyph& g = glyphs_[i];
        // A glyph without ink, such as a normal space, gets no bitmap and no quad but still moves
        // the pen.
        g.visible = p.w > 0 && p.h > 0;
        if (!g.visible) continue;
        // Row stride width_ lets the rasteriser write straight into the glyph's place in the
        // sheet.
        uint8_t* dst = pixels_.data() + static_cast<size_t>(place[i].y * width_ + place[i].x);
        stbtt_MakeGlyphBitmap(&font, dst, p.w, p.h, width_, scale, scale, p.glyphIndex);
        // The quad carries half a texel of the padding on each side so filtered edges fade out.
        g.x0 = static_cast<float>(p.xoff) - 0.5f;
        g.y0 = static_cast<float>(p.yoff) - 0.5f;
        g.x1 = static_cast<float>(p.xoff + p.w) + 0.5f;
        g.y1 = static_cast<float>(p.yoff + p.h) + 0.5f;
        // Texture coordinates widen by the same half texel as the quad, which keeps the scale at
        // one to one. BakeOutlines reverses this arithmetic to find the bitmap, so the two must
        // change together.
        g.u0 = (static_cast<float>(place[i].x) - 0.5f) / static_cast<float>(width_);
        g.v0 = (static_cast<float>(place[i].y) - 0.5f) / static_cast<float>(height_);
        g.u1 = (static_cast<float>(place[i].x + p.w) + 0.5f) / static_cast<float>(width_);
        g.v1 = (static_cast<float>(place[i].y + p.h) + 0.5f) / static_cast<float>(height_);
    }

    // Code points below 256 are looked up directly, with -1 for missing ones; the rest go into
    // pairs that must be sorted for SlotOf's binary search.
    latin_.assign(256, -1);
    extra_.clear();
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        const uint32_t cp = glyphs_[i].codepoint;
        if (cp < 256)
            latin_[cp] = static_cast<int32_t>(i);
        else
            extra_.emplace_back(cp, static_cast<int32_t>(i));
    }
    std::sort(extra_.begin(), extra_.end());
    // Needs the lookup tables just filled. Without a question mark, slot 0 stands in, so the
    // fallback is a valid index.
    fallback_ = std::max(0, SlotOf('?'));

    const size_t n = glyphs_.size();
    // Row is the left glyph, column the right one. The full set of 207 characters makes 42849
    // entries; they stay zero when the font has no kerning table.
    kern_.assign(n * n, 0.f);
    if (font.kern || font.gpos) {
        for (size_t a = 0; a < n; ++a)
            for (size_t b = 0; b < n; ++b)
                kern_[a * n + b] = static_cast<float>(stbtt_GetGlyphKernAdvance(&font, pending[a].glyphIndex,
                                                                                pending[b].glyphIndex)) *
                                   scale;
    }
    return true;
}

int FontAtlas::SlotOf(uint32_t cp) const {
    if (cp < 256) return latin_.empty() ? -1 : latin_[cp];
    // Stored slots are never negative, so a pair with -1 sorts before the real entry for cp and
    // the search lands on it.
    const auto it = std::lower_bound(extra_.begin(), extra_.end(), std::make_pair(cp, int32_t{-1}));
    return (it != extra_.end() && it->first == cp) ? it->second : -1;
}

bool FontAtlas::HasGlyph(uint32_t cp) const {
    return SlotOf(cp) >= 0;
}

// The reference points into glyphs_ even for the fallback; LayoutOutline relies on this to work
// out the slot.
const Glyph& FontAtlas::GetGlyph(uint32_t cp) const {
    const int s = SlotOf(cp);
    return glyphs_[static_cast<size_t>(s >= 0 ? s : fallback_)];
}

// In bake pixels. A missing character is drawn as the fallback glyph but gets no kerning.
float FontAtlas::Kerning(uint32_t left, uint32_t right) const {
    const int a = SlotOf(left), b = SlotOf(right);
    if (a < 0 || b < 0) return 0.f;
    return kern_[static_cast<size_t>(a) * glyphs_.size() + static_cast<size_t>(b)];
}

// Adds advances and the kerning between neighbours, then scales once: 20 + 22 - 2 at half the bake
// size gives 20. Line breaks get no special treatment and would count as the fallback glyph, so
// split the text first.
float FontAtlas::MeasureLine(std::u32string_view line, float pixelSize) const {
    const float k = pixelSize / kBakeSize;
    float w = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        w += GetGlyph(line[i]).advance;
        if (i + 1 < line.size()) w += Kerning(line[i], line[i + 1]);
    }
    return w * k;
}

float FontAtlas::MeasureLine(std::string_view utf8, float pixelSize) const {
    return MeasureLine(DecodeUtf8(utf8), pixelSize);
}

// Appends to out without clearing it, and adds fewer quads than characters when some have no ink.
// The pen moves by the same sums as in MeasureLine, so alignment based on that width fits.
void FontAtlas::LayoutLine(std::u32string_view line, float pixelSize, float x, float baselineY,
                           std::vector<GlyphQuad>& out) const {
    const float k = pixelSize / kBakeSize;
    float pen = x;
    for (size_t i = 0; i < line.size(); ++i) {
        const Glyph& g = GetGlyph(line[i]);
        if (g.visible)
            out.push_back({pen + g.x0 * k, baselineY + g.y0 * k, pen + g.x1 * k, baselineY + g.y1 * k, g.u0,
                           g.v0, g.u1, g.v1});
        pen += g.advance * k;
        if (i + 1 < line.size()) pen += Kerning(line[i], line[i + 1]) * k;
    }
}

// Alpha must match exactly and the first look within tolerance wins, even if a later one is
// closer. The -1 for no match can go straight to LayoutOutline, which then returns false.
int FontAtlas::FindOutline(float texels, uint8_t alpha, float tolerance) const {
    for (size_t i = 0; i < outlineLooks_.size(); ++i)
        if (outlineLooks_[i].alpha == alpha && std::fabs(outlineLooks_[i].texels - texels) <= tolerance)
            return static_cast<int>(i);
    return -1;
}

// All or nothing: false means out is as it was before the call. The pen follows the same path as
// in LayoutLine, so equal arguments put each outline exactly round its glyph.
bool FontAtlas::LayoutOutline(std::u32string_view line, float pixelSize, float x, float baselineY,
                              int outline, std::vector<GlyphQuad>& out) const {
    if (outline < 0 || static_cast<size_t>(outline) >= outlines_.size()) return false;
    const std::vector<Glyph>& table = outlines_[static_cast<size_t>(outline)];
    const size_t mark = out.size();
    const float k = pixelSize / kBakeSize;
    float pen = x;
    for (size_t i = 0; i < line.size(); ++i) {
        const Glyph& g = GetGlyph(line[i]);
        if (g.visible) {
            // The distance from the start of glyphs_ is the slot, which spares a second lookup and
            // covers the fallback glyph too.
            const Glyph& o = table[static_cast<size_t>(&g - glyphs_.data())];
            if (!o.visible) {
                // Drops only the quads of this call; those the caller had already collected stay.
                out.resize(mark);
                return false;
            }
            out.push_back({pen + o.x0 * k, baselineY + o.y0 * k, pen + o.x1 * k, baselineY + o.y1 * k, o.u0,
                           o.v0, o.u1, o.v1});
        }
        pen += g.advance * k;
        if (i + 1 < line.size()) pen += Kerning(line[i], line[i + 1]) * k;
    }
    return true;
}

// Accepts any bytes: each one that does not start a valid sequence becomes U+FFFD and decoding
// goes on behind it.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            // The lead byte gives the top bits and each following byte adds six: E2 82 AC goes
            // from 2 to 0x82 to 0x20AC.
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        }
        // Rejects stray continuation bytes, whose len stays 0, and sequences cut off by the end of
        // the text, before any byte past it is read.
        bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
        for (int j = 1; ok && j < len; ++j) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(j)]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms and surrogates are as invalid as broken sequences.
        static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 AF would decode to 0x2F, below the 0x80 that two bytes must reach, so it is refused
        // and yields two replacement characters.
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte, not len, so a valid character right after a broken lead byte
            // survives: E2 41 gives U+FFFD and then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

}  // namespace tb::text

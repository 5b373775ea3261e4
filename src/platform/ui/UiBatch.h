#pragma once
// The CPU half of UI drawing: widgets append triangles here (pixel positions, colours, texture
// coordinates and the shape parameters the fragment shader turns into crisp rounded corners);
// consecutive triangles with the same texture and shading share one draw call. No GL here.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/Geometry.h"

namespace tb {
class Texture;
namespace text {
class FontAtlas;
}
}  // namespace tb

namespace tb::ui {

struct UiVertex {
    float x, y;  // pixels, origin bottom-left
    float u, v;
    uint8_t r, g, b, a;
    float lx, ly;  // position relative to the shape's centre, pixels
    float hx, hy;  // the shape's half size, pixels
    float radius;  // corner radius in pixels; < 0 draws no shape mask (glyphs, plain pictures)
    float soft;    // edge blur in pixels (shadows)
    float mode;    // 0: texture's red channel is coverage (font atlas); 1: RGBA picture
                   // (the draw command's shading is what the fragment stage follows)
};

// What the fragment stage has to work out for a run of triangles; a software rasterizer pays
// for every step on every pixel, so each run gets the least that draws it.
enum class UiShading : uint8_t {
    Plain,          // the vertex colour
    Glyph,          // the colour with the atlas's coverage
    Picture,        // the colour times a picture
    Shape,          // the colour masked to a rounded box (corners, edges, shadows)
    ShapedPicture,  // a picture masked to a rounded box
    Edge,           // the colour faded across a straight side of a rounded box, worked out per vertex
};
inline constexpr size_t kUiShadings = 6;

struct UiDrawCommand {
    const text::FontAtlas* atlas = nullptr;  // one of the two font atlases, or
    const Texture* texture = nullptr;        // a picture
    uint32_t first = 0, count = 0;           // indices
    UiShading shading = UiShading::Shape;
};

struct ShapeStyle {
    Vector4 top{1, 1, 1, 1}, bottom{1, 1, 1, 1};
    float radius = 0;  // canvas units
    float soft = 0;    // canvas units
    bool mask = true;  // false: no shape mask, just the polygon (plain textures)
    // A part of the rectangle (same space) that an opaque box drawn right after will hide: the
    // cells wholly inside it are left out and those across it are cut around it.
    Rect hidden{0, 0, 0, 0};
};

class UiBatch {
  public:
    void Clear();
    // A polygon given in the rectangle's own space (star-shaped around `fanCentre`), coloured by
    // height between style.top and style.bottom and masked to the rounded rectangle `r`.
    void Polygon(const Affine& m, const Rect& r, const std::vector<Vector2>& points, Vector2 fanCentre,
                 const ShapeStyle& style, const Texture* texture, Vector4 uv, bool closed = true);
    void Quad(const Affine& m, const Rect& r, const ShapeStyle& style, const Texture* texture = nullptr,
              Vector4 uv = {0, 0, 1, 1});
    // A glyph quad (x0,y0)-(x1,y1) in the widget's space (y up) with atlas coordinates.
    void Glyph(const Affine& m, const text::FontAtlas* atlas, Rect quad, Vector4 uv, Vector4 color);

    // Triangles as they come (`indices` into `vertices`, three a triangle) with one picture:
    // immediate-mode overlays hand their meshes over this way. Under a clip, triangles wholly
    // inside are kept as they are and those across its edge are cut.
    void Triangles(const std::vector<UiVertex>& vertices, const uint32_t* indices, size_t count,
                   const Texture* texture);

    // Geometry added while a clip is set is cut to that pixel rectangle.
    void SetClip(const Rect& pixels) {
        clip_ = pixels;
        clipping_ = true;
    }
    void ClearClip() { clipping_ = false; }

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    // Where each shape (a box, a polygon, a mesh) begins in indices(), ascending: a run's parts
    // between these may be drawn at other places in the order (see UiRunMerger). Glyphs carry
    // on the shape or text before them.
    const std::vector<uint32_t>& shapeStarts() const { return shapeStarts_; }

  private:
    void StartShape() {
        const auto at = static_cast<uint32_t>(indices_.size());
        if (shapeStarts_.empty() || shapeStarts_.back() != at) shapeStarts_.push_back(at);
    }
    void Use(const text::FontAtlas* atlas, const Texture* texture, UiShading shading, uint32_t indexCount);
    // A masked quad cut into cells: those well inside the rounded box go plain, the rest masked.
    void SplitQuad(const Affine& m, const Rect& r, const ShapeStyle& style, const Texture* texture,
                   Vector4 uv, float radiusPx);
    // Cuts the triangles added since these marks to the clip rectangle.
    void ClipSince(size_t firstVertex, size_t firstIndex);
    Rect clip_;
    bool clipping_ = false;
    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiDrawCommand> commands_;
    std::vector<uint32_t> shapeStarts_;
    std::vector<uint32_t> remap_;  // scratch of Triangles
};

// The order a batch is drawn in, with fewer runs: each shape's part of a run may move back past
// runs whose pixels it does not touch to join the nearest earlier run with the same texture and
// shading.
// Blending order only matters where triangles overlap, so the picture stays the same while the
// rasterizer is handed far fewer draw calls. Scratch is kept between frames (no allocations once
// warmed up).
class UiRunMerger {
  public:
    void Merge(const UiBatch& batch);
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }

  private:
    struct Box {
        float x0, y0, x1, y1;
    };
    struct Piece {
        Box box;
        float x[3], y[3];  // the triangle's corners, when it is one
        bool triangle;     // false: a box holding several triangles
    };
    struct Source {
        Box bounds;
        uint32_t firstPiece, pieces;
        int next;  // the next command of the same output run, -1 at its end
    };
    struct Run {
        UiDrawCommand key;
        Box bounds;
        int head, tail;  // commands, in drawing order
    };
    static bool PiecesOverlap(const Piece& a, const Piece& b);
    bool Overlaps(const Source& a, const Source& b) const;
    std::vector<UiDrawCommand> parts_;  // the batch's commands cut where shapes start
    std::vector<Piece> pieces_;         // each command's triangles (or boxes of them, for long commands)
    std::vector<Source> sources_;
    std::vector<Run> runs_;
    std::vector<uint32_t> indices_;
    std::vector<UiDrawCommand> commands_;
};

uint8_t ToByte(float v);

}  // namespace tb::ui

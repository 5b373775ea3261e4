#pragma once
// Pictures drawn in code for the 3D buttons and boards of the classic screens and HUD: glossy
// buttons with a label and an icon in two states (normal and pressed), round thumb buttons, a
// speedometer dial, badges. A small canvas with anti-aliased shapes and text does the drawing;
// every picture is drawn once per process and shared.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace tb::pictures {

// An RGBA canvas, origin top-left, drawn over with anti-aliased shapes.
class Canvas {
  public:
    Canvas(int w, int h, Vector4 clear = {0, 0, 0, 0});
    int width() const { return w_; }
    int height() const { return h_; }
    Vector4 At(int x, int y) const { return px_[static_cast<size_t>(y * w_ + x)]; }

    // A rounded rectangle shading from `top` to `bottom`.
    void RoundRect(float x0, float y0, float x1, float y1, float radius, Vector4 top, Vector4 bottom);
    // Its outline, `width` pixels wide inside the edge.
    void RoundRectOutline(float x0, float y0, float x1, float y1, float radius, float width, Vector4 c);
    void Circle(float cx, float cy, float r, Vector4 c);
    void Ring(float cx, float cy, float r, float width, Vector4 c);
    // A filled polygon (any shape; even-odd rule).
    void Polygon(const std::vector<Vector2>& points, Vector4 c);
    // A thick line with round ends.
    void Line(Vector2 a, Vector2 b, float width, Vector4 c);
    // A line of bold text centred on (cx, cy), `size` pixels tall; returns its width.
    float Text(const std::string& utf8, float cx, float cy, float size, Vector4 c);
    // Darkens toward the bottom edge inside a rounded rectangle (a pressed-in look).
    void InnerShadow(float x0, float y0, float x1, float y1, float radius, float depth, float strength);

    TexturePtr ToTexture(const std::string& name) const;

  private:
    // Blends colour c over pixel (x, y) with coverage a.
    void Blend(int x, int y, const Vector4& c, float a);
    template <typename Coverage>
    void Shade(float x0, float y0, float x1, float y1, const Coverage& coverage);
    int w_, h_;
    std::vector<Vector4> px_;
};

// What a button shows: a label, an optional icon drawn left of it (or alone), and its colour.
enum class Icon {
    None,
    Play,
    Pause,
    Home,
    Retry,
    Share,
    Store,
    More,
    Star,
    Camera,
    Kick,
    Punch,
    Nitro,
    Magnet,
    Left,
    Right,
    Back,
    Check,
    Cross,
    Lock,
    Coin,
    Exit,
};

struct ButtonLook {
    std::string label;
    Icon icon = Icon::None;
    Vector4 color{1.f, 0.56f, 0.1f, 1};
    int width = 256, height = 112;
    bool round = false;  // a disc (thumb buttons of the HUD) instead of a rounded plate
};

// The two pictures of a button: [0] normal, [1] pressed (darker, sunk, its label lower).
std::vector<TexturePtr> ButtonPictures(const ButtonLook& look);

// The speedometer's face: ticks and figures 0 to 240 round a dark dial, the last part red.
TexturePtr SpeedDial();
// An icon alone on a clear square.
TexturePtr IconPicture(Icon icon, Vector4 color = {1, 1, 1, 1});
// A round badge with a short word ("NEW!").
TexturePtr Badge(const std::string& word, Vector4 color);
// Draws an icon into a box on a canvas (for pictures built elsewhere).
void DrawIcon(Canvas& c, Icon icon, float cx, float cy, float size, Vector4 color);

}  // namespace tb::pictures

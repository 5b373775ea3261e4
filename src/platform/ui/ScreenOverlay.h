#pragma once
// Immediate-mode drawing over the finished frame: gauges, help boxes and tool panels that are
// described anew every frame rather than kept as widgets. A behaviour derived from ScreenOverlay
// draws in OnGUI, which the overlay server calls once a frame (in creation order) while the
// behaviour is live, headless runs included. Coordinates are pixels with the origin at the top
// left of the screen and y growing down, the way such overlays are laid out; the drawing calls
// do nothing outside OnGUI.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

class Texture;

namespace gui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

enum class Align { Left, Center, Right };

struct TextStyle {
    Vector4 color{1, 1, 1, 1};
    float size = 18.f;  // pixels
    bool bold = true;
    Align align = Align::Left;
    bool shadow = true;  // a soft dark copy under the text, so it reads over any scene
    bool wrap = false;   // break the words onto further lines at the rectangle's width
};

// Later coordinates are relative to the group's corner, and drawing is clipped to it. Groups nest.
void BeginGroup(const Rect& r);
void EndGroup();
// What is drawn next turns by `degrees` (clockwise on the screen) about `pivot`, given in the
// current group's coordinates; the turn lasts until ResetMatrix or the end of the group.
void RotateAroundPivot(float degrees, Vector2 pivot);
void ResetMatrix();

void DrawTexture(const Rect& r, const Texture& texture, float alpha = 1.f);
// Text vertically centred in the rectangle and aligned in it as the style says.
void Label(const Rect& r, std::string_view text, const TextStyle& style = {});
struct PanelStyle {
    Vector4 fill{0.1f, 0.1f, 0.12f, 0.85f};
    Vector4 edge{1, 1, 1, 0.15f};
    Vector4 accent{1, 1, 1, 1};  // the strip under the title
    TextStyle title{};
    float radius = 10.f;
};
// A panel with its title along the top edge.
void Box(const Rect& r, std::string_view title, const PanelStyle& style = {});

// What the last frame's overlays drew, in screen pixels (tests and diagnostics read it).
struct DrawnText {
    std::string text;
    Rect rect;  // the label's rectangle on the screen
    Vector4 color{1, 1, 1, 1};
};
struct DrawnTexture {
    const Texture* texture = nullptr;
    Rect rect;            // before rotation
    float degrees = 0;    // the turn in effect
    Vector2 pivot{0, 0};  // on the screen
    float alpha = 1;
};
struct Drawn {
    std::vector<DrawnText> texts;
    std::vector<DrawnTexture> textures;
    std::vector<Rect> boxes;
};
const Drawn& LastFrame();

}  // namespace gui

class ScreenOverlay : public Behaviour {
  public:
    virtual void OnGUI() = 0;
    static const std::vector<ScreenOverlay*>& live();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tb

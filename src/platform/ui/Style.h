#pragma once
// Widgets built from looks: where a widget goes (Place) and what a box or a label looks like
// (BoxStyle, TextStyle). A game writes its look down once as values and builds every screen
// from them; the defaults are the widgets' own.
#include <string>

#include "platform/Math.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace tb {
class GameObject;
class Transform;
}  // namespace tb

namespace tb::ui {

class Image;

// Where a widget goes: its anchor in the parent (0..1), its size and its offset.
struct Place {
    Vector2 size{100, 100};
    Vector2 pos{0, 0};
    Vector2 anchor{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
};

// An object with a RectTransform placed as `at` says.
GameObject* Node(Transform* parent, const std::string& name, const Place& at);

// The look of an Image: its sprite, colour and gradient, outline and soft drop shadow.
struct BoxStyle {
    Sprite sprite;
    Vector4 color{1, 1, 1, 1};
    Vector4 gradientBottom{1, 1, 1, 1};
    float outlineWidth = 0;
    Vector4 outlineColor{0, 0, 0, 1};
    float shadowSize = 0;
    Vector2 shadowOffset{0, -6};
    Vector4 shadowColor{0, 0, 0, 0.35f};
    bool raycastTarget = true;
};
void Apply(Image& image, const BoxStyle& style);
// A placed object with an Image in that look.
Image* AddBox(Transform* parent, const std::string& name, const Place& at, const BoxStyle& style);

// The look of a Text: size, weight, colour, alignment, shrinking to fit, outline and shadow.
struct TextStyle {
    int fontSize = 32;
    bool bold = false;
    Vector4 color{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bestFit = false;
    int minSize = 10;
    float outlineWidth = 0;
    Vector4 outlineColor{0, 0, 0, 0.85f};
    Vector2 shadowOffset{0, 0};
    Vector4 shadowColor{0, 0, 0, 0.5f};
};
void Apply(Text& text, const TextStyle& style);
// A placed object with a Text showing `text` in that look.
Text* AddText(Transform* parent, const std::string& name, const std::string& text, const Place& at,
              const TextStyle& style);

}  // namespace tb::ui

/*
 * Builds widgets from style values: Node makes the placed object, AddBox and AddText put a graphic
 * on it, and the matching Apply copies the look across. The fields are copied, so changing a style
 * later leaves built widgets as they are.
 */
#include "platform/ui/Style.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tb::ui {

GameObject* Node(Transform* parent, const std::string& name, const Place& at) {
    GameObject* o = GameObject::Create(name, parent);
    // Anchor sets both anchors to the same point, so the anchored span is zero and the size given
    // is the widget's whole size.
    o->AddComponent<RectTransform>()->Anchor(at.anchor).Pivot(at.pivot).Size(at.size).At(at.pos);
    return o;
}

void Apply(Image& img, const BoxStyle& s) {
    img.sprite = s.sprite;
    img.color = s.color;
    img.gradientBottom = s.gradientBottom;
    img.outlineWidth = s.outlineWidth;
    img.outlineColor = s.outlineColor;
    img.shadowSize = s.shadowSize;
    img.shadowOffset = s.shadowOffset;
    img.shadowColor = s.shadowColor;
    img.raycastTarget = s.raycastTarget;
}

Image* AddBox(Transform* parent, const std::string& name, const Place& at, const BoxStyle& style) {
    auto* img = Node(parent, name, at)->AddComponent<Image>();
    Apply(*img, style);
    return img;
}

// Leaves the text, wrap and lineSpacing alone, as TextStyle has no such fields.
void Apply(Text& t, const TextStyle& s) {
    t.fontSize = s.fontSize;
    t.bold = s.bold;
    t.color = s.color;
    t.alignment = s.alignment;
    t.bestFit = s.bestFit;
    t.minSize = s.minSize;
    t.outlineWidth = s.outlineWidth;
    t.outlineColor = s.outlineColor;
    t.shadowOffset = s.shadowOffset;
    t.shadowColor = s.shadowColor;
}

Text* AddText(Transform* parent, const std::string& name, const std::string& text, const Place& at,
              const TextStyle& style) {
    auto* t = Node(parent, name, at)->AddComponent<Text>();
    t->text = text;
    Apply(*t, style);
    return t;
}

}  // namespace tb::ui

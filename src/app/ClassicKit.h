#pragma once
// What the classic screens and the classic HUD are built from: a stage of 3D boards, buttons and
// texts of their own, far from the world and seen only by their own camera, which draws over the
// world's. Buttons are objects with a box collider, so the ray through the pointer finds them by
// name; each shows a picture pair (normal and pressed) on its face.
//
// The stage is laid out in world units seen from 20 units away: 14.56 units from the bottom of the
// screen to the top, about 25.9 across at 16:9. Narrower screens widen the camera's view so that
// width still shows; wider ones see more on the sides (anchored things keep to the edges).
#include <string>

#include "content/Pictures.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/render/Material.h"

namespace tb {

class ButtonFace;
class Camera;
class GameObject;
class TextMesh;
class Transform;

namespace classic {

// The layer of the stage: only its camera draws it and the pointer's ray only hits it.
inline constexpr int kStageLayer = 5;
inline constexpr uint32_t kStageMask = 1u << kStageLayer;
// Where the stage stands, well away from any road.
inline constexpr Vector3 kStageOrigin{0, -4000.f, 0};
inline constexpr float kStageDistance = 20.f;
inline constexpr float kStageHeight = 14.56f;  // visible height at the stage's plane
inline constexpr float kDesignWidth = 25.9f;   // what always fits across

// The stage's root and its camera (depth 1, clearing only depth over the world's camera).
struct Stage {
    GameObject* root = nullptr;
    Camera* camera = nullptr;
};
Stage MakeStage(const std::string& name);
// Keeps the world's camera from drawing the stage.
void HideStageFrom(Camera& worldCamera);

// Puts an object and everything under it on the stage's layer.
void OnStage(GameObject* g);

// Materials of the stage: lit vertex colours, unlit pictures (alpha blended).
MaterialPtr BoardMaterial();
MaterialPtr PictureMaterial(const TexturePtr& picture);

// A board: a bevelled slab with a lighter rim, its face toward the camera at local z = 0.
GameObject* Board(Transform* parent, const std::string& name, const Vector3& at, const Vector2& size,
                  const Vector4& color);
// A flat picture facing the camera.
GameObject* Picture(Transform* parent, const std::string& name, const Vector3& at, const Vector2& size,
                    const TexturePtr& picture);
// A plate button's look: `label` and `icon` on a `w` × `h` picture.
pictures::ButtonLook PlateLook(const std::string& label, pictures::Icon icon, Vector4 color, int w = 256,
                               int h = 112);
// A disc button's look (`size` pixels across).
pictures::ButtonLook DiscLook(pictures::Icon icon, Vector4 color, int size, const std::string& label = "");
// A button named `name` showing `look`'s two pictures; a box collider covers its face.
ButtonFace* Button(Transform* parent, const std::string& name, const pictures::ButtonLook& look,
                   const Vector3& at, const Vector2& size);
// A 3D text, `height` units per line.
TextMesh* Text(Transform* parent, const std::string& name, const std::string& text, const Vector3& at,
               float height, const Vector4& color = {1, 1, 1, 1});

// A heading: gold letters over a dark drop shadow, readable over the sky and the snow.
TextMesh* Title(Transform* parent, const std::string& name, const std::string& text, const Vector3& at,
                float height);

// Keeps an object at a point of the camera's view: `viewport` from (0, 0) bottom left to (1, 1)
// top right, moved by `offset` in stage units, on the stage's plane. For the HUD's corners.
class ViewportAnchor : public Behaviour {
  public:
    Camera* view = nullptr;
    Vector2 viewport{0.5f, 0.5f};
    Vector2 offset{0, 0};
    void Start() override { Place(); }
    void LateUpdate() override { Place(); }
    void Place();
};

// Turns its object slowly about the vertical axis (showcase models, previews).
class Spin : public Behaviour {
  public:
    float degreesPerSecond = 30.f;
    float sway = 0.f;  // >0: sways this many degrees to and fro instead of turning round
    float baseYaw = 0.f;
    void Update() override;

  private:
    float t_ = 0;
};

// Colours of the classic screens.
inline constexpr Vector4 kBoardBlue{0.12f, 0.2f, 0.42f, 1};
inline constexpr Vector4 kBoardDark{0.1f, 0.11f, 0.17f, 1};
inline constexpr Vector4 kButtonOrange{1.f, 0.55f, 0.1f, 1};
inline constexpr Vector4 kButtonGreen{0.25f, 0.75f, 0.3f, 1};
inline constexpr Vector4 kButtonBlue{0.2f, 0.52f, 0.95f, 1};
inline constexpr Vector4 kButtonRed{0.88f, 0.22f, 0.24f, 1};
inline constexpr Vector4 kButtonGrey{0.36f, 0.4f, 0.52f, 1};
inline constexpr Vector4 kGoldText{1.f, 0.84f, 0.25f, 1};

}  // namespace classic
}  // namespace tb

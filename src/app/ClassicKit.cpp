/*
 * Builds the separate 3D stage that the classic screens are drawn on, and the pieces that stand on
 * it. MakeStage sets up the root and a camera at a fixed distance from the stage's plane; boards,
 * pictures and texts are then hung under a parent, and each passes through OnStage, which sets the
 * layer and swaps bending paints for flat ones. FitStage and ViewportAnchor work from that same
 * distance, so camera position, visible width and anchored places must change together. A world
 * camera needs HideStageFrom to leave the stage out.
 */
#include "app/ClassicKit.h"

#include <cmath>
#include <map>
#include <vector>

#include "level/ButtonPictures.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

namespace tb::classic {

namespace {

// Vertical angle in degrees. At 20 units it shows 2 * 20 * tan(20°) = 14.56 units, which is
// kStageHeight, so the two belong together.
constexpr float kBaseFov = 40.f;

// Widens the stage camera's view on screens narrower than the design.
class FitStage : public Behaviour {
  public:
    Camera* cam = nullptr;
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

  private:
    // Takes the wider of the base view and the view that fits kDesignWidth. At 4:3 the need is
    // 12.95 / (20 * 1.333) = 0.486 against 0.364, so the angle grows to about 51.8 degrees; at
    // 21:9 the need is 0.278 and it stays at 40. Repeated each frame, so a resized window is
    // followed.
    void Fit() {
        if (!cam) return;
        const float aspect =
            static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
        const float needHalfTan = (kDesignWidth * 0.5f) / (kStageDistance * aspect);
        const float baseHalfTan = std::tan(glm::radians(kBaseFov * 0.5f));
        cam->fieldOfView = glm::degrees(2.f * std::atan(std::max(baseHalfTan, needHalfTan)));
    }
};

// The slab reaches from z = 0 back to 0.6, and the camera looks along +z, so the negative z of the
// rim and bolts brings them out toward the viewer. The rim colour moves each channel 40% of the
// way to white: 0.1 becomes 0.46 and 1 stays 1.
MeshPtr BoardMesh(const Vector2& size, const Vector4& color) {
    MeshBuilder b;
    const float depth = 0.6f;
    b.RoundedBox({0, 0, depth * 0.5f}, {size.x, size.y, depth}, 0.22f, color);
    const Vector4 rim{color.x * 0.6f + 0.4f, color.y * 0.6f + 0.4f, color.z * 0.6f + 0.4f, 1};
    // A lighter frame just proud of the face.
    const float t = 0.12f;
    b.Box({0, size.y * 0.5f - t, -0.02f}, {size.x - 0.3f, t, 0.08f}, rim);
    b.Box({0, -size.y * 0.5f + t, -0.02f}, {size.x - 0.3f, t, 0.08f}, rim);
    b.Box({size.x * 0.5f - t, 0, -0.02f}, {t, size.y - 0.3f, 0.08f}, rim);
    b.Box({-size.x * 0.5f + t, 0, -0.02f}, {t, size.y - 0.3f, 0.08f}, rim);
    // Bolts in the corners.
    const Vector4 bolt{0.8f, 0.82f, 0.88f, 1};
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f})
            b.Cylinder({sx * (size.x * 0.5f - 0.35f), sy * (size.y * 0.5f - 0.35f), -0.04f}, 0.12f, 0.12f,
                       0.08f, 6, bolt, true, 2);
    return b.Build("board");
}

// A quad facing -z with the picture's top row at the top.
MeshPtr FaceQuad(const Vector2& size) {
    auto m = std::make_shared<Mesh>();
    m->name = "picture quad";
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    const Vector3 n{0, 0, -1};
    // The texture's v runs downward here, 0 at the upper corners and 1 at the lower ones, which
    // keeps the picture upright.
    m->vertices = {{{-hx, hy, 0}, n, {1, 1, 1, 1}, {0, 0}, 0},
                   {{hx, hy, 0}, n, {1, 1, 1, 1}, {1, 0}, 0},
                   {{hx, -hy, 0}, n, {1, 1, 1, 1}, {1, 1}, 0},
                   {{-hx, -hy, 0}, n, {1, 1, 1, 1}, {0, 1}, 0}};
    m->indices = {0, 1, 2, 0, 2, 3};
    m->RecalculateBounds();
    return m;
}

}  // namespace

// A copy of a world paint that the road's bend does not move.
MaterialPtr Flat(const MaterialPtr& m) {
    // One copy per source paint, shared by all stage objects that use it. The copy is taken once,
    // so later changes to the source do not reach it. Paints that do not bend come back as they
    // are, so a second pass over the same object changes nothing.
    static std::map<const Material*, MaterialPtr> copies;
    if (!m || !m->bend) return m;
    MaterialPtr& copy = copies[m.get()];
    if (!copy) {
        copy = std::make_shared<Material>(*m);
        copy->bend = false;
        copy->name += " (stage)";
    }
    return copy;
}

// Works on what is there at the time of the call: renderers and children added later need another
// call, which is why the builders below call it last.
void OnStage(GameObject* g) {
    if (!g) return;
    g->setLayer(kStageLayer);
    for (MeshRenderer* r : std::vector<MeshRenderer*>{g->GetComponent<MeshRenderer>()})
        if (r)
            for (MaterialPtr& m : r->materials) m = Flat(m);
    for (Transform* c : g->transform()->children()) OnStage(c->gameObject());
}

Stage MakeStage(const std::string& name) {
    Stage s;
    s.root = GameObject::Create(name);
    s.root->transform()->setPosition(kStageOrigin);
    GameObject* camObj = GameObject::Create(name + "Camera", s.root->transform());
    // The camera stands back along -z, so the root's z = 0 plane is the stage's plane and smaller
    // z is nearer the viewer.
    camObj->transform()->setLocalPosition({0, 0, -kStageDistance});
    s.camera = camObj->AddComponent<Camera>();
    s.camera->fieldOfView = kBaseFov;
    s.camera->nearClipPlane = 1.f;
    s.camera->farClipPlane = 120.f;
    s.camera->depth = 1;
    s.camera->cullingMask = kStageMask;
    s.camera->clearFlags = CameraClearFlags::Depth;
    camObj->AddComponent<FitStage>()->cam = s.camera;
    OnStage(s.root);
    return s;
}

// Clears the stage's single bit and keeps the camera's other layers.
void HideStageFrom(Camera& worldCamera) {
    worldCamera.cullingMask &= ~kStageMask;
}

// Shared by all boards, which works because their colours are in the mesh's vertices. A change to
// this material shows on every board.
MaterialPtr BoardMaterial() {
    static MaterialPtr m = [] {
        auto mat = std::make_shared<Material>("stage board", Shading::Lit);
        mat->bend = false;
        return mat;
    }();
    return m;
}

// A new material for each call, since each carries its own texture; changing one picture leaves
// the others alone.
MaterialPtr PictureMaterial(const TexturePtr& picture) {
    auto mat = std::make_shared<Material>("stage picture", Shading::Unlit);
    mat->bend = false;
    mat->blend = BlendMode::Alpha;
    mat->renderQueue = 3000;
    mat->doubleSided = true;
    mat->setMainTexture(picture);
    return mat;
}

GameObject* Board(Transform* parent, const std::string& name, const Vector3& at, const Vector2& size,
                  const Vector4& color) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->setLocalPosition(at);
    g->AddComponent<MeshRenderer>(BoardMesh(size, color), BoardMaterial());
    OnStage(g);
    return g;
}

GameObject* Picture(Transform* parent, const std::string& name, const Vector3& at, const Vector2& size,
                    const TexturePtr& picture) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->setLocalPosition(at);
    g->AddComponent<MeshRenderer>(FaceQuad(size), PictureMaterial(picture));
    OnStage(g);
    return g;
}

ButtonFace* Button(Transform* parent, const std::string& name, const pictures::ButtonLook& look,
                   const Vector3& at, const Vector2& size) {
    // The look has to yield two pictures, normal first and pressed second.
    const std::vector<TexturePtr> pics = pictures::ButtonPictures(look);
    GameObject* g = Picture(parent, name, at, size, pics[0]);
    // In front of whatever it sits on.
    g->transform()->setLocalPosition(at + Vector3{0, 0, -0.15f});
    // The quad is flat, so the box gives the pointer's ray some depth to hit. For a button placed
    // at z = 0 it spans -0.35 to 0.05, reaching out in front of the board.
    auto* box = g->AddComponent<BoxCollider>();
    box->setSize({size.x, size.y, 0.4f});
    auto* face = g->AddComponent<ButtonFace>();
    face->pictures = {pics[0], pics[1]};
    face->face = g->GetComponent<MeshRenderer>();
    return face;
}

TextMesh* Text(Transform* parent, const std::string& name, const std::string& text, const Vector3& at,
               float height, const Vector4& color) {
    GameObject* g = GameObject::Create(name, parent);
    // 0.2 forward puts a label just ahead of a button given the same z, which sits 0.15 forward.
    g->transform()->setLocalPosition(at + Vector3{0, 0, -0.2f});
    auto* t = g->AddComponent<TextMesh>();
    t->text = text;
    t->characterSize = height;
    t->color = color;
    OnStage(g);
    return t;
}

TextMesh* Title(Transform* parent, const std::string& name, const std::string& text, const Vector3& at,
                float height) {
    TextMesh* t = Text(parent, name, text, at, height, kGoldText);
    // The shadow moves right and down by 7% of the height, 0.14 for a height of 2. Its z of 0.25
    // less the 0.2 that Text takes off leaves it 0.05 behind the letters. It has its own copy of
    // the string, so code that changes the title must change "Shadow" too.
    const float drop = height * 0.07f;
    Text(t->transform(), "Shadow", text, {drop, -drop, 0.25f}, height, {0.1f, 0.06f, 0.02f, 0.85f});
    return t;
}

// Scales the viewport point from 0..1 to -1..1 and then by half the visible size. At 40 degrees
// and 16:9 the halves are 12.94 and 7.28, so viewport (1, 1) with offset (-2, -1) lands at (10.94,
// 6.28) from the middle. The angle is read afresh each time, so anchored things follow FitStage's
// widening. Without a view the object stays put.
void ViewportAnchor::Place() {
    if (!view) return;
    const float aspect =
        static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
    const float halfH = kStageDistance * std::tan(glm::radians(view->fieldOfView * 0.5f));
    const float halfW = halfH * aspect;
    const Vector3 local{(viewport.x * 2.f - 1.f) * halfW + offset.x,
                        (viewport.y * 2.f - 1.f) * halfH + offset.y, 0};
    const Transform* cam = view->transform();
    const Vector3 stagePlane = cam->position() + cam->forward() * kStageDistance;
    transform()->setPosition(stagePlane + cam->rotation() * local);
}

// The angle comes from the total time, not from the last angle, and replaces the object's local
// rotation, x and z included. A positive sway wins over degreesPerSecond: baseYaw 10 with sway 20
// swings between -10 and 30, once in about 12.6 seconds. Unscaled time keeps it moving during a
// pause.
void Spin::Update() {
    t_ += Time::unscaledDeltaTime();
    if (sway > 0.f)
        transform()->setLocalEulerAngles({0, baseYaw + sway * std::sin(t_ * 0.5f), 0});
    else
        transform()->setLocalEulerAngles({0, baseYaw + degreesPerSecond * t_, 0});
}

pictures::ButtonLook PlateLook(const std::string& label, pictures::Icon icon, Vector4 color, int w, int h) {
    pictures::ButtonLook l;
    l.label = label;
    l.icon = icon;
    l.color = color;
    l.width = w;
    l.height = h;
    return l;
}

// Width and height are both `size`, so the round shape is a circle.
pictures::ButtonLook DiscLook(pictures::Icon icon, Vector4 color, int size, const std::string& label) {
    pictures::ButtonLook l = PlateLook(label, icon, color, size, size);
    l.round = true;
    return l;
}

}  // namespace tb::classic

#pragma once
// The rendering server. In its Render hook it culls every live MeshRenderer, particle system,
// 3D text and the debug lines against each camera (in camera depth order), groups what is left
// into instanced batches (one per mesh range + material), sorts transparent batches back to
// front and hands the lists to its backend; then the overlays (UI) draw. In EndFrame it tells
// behaviours whose renderer came into or went out of every camera's view.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/RenderBackend.h"

namespace tb {

class Behaviour;
class Camera;
class GameObject;
class TextMesh;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int batches = 0;
    int instances = 0;
    int visibleRenderers = 0;
    int culledRenderers = 0;
    int cameras = 0;
};

class Renderer final : public EngineSystem {
  public:
    explicit Renderer(std::unique_ptr<RenderBackend> backend = std::make_unique<NullRenderBackend>());
    ~Renderer() override;

    static Renderer* current() { return current_; }

    void Render() override;
    void EndFrame() override;
    void OnComponentDestroyed(Component* c) override;
    void OnSceneUnloaded() override;

    // Swaps the backend (headless runs switch to GL just for the last frame's picture).
    void SetBackend(std::unique_ptr<RenderBackend> b);
    RenderBackend& backend() { return *backend_; }
    // Pixel size to draw at; 0 follows Screen.
    void SetTargetSize(int w, int h) { targetW_ = w, targetH_ = h; }
    // While the backend draws nothing, only work out what the visibility callbacks need: the
    // renderers of objects with such a callback are culled, nothing is batched and the stats and
    // packet stay empty. Headless runs turn it on; a GL backend always gets the full frame.
    void SetVisibilityOnlyWhenNull(bool on) { visibilityOnly_ = on; }
    // A window's frames: one that would look exactly like the frame on screen is not drawn
    // (presented() is then false and the window keeps what it shows). Frames with more than one
    // camera are always drawn.
    void SetSkipUnchangedFrames(bool on) { skipUnchanged_ = on; }
    // The next frame is drawn whatever it shows (the window was uncovered, a picture is taken).
    void RequestFullFrame() { fullFrameRequested_ = true; }
    bool presented() const { return presented_; }

    const RenderStats& stats() const { return stats_; }
    // The material of 3D text (it bends with the world like any other).
    const std::shared_ptr<Material>& textMaterial() const { return textMaterial_; }
    // The packet built for the last camera drawn (tests inspect it).
    const CameraPacket& lastPacket() const { return packet_; }

    // Sphere-in-view test in camera space with the world bend applied to the centre.
    static bool SphereVisible(const Matrix4& projection, const Vector3& viewCenter, float radius);

  private:
    void RenderUnlessUnchanged(const std::vector<Camera*>& cameras, const std::vector<TextMesh*>& texts,
                               const Lighting& lighting, int w, int h);
    uint64_t FrameSignature(int w, int h, const Lighting& lighting) const;
    void CullForVisibility(const std::vector<Camera*>& cameras, int w, int h);
    void SetUpCamera(Camera& cam, int w, int h);
    void DrawCamera(Camera& cam, int w, int h, const std::vector<TextMesh*>& texts);
    void AddText(TextMesh& t, const Matrix4& view);
    void AddParticles(const Matrix4& cameraToWorld, const Matrix4& view, const Camera& cam);
    void AddLines();
    const Mesh* TextMeshFor(TextMesh& t);

    static inline Renderer* current_ = nullptr;
    std::unique_ptr<RenderBackend> backend_;
    RenderStats stats_;
    CameraPacket packet_;
    int targetW_ = 0, targetH_ = 0;
    bool visibilityOnly_ = false;
    bool skipUnchanged_ = false;
    bool fullFrameRequested_ = false;
    bool presented_ = false;
    bool drawnBefore_ = false;  // a frame was drawn since unchanged frames are skipped
    uint64_t lastSignature_ = 0;
    double lastDrawnAt_ = 0;
    static constexpr double kRedrawAtLeastEvery = 1.0;  // seconds

    struct Key {
        const Mesh* mesh;
        const Material* material;
        int subMesh;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.mesh) * 31u ^ std::hash<const void*>()(k.material) ^
                   static_cast<size_t>(k.subMesh);
        }
    };
    // An opaque copy and the camera depth of the middle of its bounds (bent like its vertices).
    struct Copy {
        float depth;
        Matrix4 model;
    };
    std::unordered_map<Key, std::vector<Copy>, KeyHash> opaque_;
    std::vector<Key> opaqueOrder_;
    std::vector<std::pair<float, Key>> order_;  // batches by their nearest copy
    struct Transparent {
        Key key;
        Matrix4 model;
        float depth;
        bool lines = false;
        uint32_t seq = 0;
    };
    std::vector<Transparent> transparent_;
    std::vector<Camera*> cameras_;
    struct VisibilityChange {
        Ref<GameObject> object;
        bool visible;
    };
    std::vector<VisibilityChange> changes_;  // scratch lists kept between frames
    std::vector<Behaviour*> behavioursScratch_;
    std::vector<TextMesh*> textsLive_;

    struct TextCache {
        std::string text;
        float size = 0;
        Vector4 color{0};
        MeshPtr mesh;
    };
    std::unordered_map<const TextMesh*, TextCache> texts_;
    std::shared_ptr<Material> textMaterial_;
    Mesh particleMesh_;
    Mesh lineMesh_;
    std::shared_ptr<Material> lineMaterial_;
};

}  // namespace tb

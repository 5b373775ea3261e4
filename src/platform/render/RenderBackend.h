#pragma once
// What the renderer hands to a drawing backend for one camera: every draw is a batch of
// instances of one mesh range with one material. The GL backend issues exactly one draw call per
// batch (plus one for the sky); the null backend draws nothing, so the whole front end (culling,
// batching, visibility callbacks) runs the same in headless tests.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace tb {

struct InstanceBatch {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    uint32_t firstInstance = 0;  // into CameraPacket::instances
    uint32_t instanceCount = 0;
    bool lines = false;  // the mesh's indices are line pairs
};

struct Lighting {
    Vector3 lightDirection{0.3f, -0.8f, 0.5f};  // the way the light travels, unit length
    Vector3 lightColor{1, 1, 1};
    Vector3 ambientSky{0.4f, 0.45f, 0.5f};
    Vector3 ambientGround{0.3f, 0.28f, 0.25f};
    int fogMode = 0;  // 0 off, 1 linear, 2 exp, 3 exp squared
    Vector3 fogColor{0.7f, 0.8f, 0.9f};
    float fogStart = 0, fogEnd = 1, fogDensity = 0;
};

struct CameraPacket {
    Matrix4 view{1.f}, projection{1.f};
    Matrix4 cameraToWorld{1.f};  // rotation and position of the camera
    float tanHalfFovY = 0.577f, aspect = 16.f / 9.f;
    bool clearColor = true;
    Vector4 background{0, 0, 0, 1};
    const Material* sky = nullptr;
    std::vector<Matrix4> instances;
    std::vector<InstanceBatch> batches;  // in drawing order: opaque, then transparent back to front
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual bool isNull() const = 0;
    // Size of the picture being drawn, in pixels.
    virtual void BeginFrame(int width, int height) = 0;
    virtual void DrawCamera(const CameraPacket& packet, const Lighting& lighting) = 0;
    // Called between the 3D pass and the end of the frame, with the frame's framebuffer bound.
    virtual void BeforeOverlays() {}
    virtual void EndFrame() {}
    // Waits until the GPU has finished the frame (timing).
    virtual void Finish() {}
    // The last finished frame, RGBA8, rows from the top. False when nothing can be read.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

class NullRenderBackend final : public RenderBackend {
  public:
    bool isNull() const override { return true; }
    void BeginFrame(int, int) override {}
    void DrawCamera(const CameraPacket&, const Lighting&) override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
};

// The OpenGL ES 3.0 backend (also runs on a desktop 3.3 core context). Needs a current context.
// With `offscreen` it draws into its own framebuffer of the frame's size (headless pictures).
std::unique_ptr<RenderBackend> MakeGlBackend(bool offscreen, bool desktopGl);

}  // namespace tb

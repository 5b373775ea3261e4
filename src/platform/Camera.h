#pragma once
// A camera: looks along its transform's +z with +y up; world +x shows on the right of the screen.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace tb {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float d) const { return origin + direction * d; }
};

// What a camera clears before it draws: the sky (or background colour), only the colour, or
// only the depth (a camera drawn over another, such as one that sees 3D buttons).
enum class CameraClearFlags { Skybox, SolidColor, Depth };

class Camera : public Component {
  public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Vector4 backgroundColor{0.45f, 0.65f, 0.9f, 1.f};
    int depth = 0;  // cameras draw in increasing depth
    // Layers drawn: bit n set draws objects of layer n.
    uint32_t cullingMask = 0xffffffffu;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    // The main camera: the enabled camera tagged "MainCamera", else the first enabled one.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // A ray from the camera through a point in pixels (origin bottom-left) of the screen.
    Ray ScreenPointToRay(const Vector2& screenPoint) const;
    Ray ScreenPointToRay(const Vector2& screenPoint, int screenWidth, int screenHeight) const;
    // Pixel position (origin bottom-left) and depth along the view of a world point.
    Vector3 WorldToScreenPoint(const Vector3& world) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tb

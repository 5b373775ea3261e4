#pragma once
// Lines for debugging, collected during a frame and drawn (then cleared) by the renderer.
#include <vector>

#include "platform/Math.h"

namespace tb {

struct DebugLine {
    Vector3 a, b;
    Vector4 color;
};

class DebugDraw {
  public:
    static void Line(const Vector3& a, const Vector3& b, const Vector4& color = {1, 0, 0, 1}) {
        lines_.push_back({a, b, color});
    }
    // A wire box: centre, half extents and rotation.
    static void WireBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rot,
                        const Vector4& color = {0, 1, 0, 1});
    static const std::vector<DebugLine>& lines() { return lines_; }
    static void Clear() { lines_.clear(); }

  private:
    static inline std::vector<DebugLine> lines_;
};

}  // namespace tb

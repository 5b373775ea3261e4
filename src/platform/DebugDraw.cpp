/*
 * Draws a rotated box as its twelve edges in the shared line list.
 */
#include "platform/DebugDraw.h"

namespace tb {

void DebugDraw::WireBox(const Vector3& c, const Vector3& h, const Quaternion& rot, const Vector4& color) {
    Vector3 p[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the x, y and z signs: 5 gives (1, -1, 1).
        const Vector3 s((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
        p[i] = c + rot * (s * h);
    }
    static constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                          {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : kEdges) Line(p[e[0]], p[e[1]], color);
}

}  // namespace tb

#pragma once
// What an Image shows: a region of a texture, or a shape drawn crisply at any size (a plain or
// rounded rectangle, a circle).
#include <memory>

#include "platform/Math.h"

namespace tb {
class Texture;
}

namespace tb::ui {

struct Sprite {
    enum class Shape { Rect, RoundedRect, Circle, Texture };
    Shape shape = Shape::Rect;
    float cornerRadius = 0;  // canvas units, rounded rectangles (and textures, when > 0)
    std::shared_ptr<Texture> texture;
    Vector4 uv{0, 0, 1, 1};  // u0, v0, u1, v1 (v0 at the top row)

    static Sprite Solid() { return {}; }
    static Sprite Rounded(float radius) { return {Shape::RoundedRect, radius, nullptr, {0, 0, 1, 1}}; }
    static Sprite Round() { return {Shape::Circle, 0, nullptr, {0, 0, 1, 1}}; }
    static Sprite FromTexture(std::shared_ptr<Texture> t, Vector4 uv = {0, 0, 1, 1}) {
        return {Shape::Texture, 0, std::move(t), uv};
    }
};

}  // namespace tb::ui

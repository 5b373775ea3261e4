/*
 * Looks up material properties by name and makes ready-set materials. The getters search the maps
 * filled by the header's setters, and a missing name gives a neutral value without adding an
 * entry. The factories write through those same setters, so each of their writes also renews the
 * version.
 */
#include "platform/render/Material.h"

namespace tb {

Material::Material(std::string n, Shading s) : name(std::move(n)), shading(s) {
    // Stored up front so that HasProperty finds both names; the getters would return these same
    // values without them.
    colors_["_Color"] = {1, 1, 1, 1};
    vectors_["_QOffset"] = {0, 0, 0, 0};
}

Vector4 Material::GetColor(const std::string& prop) const {
    const auto it = colors_.find(prop);
    return it == colors_.end() ? Vector4(1, 1, 1, 1) : it->second;
}

// A name present in both maps gives its vector, and one present in neither gives zero.
Vector4 Material::GetVector(const std::string& prop) const {
    const auto it = vectors_.find(prop);
    if (it != vectors_.end()) return it->second;
    const auto c = colors_.find(prop);  // colours are vectors too, as in most engines
    return c == colors_.end() ? Vector4(0) : c->second;
}

float Material::GetFloat(const std::string& prop, float fallback) const {
    const auto it = floats_.find(prop);
    return it == floats_.end() ? fallback : it->second;
}

bool Material::HasProperty(const std::string& prop) const {
    return colors_.count(prop) || vectors_.count(prop) || floats_.count(prop) || textures_.count(prop);
}

TexturePtr Material::GetTexture(const std::string& prop) const {
    const auto it = textures_.find(prop);
    return it == textures_.end() ? nullptr : it->second.texture;
}

Vector2 Material::GetTextureOffset(const std::string& prop) const {
    const auto it = textures_.find(prop);
    return it == textures_.end() ? Vector2(0) : it->second.offset;
}

// The fallback is 1, not 0, because a zero scale would squash all texture coordinates onto one
// point.
Vector2 Material::GetTextureScale(const std::string& prop) const {
    const auto it = textures_.find(prop);
    return it == textures_.end() ? Vector2(1) : it->second.scale;
}

MaterialPtr MakeMaterial(std::string name, const Vector4& color, Shading s) {
    auto m = std::make_shared<Material>(std::move(name), s);
    m->setColor(color);
    return m;
}

MaterialPtr MakeSkyMaterial(std::string name, const Vector4& top, const Vector4& horizon,
                            const Vector4& bottom) {
    auto m = std::make_shared<Material>(std::move(name), Shading::Sky);
    // The constructor has stored "_QOffset" here too; this flag is what keeps the dome out of the
    // world bend.
    m->bend = false;
    m->SetColor("_TopColor", top);
    m->SetColor("_HorizonColor", horizon);
    m->SetColor("_BottomColor", bottom);
    return m;
}

}  // namespace tb

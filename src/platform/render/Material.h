#pragma once
// A material: a shading model plus properties looked up by name, as game code expects
// (`SetVector("_QOffset", v)`, `SetTextureOffset("_MainTex", o)`, `SetColor("_Color", c)`).
//
// Sharing: renderers hold shared_ptr<Material>. Writing to a shared material changes every
// renderer that uses it (this is how one bend value reaches the whole world), and renderers that
// share a mesh and a material are drawn in one instanced call. MeshRenderer::material() makes a
// private copy for that renderer on first use, for the rare per-object tweak.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/SpareBlocks.h"
#include "platform/render/Texture.h"

namespace tb {

enum class Shading {
    Lit,       // directional light + ambient, fog, world bend; vertex colour x _Color x _MainTex
    Unlit,     // colour only, still fogged and bent (glows, markings seen at night)
    Sky,       // a gradient dome: "_TopColor", "_HorizonColor", "_BottomColor"
    Particle,  // soft round sprites
    Text,      // glyph coverage from "_MainTex"
};

enum class BlendMode { Opaque, Alpha, Additive };

class Material {
  public:
    explicit Material(std::string name = "Material", Shading s = Shading::Lit);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    Shading shading;
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;
    bool bend = true;        // reads "_QOffset"; off for screen-fixed things
    int renderQueue = 2000;  // 3000 and above draw after the opaque pass (transparent)

    bool transparent() const { return blend != BlendMode::Opaque || renderQueue >= 3000; }

    // --- colour ("_Color" is the main tint) ---
    Vector4 color() const { return GetColor("_Color"); }
    void setColor(const Vector4& c) { SetColor("_Color", c); }
    void SetColor(const std::string& prop, const Vector4& c) {
        colors_[prop] = c;
        version_ = NewContentVersion();
    }
    Vector4 GetColor(const std::string& prop) const;

    // --- vectors ("_QOffset" is the world bend) ---
    void SetVector(const std::string& prop, const Vector4& v) {
        vectors_[prop] = v;
        version_ = NewContentVersion();
    }
    Vector4 GetVector(const std::string& prop) const;

    void SetFloat(const std::string& prop, float v) {
        floats_[prop] = v;
        version_ = NewContentVersion();
    }
    float GetFloat(const std::string& prop, float fallback = 0.f) const;

    bool HasProperty(const std::string& prop) const;

    // --- textures, each with its own offset and scale ---
    void SetTexture(const std::string& prop, TexturePtr t) {
        textures_[prop].texture = std::move(t);
        version_ = NewContentVersion();
    }
    TexturePtr GetTexture(const std::string& prop) const;
    void SetTextureOffset(const std::string& prop, const Vector2& o) {
        textures_[prop].offset = o;
        version_ = NewContentVersion();
    }
    Vector2 GetTextureOffset(const std::string& prop) const;
    void SetTextureScale(const std::string& prop, const Vector2& s) {
        textures_[prop].scale = s;
        version_ = NewContentVersion();
    }
    Vector2 GetTextureScale(const std::string& prop) const;
    TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }

    uint64_t version() const { return version_; }

  private:
    struct TexSlot {
        TexturePtr texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };
    std::map<std::string, Vector4, std::less<>> colors_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, TexSlot, std::less<>> textures_;
    uint64_t version_ = NewContentVersion();
};

using MaterialPtr = std::shared_ptr<Material>;
// A renderer's materials, one per sub-mesh. Kept in spare blocks: models made in the middle of a
// ride (coins, traffic, their shadows) take their material lists back from earlier ones.
using MaterialList = std::vector<MaterialPtr, spare::Allocator<MaterialPtr>>;

// A lit, bent world material with a tint.
MaterialPtr MakeMaterial(std::string name, const Vector4& color = {1, 1, 1, 1}, Shading s = Shading::Lit);
// A sky dome material (zenith, horizon and ground colours).
MaterialPtr MakeSkyMaterial(std::string name, const Vector4& top, const Vector4& horizon,
                            const Vector4& bottom);

}  // namespace tb

#include "bike/SkidEffect.h"

#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace tb {

namespace {
MaterialPtr MarkMaterial() {
    static const MaterialPtr m = [] {
        auto mat = std::make_shared<Material>("skid marks", Shading::Unlit);
        mat->blend = BlendMode::Alpha;
        mat->renderQueue = 3000;
        mat->bend = false;
        mat->setColor({1, 1, 1, 1});
        return mat;
    }();
    return m;
}
}  // namespace

void SkidEffect::Start() {
    sound_ = GetComponent<AudioSource>();
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = "skid marks";
    marks_ = GameObject::Create("SkidMarks");
    marks_->AddComponent<MeshRenderer>(mesh_, MarkMaterial());
}

void SkidEffect::OnDestroy() {
    if (marks_) Destroy(marks_);
}

void SkidEffect::Update() {
    const float volume = sound_ && sound_->isPlaying() ? sound_->volume : 0.f;
    if (smoke) smoke->emissionRate = smokeRate * volume;
    if (volume < markFrom) {
        drawing_ = false;
        return;
    }
    const Vector3 at = transform()->position() + Vector3{0, 0.012f, 0};
    if (!drawing_) {
        drawing_ = true;
        last_ = at;
        return;
    }
    if (glm::length(at - last_) >= segmentLength) Lay(at);
}

void SkidEffect::Lay(const Vector3& at) {
    Vector3 along = at - last_;
    along.y = 0;
    Vector3 side = glm::length(along) > 1e-4f ? glm::normalize(glm::cross(vec3::up, along)) : vec3::right;
    Segment s{last_, at, side * (markWidth * 0.5f)};
    if (static_cast<int>(segments_.size()) < maxSegments) {
        segments_.push_back(s);
    } else {
        segments_[oldest_] = s;
        oldest_ = (oldest_ + 1) % segments_.size();
    }
    last_ = at;
    Rebuild();
}

void SkidEffect::Rebuild() {
    Mesh& m = *mesh_;
    m.vertices.clear();
    m.indices.clear();
    const Vector4 ink{0.05f, 0.05f, 0.06f, 0.55f};
    for (const Segment& s : segments_) {
        const auto base = static_cast<uint32_t>(m.vertices.size());
        for (const Vector3& p : {s.a - s.side, s.a + s.side, s.b + s.side, s.b - s.side}) {
            Vertex v;
            v.position = p;
            v.color = ink;
            m.vertices.push_back(v);
        }
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + k);
    }
    m.MarkChanged();
}

}  // namespace tb

/*
 * Simulates particles on the CPU and keeps a registry of the enabled systems, which live()
 * exposes. Each Update passes the frame's time to Simulate, which ages and moves the particles,
 * drops the expired ones and then emits new ones while playing. Timed emission and manual bursts
 * both go through Emit and SpawnOne, so maxParticles limits both.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace tb {

namespace {
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> r;
    return r;
}
}  // namespace

ParticleSystem::ParticleSystem() {
    rng_ ^= static_cast<uint32_t>(instanceId() * 2654435761u) | 1u;
}
ParticleSystem::~ParticleSystem() {
    std::erase(Registry(), this);
}

const std::vector<ParticleSystem*>& ParticleSystem::live() {
    return Registry();
}

MaterialPtr ParticleSystem::DefaultMaterial() {
    static MaterialPtr m = [] {
        auto p = std::make_shared<Material>("Particles (additive)", Shading::Particle);
        p->blend = BlendMode::Additive;
        p->renderQueue = 3100;
        return p;
    }();
    return m;
}

void ParticleSystem::Start() {
    // Fields are set after AddComponent in code, so the automatic start waits until here; an
    // explicit Play or Stop before that wins.
    if (!material) material = DefaultMaterial();
    if (playOnAwake && !commanded_) Play();
}

void ParticleSystem::OnEnable() {
    // The search keeps a system from being listed twice.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void ParticleSystem::OnDisable() {
    std::erase(Registry(), this);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
    commanded_ = true;
    // Calling Play on a running system does not extend its duration; only a start from the stopped
    // state resets the clock.
    if (!playing_) elapsed_ = 0;
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    commanded_ = true;
    playing_ = false;
    emitDebt_ = 0;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // Room for the whole burst at once (and to spare, up to the cap), instead of growing step by
    // step while the burst is spawned.
    const size_t cap = static_cast<size_t>(std::max(maxParticles, 0));
    // With 150 live particles and a cap of 200, Emit(100) reserves for 200 and SpawnOne ignores
    // the last 50 requests.
    const size_t need = std::min(cap, particles_.size() + static_cast<size_t>(count));
    if (particles_.capacity() < need)
        particles_.reserve(std::max(need, std::min(cap, particles_.capacity() * 2)));
    for (int i = 0; i < count; ++i) SpawnOne();
}

float ParticleSystem::Rand01() {
    rng_ ^= rng_ << 13, rng_ ^= rng_ >> 17, rng_ ^= rng_ << 5;
    // The low 24 bits fit a float exactly, so both 0 and 1 can come up.
    return static_cast<float>(rng_ & 0xffffff) / static_cast<float>(0xffffff);
}

void ParticleSystem::SpawnOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // A direction inside the cone around forward (uniform over the cap's solid angle).
    const float maxAngle = glm::radians(std::clamp(coneAngle, 0.f, 180.f));
    // At 180 degrees the cosine is -1, so cosA spans -1 to 1 and covers the whole sphere.
    const float cosA = 1.f - Rand01() * (1.f - std::cos(maxAngle));
    const float sinA = std::sqrt(std::max(0.f, 1.f - cosA * cosA));
    const float phi = Rand01() * 6.2831853f;
    Vector3 dir(sinA * std::cos(phi), sinA * std::sin(phi), cosA);
    Particle p;
    const Transform* t = transform();
    dir = t->rotation() * dir;
    p.position = worldSpace ? t->position() : Vector3(0);
    // Undoes the rotation above, since local particles are stored relative to the object.
    if (!worldSpace) dir = glm::inverse(t->rotation()) * dir;
    p.velocity = dir * Range(startSpeed) + inheritVelocity;
    p.lifetime = std::max(0.01f, Range(startLifetime));
    p.size = Range(startSize);
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, which frees room under the cap; new ones start ageing
    // on the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    elapsed_ += dt;
    // Carries fractions between frames: at rate 20 and dt 0.02 the debt grows by 0.4, so the third
    // step reaches 1.2, emits one and keeps 0.2.
    emitDebt_ += emissionRate * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    if (!loop && elapsed_ >= duration) playing_ = false;
}

Vector4 ParticleSystem::ColorAt(float t) const {
    t = mathf::Clamp01(t);
    return startColor + (endColor - startColor) * t;
}

float ParticleSystem::SizeFactorAt(float t) const {
    t = mathf::Clamp01(t);
    // With endSizeFactor 0.2, half a life gives 0.6.
    return 1.f + (endSizeFactor - 1.f) * t;
}

}  // namespace tb

#pragma once
// A small CPU particle system: emits soft round sprites from the object's position in a cone
// around its forward axis (or in all directions), moves them, fades colour and size over their
// life. Simulation counts game time and runs with or without a renderer.
#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/SpareBlocks.h"
#include "platform/render/Material.h"

namespace tb {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
};

class ParticleSystem : public Behaviour {
  public:
    ParticleSystem();
    ~ParticleSystem() override;

    // --- emission ---
    float emissionRate = 20.f;  // particles per second while playing
    int maxParticles = 200;
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5.f;  // seconds of emission when not looping
    // --- each particle ---
    Vector2 startLifetime{0.6f, 1.0f};  // range [min, max]
    Vector2 startSpeed{2.f, 4.f};
    Vector2 startSize{0.3f, 0.6f};
    float endSizeFactor = 0.2f;  // size at the end of life, times the start size
    Vector4 startColor{1, 0.8f, 0.3f, 1};
    Vector4 endColor{1, 0.2f, 0.05f, 0};
    float coneAngle = 15.f;            // degrees around forward; 180 = every direction
    Vector3 gravity{0, 0, 0};          // world units / s^2
    Vector3 inheritVelocity{0, 0, 0};  // added to each new particle (e.g. the emitter's speed)
    bool worldSpace = true;            // particles stay where they were emitted when the object moves

    MaterialPtr material;  // Shading::Particle; a shared additive one when left empty

    void Play();
    void Stop(bool clear = false);  // stops emitting; live particles finish unless cleared
    void Clear() { particles_.clear(); }
    void Emit(int count);  // a burst, whether playing or not
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const auto& particles() const { return particles_; }

    // Colour and size of a particle at a fraction of its life (0..1).
    Vector4 ColorAt(float t) const;
    float SizeFactorAt(float t) const;

    // Advances the simulation; Update calls it with the frame's game time.
    void Simulate(float dt);

    static const std::vector<ParticleSystem*>& live();
    static MaterialPtr DefaultMaterial();

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    float Rand01();
    float Range(const Vector2& r) { return r.x + (r.y - r.x) * Rand01(); }
    void SpawnOne();

    std::vector<Particle, spare::Allocator<Particle>> particles_;  // a burst's worth is a spare block
    bool playing_ = false;
    bool commanded_ = false;
    float elapsed_ = 0;
    float emitDebt_ = 0;
    uint32_t rng_ = 0x9e3779b9u;  // own generator: effects never disturb the game's seeded draws
};

}  // namespace tb

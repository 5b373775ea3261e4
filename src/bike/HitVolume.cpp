/*
 * Turns a rider's animation state into an active hit volume and produces the sound, sparks and
 * camera shake of a blow. ArmWhileStriking asks BlowPlaying for the current blow and switches the
 * limb's collider to match, so it has to be called repeatedly for the collider to follow the
 * clips. The functions in combat hold no state of their own. The shake lives in a component added
 * to the main camera's object on first use and reused by later blows.
 */
#include "bike/HitVolume.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"

namespace tb {

namespace {

// A private generator keeps the shake from disturbing the game's seeded draws.
float Jitter(uint32_t& state) {
    // A xorshift step maps zero to zero, so the state must start nonzero; from a nonzero seed it
    // cannot reach zero.
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    // The low 16 bits, 0 to 65535, map onto -1 to 1: 65535 / 32767.5 - 1 = 1.
    return static_cast<float>(state & 0xffff) / 32767.5f - 1.f;
}

// Jitters the camera after the chase camera has placed it for the frame, so the shake reads
// on screen without fighting the follow (which sets the position afresh every frame). Its
// strength is a tweened value that dies down to nothing.
class CameraShake : public Behaviour {
  public:
    float strength = 0.f;
    void LateUpdate() override {
        if (strength <= 0.f) return;
        const Vector3 jitter{Jitter(state_), Jitter(state_), 0.f};
        transform()->setPosition(transform()->position() + jitter * strength);
    }

  private:
    uint32_t state_ = 0x2545f491u;
};

void ShakeCamera(float amount) {
    Camera* cam = Camera::main();
    if (!cam || amount <= 0.f) return;
    GameObject* obj = cam->gameObject();
    auto* shake = obj->GetComponent<CameraShake>();
    if (!shake) shake = obj->AddComponent<CameraShake>();
    // A weaker blow must not cut a stronger shake short: with 0.6 left and a new 0.4, the fade
    // restarts from 0.6.
    const float from = std::max(shake->strength, amount);
    tween::ValueTo(obj, from, 0.f, 0.28f, [shake](float v) { shake->strength = v; });
}

}  // namespace

namespace combat {

void ShowBlow(const Transform& volume, Transform& victim, const Vector4& color, float shake) {
    GameObject* sparks = GameObject::Create("HitSparks", &victim);
    // Set in world space after parenting, so the sparks start at the limb yet still move with the
    // victim.
    sparks->transform()->setPosition(volume.position());
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->worldSpace = false;
    ps->coneAngle = 180.f;
    ps->startSpeed = {5.f, 14.f};
    ps->startLifetime = {0.2f, 0.45f};
    ps->startSize = {1.2f, 2.6f};
    ps->endSizeFactor = 0.3f;
    ps->startColor = {1.f, 1.f, 0.9f, 1.f};
    ps->endColor = color;
    ps->material = ParticleSystem::DefaultMaterial();
    ps->Emit(40);
    // Outlasts the longest particle lifetime, 0.45 s, so no spark is cut off.
    Destroy(sparks, 0.6f);
    ShakeCamera(shake);
}

void PlayRandom(AudioSource* source, const std::vector<AudioClipPtr>& clips) {
    if (!source || clips.empty()) return;
    // Using the size as the upper bound relies on the integer Range leaving that bound out.
    const AudioClipPtr& clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    if (clip) source->PlayOneShot(clip);
}

Blow Playing(const Transform* riderAnimation) {
    const Animation* anim = riderAnimation ? riderAnimation->GetComponent<Animation>() : nullptr;
    if (!anim) return {};
    return {anim->IsPlaying("Kick"), anim->IsPlaying("Punch")};
}

}  // namespace combat

// The cached states are reused while the rider pointer matches, the player still exists and its
// clip count is unchanged. A rider without an Animation is looked up again on each call, and a
// missing clip counts as not playing.
combat::Blow HitVolume::BlowPlaying(const Transform* riderAnimation) {
    const Animation* anim = riderAnimation == blowRider_ ? blowPlayer_.get() : nullptr;
    if (!anim || anim->clipCount() != blowClipCount_) {
        Animation* found = riderAnimation ? riderAnimation->GetComponent<Animation>() : nullptr;
        blowRider_ = riderAnimation;
        blowPlayer_ = found;
        blowClipCount_ = found ? found->clipCount() : -1;
        kickClip_ = found ? found->State("Kick") : nullptr;
        punchClip_ = found ? found->State("Punch") : nullptr;
        anim = found;
    }
    if (!anim) return {};
    return {kickClip_ && kickClip_->enabled, punchClip_ && punchClip_->enabled};
}

void HitVolume::ArmWhileStriking(const Transform* riderAnimation) {
    const bool striking = static_cast<bool>(BlowPlaying(riderAnimation));
    // Writes to the collider only when the state flips, not on every call.
    if (auto* c = GetComponent<Collider>(); c && c->enabled() != striking) c->setEnabled(striking);
}

void HitVolume::PlayBlowSound(const combat::Blow& blow) {
    auto* source = GetComponent<AudioSource>();
    if (blow.kick) combat::PlayRandom(source, Kick);
    if (blow.punch) combat::PlayRandom(source, Punch);
}

}  // namespace tb

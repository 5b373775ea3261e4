#pragma once
// The hit volumes on a rider's boot and glove, shared by the player's and the rivals' templates:
// trigger boxes on the limbs that move with the clips, each with its own sound source. `Hit` is
// the blow component of that side (PlayerHitToEnemy or EnemyHitToPlayer).
#include "content/Sounds.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"

namespace tb::level {

template <typename Hit>
void AddHitVolume(Transform* limb, const char* name, const Vector3& center, const Vector3& size) {
    if (!limb) return;
    GameObject* v = GameObject::Create(name, limb);
    auto* box = v->AddComponent<BoxCollider>();
    box->setCenter(center);
    box->setSize(size);
    box->setIsTrigger(true);
    v->AddComponent<AudioSource>()->volume = 0.9f;
    auto* hit = v->AddComponent<Hit>();
    hit->Kick = {GetClip("kick")};
    hit->Punch = {GetClip("punch")};
}

// The kick volume around the boot of `kickLeg` and the punch volume around the left glove.
template <typename Hit>
void AddRiderHitVolumes(Transform* rider, const char* kickLeg) {
    AddHitVolume<Hit>(rider->FindDeep(kickLeg), "KickVolume", {0, -1.85f, 0.18f}, {1.2f, 1.1f, 1.7f});
    AddHitVolume<Hit>(rider->FindDeep("hand_L"), "PunchVolume", {0, -0.2f, 0}, {1.1f, 1.1f, 1.1f});
}

}  // namespace tb::level

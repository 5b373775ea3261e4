#include "rivals/trafficCar.h"

#include "bike/playerBIKEControl.h"
#include "level/GamePlayController.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace tb {

void trafficCar::StopCar() {
    speed = 0.f;
    wheelTurnSpeed = 0.f;
}

void trafficCar::EnableAndDisableCollider(bool enable) {
    // Only the solid body: the close-call volumes beside the vehicle stay as they are.
    static std::vector<Collider*> colliders;  // kept between calls: a steady frame allocates nothing
    colliders.clear();
    gameObject()->GetComponents(colliders);
    for (Collider* c : colliders)
        if (!c->isTrigger()) c->setEnabled(enable);
}

void trafficCar::Start() {
    thisTrans = transform();
    // A solid obstacle the simulation never moves: it reports contacts with other vehicles
    // (a locked dynamic body does, where a kinematic one would not) and follows its transform.
    body_ = gameObject()->GetComponent<Rigidbody>();
    if (!body_) body_ = gameObject()->AddComponent<Rigidbody>();
    body_->setUseGravity(false);
    body_->setMass(1500.f);
    body_->setConstraints(RigidbodyConstraints::FreezeAll);
}

void trafficCar::Update() {
    if (playerBIKEControl::IsBikerDead || GamePlayController::isMissionComplete) return;
    const float dt = Time::deltaTime();
    Transform* t = thisTrans ? thisTrans : transform();
    t->setPosition(t->position() + Vector3(0, 0, 1) * (dt * speed));
    const float turn = 2.f * wheelTurnSpeed * dt;
    // The frame's turn as a rotation, worked out again only when it changes (frames mostly last
    // alike); applied as Rotate in the wheel's own space applies it.
    if (!hasTurn_ || turn != lastTurn_) {
        lastTurn_ = turn;
        turnRotation_ = EulerToQuaternion({turn, 0, 0});
        hasTurn_ = true;
    }
    for (Transform* w : wheelObjs)
        if (w) w->setLocalRotation(w->localRotation() * turnRotation_);
}

void trafficCar::OnCollisionEnter(const Collision& c) {
    if (c.gameObject && c.gameObject->TagContains("traffic")) Destroy(gameObject());
}

void trafficCar::OnBecameInvisible() {
    // Behind the player: gone for good. Ahead (past a bend, beyond the fog) it may come back.
    if (playerBIKEControl::thisPosition.z > transform()->position().z) Destroy(gameObject(), kRemoveDelay);
}

}  // namespace tb

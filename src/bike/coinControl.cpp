#include "bike/coinControl.h"

#include "bike/playerBIKEControl.h"
#include "level/RideSounds.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace tb {

void coinControl::OnEnable() {
    thisTrans = transform();
    if (!box) box = GetComponent<BoxCollider>();
    if (box) originalScale = box->size();
    Listen(playerBIKEControl::switchOnMagnetPower,
           [this](Object* s, const EventArgs& e) { onMagenetPower(s, e); });
    Listen(playerBIKEControl::switchOFFMagnetPower,
           [this](Object* s, const EventArgs& e) { offMagenetPower(s, e); });
    Listen(playerBIKEControl::gameEnded, [this](Object* s, const EventArgs& e) { onGameEnd(s, e); });
    // A coin laid while the magnet is on starts magnetised.
    if (isONMagetPower) onMagenetPower(nullptr, EventArgs{});
}

void coinControl::Start() {
    coinTrans = transform();
    turnCount += 4;
}

void coinControl::onMagenetPower(Object*, const EventArgs&) {
    isONMagetPower = true;
    if (box) box->setSize(kMagnetSize);
}

void coinControl::offMagenetPower(Object*, const EventArgs&) {
    isONMagetPower = false;
    if (box) box->setSize(originalScale);
}

void coinControl::resetSize() {
    if (box) box->setSize(originalScale);
}

void coinControl::onGameEnd(Object*, const EventArgs&) {
    Destroy(gameObject());
}

void coinControl::Update() {
    if (!moveToPlayer) return;
    // A fixed step a frame, not scaled by the frame time: the flight is 120 units a second at 60
    // frames a second, 216 under nitro.
    const Vector3 target = playerBIKEControl::thisPosition;
    const Vector3 p =
        MoveTowards(thisTrans->position(), target, kFlightStep * playerBIKEControl::isDoubleSpeed);
    thisTrans->setPosition(p);
    // Reached or passed the bike. A coin that lands right on it counts as reached: the bike may
    // ride no faster than the coin flies, and the coin would then ride along inside it for good.
    if (p.z <= target.z) {
        moveToPlayer = false;
        if (RideSounds* s = RideSounds::Current()) s->playCoinHit();
        Destroy(gameObject());
    }
}

}  // namespace tb

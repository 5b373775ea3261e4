#include "rivals/JustOneHeavyVechileOnScene.h"

#include "bike/playerBIKEControl.h"
#include "platform/GameObject.h"
#include "rivals/trafficCar.h"

namespace tb {

void JustOneHeavyVechileOnScene::Start() {
    if (isHeavyVechileOnScene) {
        Destroy(gameObject());
        return;
    }
    isHeavyVechileOnScene = true;
    holdsFlag_ = true;
}

void JustOneHeavyVechileOnScene::OnBecameInvisible() {
    if (transform()->position().z >= playerBIKEControl::thisPosition.z) return;
    Destroy(gameObject(), trafficCar::kRemoveDelay);
    isHeavyVechileOnScene = false;
    holdsFlag_ = false;
}

void JustOneHeavyVechileOnScene::OnDestroy() {
    // A heavy vehicle that goes any other way (a crash into other traffic, the level ending)
    // must not keep every later heavy vehicle off the road for the rest of the game.
    if (holdsFlag_) isHeavyVechileOnScene = false;
    holdsFlag_ = false;
}

}  // namespace tb

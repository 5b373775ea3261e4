/*
 * Plays a random clip on a display bike every three seconds, with the nitro flame shown only
 * alongside its own pose.
 */
#include "track/BikeAnimations.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/render/Animation.h"

namespace tb {

namespace {
constexpr float kFade = 0.25f;
}

void BikeAnimations::DeclareOperations(OperationTable& t) {
    t.Add("generateAnimation", &BikeAnimations::generateAnimation);
}

void BikeAnimations::Start() {
    // The rider's player sits below the bike in the models, so look there too.
    animation_ = GetComponent<Animation>();
    if (!animation_) animation_ = gameObject()->GetComponentInChildren<Animation>(true);
    rand = Random::Range(0, 4);
    // Repeats by name, so the operation has to be registered in DeclareOperations.
    InvokeRepeating("generateAnimation", 0.1f, 3.f);
}

void BikeAnimations::generateAnimation() {
    // Draws 0 to 3: 0 and 1 ride, 2 kicks, 3 is the nitro pose.
    rand = Random::Range(0, 4);
    const bool showFlame = rand == 3;
    const char* clip = rand == 2 ? "Kick" : (rand == 3 ? "Nos" : "Ride");
    if (nitro) nitro->SetActive(showFlame);
    if (animation_) animation_->CrossFade(clip, kFade);
}

}  // namespace tb

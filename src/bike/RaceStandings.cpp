#include "bike/RaceStandings.h"

#include "bike/BikeRide.h"
#include "bike/EnemyHealth.h"
#include "bike/playerBIKEControl.h"
#include "platform/GameObject.h"

namespace tb {

RaceStanding RaceStandings::Rank(float playerZ, const std::vector<float>& rivalZ) {
    RaceStanding s;
    s.riders = 1 + static_cast<int>(rivalZ.size());
    for (float z : rivalZ)
        if (z > playerZ) ++s.position;
    return s;
}

RaceStanding RaceStandings::Now() {
    rivalZ_.clear();
    const BikeRide* player = nullptr;
    for (const BikeRide* bike : BikeRide::All()) {
        if (bike->isDestroyed() || !bike->gameObject()->activeInHierarchy()) continue;
        if (Component::Cast<playerBIKEControl>(const_cast<BikeRide*>(bike))) {
            player = bike;
            continue;
        }
        const auto* health = bike->GetComponent<EnemyHealth>();
        if (health && health->health <= 0.f) continue;
        rivalZ_.push_back(bike->transform()->position().z);
    }
    if (!player) return {};
    return Rank(player->transform()->position().z, rivalZ_);
}

}  // namespace tb

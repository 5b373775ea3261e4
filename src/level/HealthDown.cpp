#include "level/HealthDown.h"

#include "level/RiderHealth.h"

namespace tb {

void HealthDown::DeclareOperations(OperationTable& t) {
    t.Add("FindPlayer", &HealthDown::FindPlayer);
}

void HealthDown::Start() {
    originalScale = transform()->localScale().x;
    if (!player) {
        FindPlayer();
        Invoke("FindPlayer", 0.2f);
    }
}

void HealthDown::FindPlayer() {
    if (!player) player = GameObject::FindWithTag("Player");
}

void HealthDown::Update() {
    if (!player) return;
    const auto* h = player->GetComponent<RiderHealth>();
    if (!h) return;
    // Full health shows the bar at the size it was built with, and it shrinks in proportion.
    Vector3 s = transform()->localScale();
    s.x = h->CurrentHealth() / 100.f * originalScale;
    transform()->setLocalScale(s);
}

}  // namespace tb

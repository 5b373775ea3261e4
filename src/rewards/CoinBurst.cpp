/*
 * Restarts the burst on every enable: each child is put back to its starting state, then moved,
 * scaled and faded by tweens running side by side.
 */
#include "rewards/CoinBurst.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

namespace tb {

void CoinBurst::OnEnable() {
    const int n = transform()->childCount();
    for (int i = 0; i < n; ++i) {
        GameObject* coin = transform()->GetChild(i)->gameObject();
        // Tweens left from an earlier showing would fight the new ones over place and alpha.
        tween::Stop(coin);
        // Evenly round the circle, every other coin a little further, so the burst looks loose.
        const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        // With the default radius, even coins travel 260 and odd ones 187.2.
        const float r = radius * (i % 2 == 0 ? 1.f : 0.72f);
        coin->transform()->setLocalPosition({0, 0, 0});
        coin->transform()->setLocalScale({0.4f, 0.4f, 1});
        tween::MoveTo(coin, {r * std::cos(a), r * std::sin(a), 0}, time,
                      tween::Options::Eased(tween::Ease::EaseOutCubic));
        tween::ScaleTo(coin, {1, 1, 1}, time * 0.5f, tween::Options::Eased(tween::Ease::EaseOutBack));
        graphics_.clear();
        coin->GetComponentsInChildren(graphics_, true);
        for (ui::Graphic* g : graphics_) g->color.w = 1;
        // Waits out the first half: at 0.9 seconds the fade starts at 0.45 and ends with the move.
        tween::FadeTo(coin, 0.f, time * 0.5f, tween::Options::Eased(tween::Ease::Linear, time * 0.5f));
    }
}

}  // namespace tb

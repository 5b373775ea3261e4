#include "level/Page.h"

#include "platform/GameObject.h"
#include "platform/tween/Tween.h"

namespace tb {

namespace {
// The card springs in; in real time, so it also plays over a paused level.
void PopIn(GameObject* card) {
    if (!card) return;
    tween::Stop(card);
    card->transform()->setLocalScale({1, 1, 1});
    tween::Options o = tween::Options::Eased(tween::Ease::EaseOutBack);
    o.ignoreTimeScale = true;
    tween::ScaleFrom(card, {0.82f, 0.82f, 1}, 0.28f, o);
}
}  // namespace

void Page::Show() {
    const bool wasOpen = isOpen();
    gameObject()->SetActive(true);
    lastShown = gameObject()->name();
    if (!wasOpen) PopIn(popCard);
}

}  // namespace tb

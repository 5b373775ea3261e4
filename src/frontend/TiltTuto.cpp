/*
 * Counts its own showings in Prefs and removes itself once the count reaches kShows; otherwise the
 * panel grows from nothing to its own size.
 */
#include "frontend/TiltTuto.h"

#include "level/StoreKeys.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/tween/Tween.h"

namespace tb {

void TiltTuto::OnEnable() {
    const int shown = Prefs::GetInt(StoreKeys::TILT_PLAY_TIMES, 0);
    if (shown < kShows) {
        transform()->setLocalScale({1, 1, 1});
        Prefs::SetInt(StoreKeys::TILT_PLAY_TIMES, shown + 1);
    } else {
        // Tells Start to do nothing if it still runs after the removal was asked for.
        removed_ = true;
        Destroy(gameObject());
    }
    if (description) {
        // The scale must be read before it is zeroed, as Start grows the panel back to it.
        originalScale = description->transform()->localScale();
        description->transform()->setLocalScale({0, 0, 0});
    }
}

void TiltTuto::Start() {
    if (removed_) return;
    Destroy(gameObject(), 3.f);
    if (description)
        tween::ScaleTo(description, originalScale, 0.5f,
                       tween::Options::Eased(tween::Ease::EaseOutQuad, 1.f));
}

}  // namespace tb

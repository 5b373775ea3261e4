/*
 * Sweeps the bar between 0.15 and full about every 2.5 seconds, in unscaled time.
 */
#include "frontend/LoadingPage.h"

#include <cmath>

#include "platform/Time.h"
#include "platform/ui/Image.h"

namespace tb {

void LoadingPage::Update() {
    t_ += Time::unscaledDeltaTime();
    if (bar) bar->fillAmount = 0.15f + 0.85f * (0.5f - 0.5f * std::cos(t_ * 2.5f));
}

}  // namespace tb

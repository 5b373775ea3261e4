#include "app/FpsCounter.h"

#include "frontend/FpsReadout.h"
#include "level/GameSettings.h"
#include "platform/GameObject.h"

namespace tb {

void FpsCounter::BeginFrame() {
    const bool wanted = GameSettings::showFps();
    if (wanted && !readout_) {
        readout_ = Ref<GameObject>(FpsReadout::Create()->gameObject());
    } else if (!wanted && readout_) {
        Destroy(readout_.get());
        readout_ = Ref<GameObject>();
    }
}

}  // namespace tb

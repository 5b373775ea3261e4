#include "frontend/FpsReadout.h"

#include <cmath>
#include <string>

#include "content/Theme.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tb {

using namespace ui::theme;

FpsReadout* FpsReadout::Create() {
    // Over every page and the loading covers.
    GameObject* canvas = MakeSurvivingCanvas("FpsCanvas", 40);
    ui::Image* pill =
        Panel(canvas->transform(), "FpsPill", {{128, 34}, {76, -22}, {0, 1}}, {0, 0, 0, 0.55f}, 17);
    pill->shadowSize = 0;
    pill->raycastTarget = false;
    auto* readout = canvas->AddComponent<FpsReadout>();
    readout->label = Label(pill->transform(), "Fps", "-- FPS", {{120, 30}, {0, 0}}, 20, true, kGreen);
    return readout;
}

void FpsReadout::Update() {
    seconds_ += Time::unscaledDeltaTime();
    ++frames_;
    if (seconds_ < 0.5f) return;
    const int fps = static_cast<int>(std::lround(static_cast<float>(frames_) / seconds_));
    if (label) {
        label->text = std::to_string(fps) + " FPS";
        label->color = fps >= 50 ? kGreen : (fps >= 30 ? kGold : kRed);
    }
    seconds_ = 0;
    frames_ = 0;
}

}  // namespace tb

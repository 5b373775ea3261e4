/*
 * Counts frames against real time and rewrites a small coloured label about twice a second. Create
 * builds the canvas, pill and label and hands them to the component, whose Update does the
 * counting.
 */
#include "frontend/FpsReadout.h"

#include <cmath>
#include <string>

#include "content/Theme.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tb {

using namespace ui::theme;

FpsReadout* FpsReadout::Create() {
    // Over every page and the loading covers.
    GameObject* canvas = MakeSurvivingCanvas("FpsCanvas", 40);
    ui::Image* pill =
        Panel(canvas->transform(), "FpsPill", {{112, 28}, {70, -22}, {0, 1}}, {0, 0, 0, 0.55f}, 14);
    pill->shadowSize = 0;
    pill->raycastTarget = false;
    auto* readout = canvas->AddComponent<FpsReadout>();
    readout->pill = pill;
    readout->label = Label(pill->transform(), "Fps", "-- FPS", {{106, 26}, {0, 0}}, 18, true, kGreen);
    return readout;
}

void FpsReadout::MoveTo(const Spot& spot) {
    if (!pill) return;
    auto* rt = pill->GetComponent<ui::RectTransform>();
    rt->Anchor(spot.anchor);
    rt->setAnchoredPosition(spot.centre);
}

void FpsReadout::Update() {
    // Unscaled time keeps the figure right while game time is slowed or paused.
    seconds_ += Time::unscaledDeltaTime();
    ++frames_;
    if (seconds_ < 0.5f) return;
    // For example, 31 frames in 0.51 s give 60.8, shown as 61. The return above means seconds_ is
    // at least 0.5 here, so the division is never by zero.
    const int fps = static_cast<int>(std::lround(static_cast<float>(frames_) / seconds_));
    if (label) {
        label->text = std::to_string(fps) + " FPS";
        label->color = fps >= 50 ? kGreen : (fps >= 30 ? kGold : kRed);
    }
    seconds_ = 0;
    frames_ = 0;
}

}  // namespace tb

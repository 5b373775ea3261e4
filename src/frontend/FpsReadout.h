#pragma once
// The frame-rate readout the settings page switches on: a small label in the top left corner of
// every scene, showing frames per second (real time) over the last half second.
#include "platform/Behaviour.h"

namespace tb {

namespace ui {
class Text;
}

class FpsReadout : public Behaviour {
  public:
    ui::Text* label = nullptr;
    void Update() override;
    // Builds the readout on its own canvas, kept across scene loads.
    static FpsReadout* Create();

  private:
    float seconds_ = 0;
    int frames_ = 0;
};

}  // namespace tb

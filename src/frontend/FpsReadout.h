#pragma once
// The frame-rate readout the settings page switches on: a small pill in every scene, showing frames
// per second (real time) over the last half second. Each scene says where it covers nothing.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

namespace ui {
class Image;
class Text;
}  // namespace ui

class FpsReadout : public Behaviour {
  public:
    ui::Text* label = nullptr;
    ui::Image* pill = nullptr;
    void Update() override;
    // Builds the readout on its own canvas, kept across scene loads.
    static FpsReadout* Create();

    // A place on the screen: the corner (or edge middle) it is anchored to and the pill's centre
    // from there, in the canvas's units.
    struct Spot {
        Vector2 anchor{0, 1};
        Vector2 centre{70, -22};
    };
    void MoveTo(const Spot& spot);

  private:
    float seconds_ = 0;
    int frames_ = 0;
};

}  // namespace tb

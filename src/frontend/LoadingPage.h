#pragma once
// The loading cover shown while the next scene loads; its bar sweeps so the wait looks alive.
#include "level/Page.h"

namespace tb {

namespace ui {
class Image;
}

class LoadingPage : public Page {
  public:
    ui::Image* bar = nullptr;  // optional

    // A cover, not a page of its own: the page beneath stays the one shown.
    void Open() override { gameObject()->SetActive(true); }
    void Update() override;

  private:
    float t_ = 0;
};

}  // namespace tb

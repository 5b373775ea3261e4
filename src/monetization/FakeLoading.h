#pragma once
// The short loading cover shown when a level is chosen: a bar that fills over `fillingTime`
// seconds of game time with a medium rectangle beside it, and, when asked, an interstitial as it
// closes.
#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/services/AdNetwork.h"

namespace tb {

namespace ui {
class Image;
}

class FakeLoading : public Behaviour {
  public:
    ui::Image* fillSlider = nullptr;
    float targetFillValue = 1.f;
    float fillingTime = 2.f;
    float initialFillValue = 0;
    float fillStartTime = 0;
    bool isFilling = false;
    ads::Placement RectBannerPosition{{0.5f, 0.5f}, {330, 0}, {0, 0}};
    bool ShowInterOnDisable = false;
    std::vector<std::function<void()>> Action;  // when the bar is full

    float fill() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    float fill_ = 0;
};

}  // namespace tb

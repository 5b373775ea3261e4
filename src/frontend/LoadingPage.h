#pragma once
// The loading cover shown while the next scene loads; its bar sweeps so the wait looks alive.
#include "level/Page.h"

namespace tb {

namespace ui {
class Image;
class Text;
}  // namespace ui

class LoadingPage : public Page {
  public:
    ui::Image* bar = nullptr;  // optional
    // A line saying that progress cannot be saved normally; made when there is something to say.
    ui::Text* storeNotice = nullptr;

    // A cover, not a page of its own: the page beneath stays the one shown.
    void Open() override;
    void Update() override;

  private:
    float t_ = 0;
};

}  // namespace tb

#pragma once
// The more-games panel: each time it is shown it presents the next picture of the publisher's
// more-games list (the position is kept across starts of the game) and a tap opens that game's
// store page. A slot whose picture has not arrived hides the panel for that showing.
#include "platform/Behaviour.h"

namespace tb {

namespace ui {
class RawImage;
}

class OtherGameController : public Behaviour {
  public:
    ui::RawImage* OtherGameImage = nullptr;
    int OtherGameIndex = -1;

    void MGBtnClick();
    void Close();

    void OnEnable() override;

  private:
    void ShowNext();
};

}  // namespace tb

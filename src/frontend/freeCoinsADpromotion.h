#pragma once
// The free-coins panel of the bike chooser: "BACK" returns to the chooser; "Download" leads to
// the publisher's games.
#include "frontend/ClassicScreen.h"

namespace tb {

class freeCoinsADpromotion : public ClassicScreen {
  public:
    GameObject* BIKESelectionMenu = nullptr;
    GameObject* panel = nullptr;  // this panel

    void MouseUp(const Vector3& p) override;
    void OnEnable() override;
};

}  // namespace tb

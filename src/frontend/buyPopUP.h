#pragma once
// The classic bike purchase confirmation: it shows the price; "YES" buys the bike on view with
// the classic wallet, "NO" goes back to the chooser.
#include "frontend/ClassicScreen.h"
#include "level/GameState.h"

namespace tb {

class TextMesh;

class buyPopUP : public ClassicScreen {
  public:
    static inline int& BIKECost = GameState::Get().classic.BIKECost;

    TextMesh* costText = nullptr;
    GameObject* BIKESelectionMenu = nullptr;
    GameObject* popUp = nullptr;  // this pop-up's own panel

    void MouseUp(const Vector3& p) override;
    void OnEnable() override;

  protected:
    void ScreenUpdate() override;
};

}  // namespace tb

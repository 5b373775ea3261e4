#pragma once
// The splash of the classic screens: the logo fades in and a second later "MainMenu" loads; a
// tap loads it at once and holding the back key quits.
#include "platform/Behaviour.h"

namespace tb {

class GameObject;

class SpalshScreen : public Behaviour {
  public:
    static constexpr const char* kMenuScene = "MainMenu";
    GameObject* logo = nullptr;

    void loadMenuLevel();

    void Start() override;
    void Update() override;

  protected:
    void DeclareOperations(OperationTable& t) override;

  private:
    bool loading_ = false;
};

}  // namespace tb

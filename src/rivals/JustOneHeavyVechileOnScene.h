#pragma once
// Keeps at most one heavy vehicle (bus, truck) on the road: a second one goes on its first frame.
#include "level/GameState.h"
#include "platform/Behaviour.h"

namespace tb {

class JustOneHeavyVechileOnScene : public Behaviour {
  public:
    static inline bool& isHeavyVechileOnScene = GameState::Get().isHeavyVechileOnScene;

    void Start() override;
    void OnBecameInvisible() override;

  protected:
    void OnDestroy() override;

  private:
    bool holdsFlag_ = false;  // this vehicle is the one the flag stands for
};

}  // namespace tb

#pragma once
// The classic loading spinner: shown after a level is chosen, it turns while the chosen world's
// scene loads in the background.
#include "level/GameState.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

class LoadingSpin : public Behaviour {
  public:
    static inline bool& loadlevel = GameState::Get().classic.loadlevel;
    // How long the spinner shows before the load begins.
    static constexpr float kWaitSeconds = 2.f;

    Vector3 rotationDirection{0, 0, -220.f};
    Transform* spinner = nullptr;  // the part that turns (this object when not set)

    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    Routine StartLoading();
};

}  // namespace tb

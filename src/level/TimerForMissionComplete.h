#pragma once
// The classic countdown to the finish: the finish object stays hidden until the time is up
// (120 s, and 10 s more for each level index of the world), then it shows and stays.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace tb {

class TimerForMissionComplete : public Behaviour {
  public:
    static constexpr float kBaseSeconds = 120.f;
    static constexpr float kSecondsPerLevel = 10.f;

    float timeRemaining = kBaseSeconds;
    GameObject* objMissionComplete = nullptr;

    void decreaseTimeRemaining();
    void FindLevelFinishBoard();
    bool revealed() const { return revealed_; }

    void Start() override;
    void Update() override;

  protected:
    void DeclareOperations(OperationTable& t) override;

  private:
    bool revealed_ = false;
};

}  // namespace tb

#pragma once
// A 3D health bar that shrinks along x with the rider's health.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace tb {

class HealthDown : public Behaviour {
  public:
    float originalScale = 1.f;
    Ref<GameObject> player;

    void Start() override;
    void Update() override;

  protected:
    void DeclareOperations(OperationTable& t) override;

  private:
    void FindPlayer();
};

}  // namespace tb

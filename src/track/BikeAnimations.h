#pragma once
#include "platform/Behaviour.h"

namespace tb {

class Animation;
class GameObject;

// A decorative bike (showroom, roadside stand) that every few seconds switches between riding,
// kicking and a nitro pose, riding half of the time.
class BikeAnimations : public Behaviour {
  public:
    int rand = 0;
    GameObject* nitro = nullptr;  // the nitro flame

    void generateAnimation();

    void Start() override;

  protected:
    void DeclareOperations(OperationTable& t) override;

  private:
    Animation* animation_ = nullptr;
};

}  // namespace tb

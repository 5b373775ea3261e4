#pragma once
// The camera of the classic menu's own ride: it follows the ride's bike along the road only (not
// sideways), from one of several views, shows the model of the bike chosen in the classic bike
// chooser, and after the ride ends glides forward for a moment and stands.
#include <vector>

#include "level/ChaseView.h"
#include "level/GameState.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace tb {

class MenuBIKECamera : public Behaviour, public ChaseView {
  public:
    static inline MenuBIKECamera* Static = nullptr;
    static inline float& speed = GameState::Get().classic.menuCameraSpeed;

    Transform* thisTransform = nullptr;
    std::vector<Vector3> OffectTypes;
    std::vector<Vector3> camRotations;  // Euler degrees per view
    Vector3 offset{0, 0, 0};
    int camIndex = 0;
    bool justOnce = false;
    std::vector<Ref<GameObject>> BIKEMeshObjs;  // the bike's models, by classic bike number
    Transform* camLookAt = nullptr;

    void ChangeCamera() override;
    void Follow(Transform* target) override { camLookAt = target; }
    void disableScript();

    void Start() override;
    void LateUpdate() override;

  protected:
    void OnDestroy() override;
    void DeclareOperations(OperationTable& t) override;

  private:
    void ShowChosenBike();
};

}  // namespace tb

#pragma once
// The chase camera of the player bike: a fixed offset and orientation per view; after the ride
// ends it glides forward for a moment and stands.
#include <vector>

#include "level/ChaseView.h"
#include "level/GameState.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

class BIKECamera : public Behaviour, public ChaseView {
  public:
    static inline BIKECamera* Static = nullptr;
    // Forward glide per frame once the ride is over.
    static inline float& speed = GameState::Get().cameraSpeed;

    Transform* targetTrans = nullptr;
    Transform* thisTransform = nullptr;
    std::vector<Vector3> OffectTypes;
    std::vector<Vector3> camRotations;  // Euler degrees per view
    Vector3 offset{0, 0, 0};
    bool justOnce = false;
    int camIndex = 0;
    // Keeps following the bike, as it rolls to a stop, once the ride is over because it was
    // finished (a crash still glides and stands).
    bool followAfterFinish = false;

    void ChangeCamera() override;
    void Follow(Transform* target) override { targetTrans = target; }
    void disableScript();

    void Start() override;
    void LateUpdate() override;

  protected:
    void OnDestroy() override;
    void DeclareOperations(OperationTable& t) override;
};

}  // namespace tb

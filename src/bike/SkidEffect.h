#pragma once
// A tyre's skid: smoke and a dark mark on the road while the skid's sound is heard. It sits on
// the skid effect that follows a wheel's contact point and reads its own sound's volume, so it
// shows exactly when the wheel is heard skidding. The marks are laid in one world-fixed mesh of
// a limited number of strips; the oldest go first.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/render/Mesh.h"

namespace tb {

class AudioSource;
class GameObject;
class ParticleSystem;

class SkidEffect : public Behaviour {
  public:
    ParticleSystem* smoke = nullptr;
    float smokeRate = 70.f;   // particles per second at full volume
    float markWidth = 0.12f;  // metres
    float markFrom = 0.3f;    // the volume from which marks are laid
    int maxSegments = 300;
    float segmentLength = 0.25f;

    int segmentCount() const { return static_cast<int>(segments_.size()); }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Segment {
        Vector3 a, b;  // ends on the road
        Vector3 side;  // half width across
    };
    void Lay(const Vector3& at);
    void Rebuild();

    AudioSource* sound_ = nullptr;
    GameObject* marks_ = nullptr;
    MeshPtr mesh_;
    std::vector<Segment> segments_;
    size_t oldest_ = 0;
    Vector3 last_{0, 0, 0};
    bool drawing_ = false;
};

}  // namespace tb

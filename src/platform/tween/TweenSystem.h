#pragma once
// Advances every running tween once a frame, before the behaviours' Update.
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/tween/Tween.h"

namespace tb::tween {

struct TweenState;

class TweenSystem final : public EngineSystem {
  public:
    TweenSystem();
    ~TweenSystem() override;
    static TweenSystem* instance() { return instance_; }

    void BeginFrame() override;
    void OnSceneUnloaded() override;

    // A blank tween: a finished one made fresh again when there is one, so tweens started in
    // play make no heap allocation once as many have run before.
    std::unique_ptr<TweenState> NewState();
    TweenId Add(std::unique_ptr<TweenState> t);
    void StopObject(GameObject* o);
    void StopId(TweenId id);
    bool Running(TweenId id) const;
    int CountOn(GameObject* o) const;
    size_t size() const { return tweens_.size(); }

    // Advances by explicit amounts of game and real time (the frame hook passes the frame's).
    void Advance(float gameDelta, float realDelta);

  private:
    static constexpr size_t kSpare = 128;
    static constexpr size_t kStocked = 32;  // blank tweens made with the system
    void Recycle(std::unique_ptr<TweenState> t);
    std::vector<std::unique_ptr<TweenState>> tweens_;
    std::vector<std::unique_ptr<TweenState>> spare_;  // finished tweens, at most kSpare
    TweenId next_ = 1;
    static inline TweenSystem* instance_ = nullptr;
};

}  // namespace tb::tween

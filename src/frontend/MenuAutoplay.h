#pragma once
// The built-in player of the menus (--autoplay): from the title to the garage, where it buys
// every coin bike it can afford and rides the best bike it owns, then on to the newest
// unlocked level. One step every `stepSeconds` of real time, like a quick player.
#include <vector>

#include "level/GameState.h"
#include "platform/Behaviour.h"

namespace tb {

class MenuAutoplay : public Behaviour {
  public:
    static inline bool& enabled = GameState::Get().menuAutoplay;
    float stepSeconds = 0.35f;
    void Update() override;

  private:
    void GarageStep();
    float wait_ = 0;
    bool inGarage_ = false;
    bool choosing_ = false;
    std::vector<bool> visited_;
    static constexpr int kMostVideos = 8;  // a video that never pays does not hold the garage up
    int videoBike_ = -1;                   // the video bike this visit watches for
    int watched_ = 0;
};

}  // namespace tb

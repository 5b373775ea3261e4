#pragma once
// The built-in player of the level's pages (--autoplay): continues from a result page with its
// next control (after a video for the double reward when one is ready), resumes a paused level,
// and lets the second-chance countdown run out.
#include "platform/Behaviour.h"

namespace tb {

class LevelCompletePage;
class LevelFailPage;
class PausePage;

class ResultAutoplay : public Behaviour {
  public:
    LevelCompletePage* complete = nullptr;
    LevelFailPage* fail = nullptr;
    PausePage* pause = nullptr;
    float readSeconds = 1.5f;  // how long the result stays on screen
    void Update() override;

  private:
    float shown_ = 0;
    bool doubled_ = false;
};

}  // namespace tb

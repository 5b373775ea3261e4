#pragma once
// The sounds of the ride as the bikes and coins play them. The scene's shared sound player
// (SoundController, in the front end) registers itself when it starts, as it sets its own
// `Static`, and leaves when it goes; while there is none, nothing is played.
#include "level/Registered.h"

namespace tb {

class RideSounds : public Registered<RideSounds> {
  public:
    virtual void PlayBIKECrashSound() = 0;
    virtual void playBrakeSound() = 0;
    virtual void PlayPowerPickUp() = 0;
    virtual void playCoinHit() = 0;
    // The click of a button (the classic HUD's and screens' 3D buttons).
    virtual void PlayClickSound() = 0;
    virtual void PlaySlider() = 0;
    // The nitro's looping sound, on while the boost burns.
    virtual void SetBoostLoop(bool on) = 0;

  protected:
    ~RideSounds() = default;
};

}  // namespace tb

#pragma once
// The game's sounds, synthesized in code the first time each is asked for:
// "engine", "nitro" (loops), "coin", "pickup", "click", "brake", "crash", "kick", "punch", "hurt",
// "whoosh", "levelComplete", "levelFail", "music" (a loop), the traffic's "horn" and "hornTruck",
// and the wheel bike's "gearShift" and "skid" (a loop). Unknown names give nullptr. Each clip's
// length is known at once; without a sound device its samples wait until something reads them.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace tb {

AudioClipPtr GetClip(const std::string& name);
const std::vector<std::string>& ClipNames();

}  // namespace tb

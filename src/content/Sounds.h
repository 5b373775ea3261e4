#pragma once
// The game's sounds, synthesized in code the first time each is asked for:
// "engine", "nitro" (loops), "coin", "pickup", "click", "brake", "crash", "kick", "punch", "hurt",
// "whoosh", "levelComplete", "levelFail", "music" (a loop), the traffic's "horn" and "hornTruck",
// and the wheel bike's "gearShift" and "skid" (a loop). Unknown names give nullptr.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace tb {

AudioClipPtr GetClip(const std::string& name);
const std::vector<std::string>& ClipNames();

}  // namespace tb

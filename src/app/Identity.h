#pragma once
// Who this game is to the system: its names, where its data lives by default, and the first line
// of the input recordings it writes and replays.
#include "platform/services/AppServices.h"

namespace tb {

inline const AppIdentity kGameIdentity{
    .identifier = "com.throttlebrawl.game",
    .productName = "Throttle Brawl",
    .organisation = "ThrottleBrawl",
    .fileName = "throttle-brawl",
};

inline constexpr const char* kRecordingHeader = "throttle-brawl input 1";

}  // namespace tb

#pragma once
// The command line's side of the classic screens: --world W (1-4) with --level N (1-8) starts
// world W's scene on its level N, as choosing them on the classic menu does; and the run report's
// "classic" object.
#include <string>

namespace tb {

struct Options;

// Checks --world against --scene and --level (the parsed level, 0 when not given); with only
// --world, the scene is the world's. Returns what is wrong, or "".
std::string CheckClassicOptions(Options& o, int level);
// A classic world's scene starts the run.
bool IsClassicStart(const Options& o);
// What the classic world and level choice would have set.
void StartClassicWorld(const Options& o);

namespace classic {
// Puts the "classic" object into the report when a classic scene ran: the wallet, the chosen
// bike, the bikes owned, world and level, levels unlocked per world, the runs ended, the best
// distance and the last run.
void WriteReport();
}  // namespace classic

}  // namespace tb

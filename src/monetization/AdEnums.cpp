/*
 * Turns the framework's enum values into text by using each value as an index into a fixed table
 * of names.
 */
#include "monetization/AdEnums.h"

namespace tb {

namespace {
// Values may come from stored ints, so both ends are checked: page type 4 gives "LCPage", while -1
// or 10 gives an empty string, never null.
template <size_t N, typename E>
const char* At(const std::array<const char*, N>& names, E value) {
    const int i = static_cast<int>(value);
    return i >= 0 && i < static_cast<int>(N) ? names[static_cast<size_t>(i)] : "";
}
}  // namespace

const char* AdEnums::Name(PageType p) {
    // The order must follow the enum's numbers, because position is the only link between them.
    static constexpr std::array<const char*, kPageTypes> names = {
        "Menu",   "LvlSelection", "Upgrade",  "InGame", "LCPage",
        "LFPage", "Pause",        "Settings", "Store",  "Loading"};
    return At(names, p);
}

const char* AdEnums::Name(Actiontype a) {
    static constexpr std::array<const char*, kActiontypes> names = {
        "Launch_Ad", "Menu_Play",  "LvlSelection_Play", "Upgrade_Play", "Lvl_Win",
        "Lvl_Fail",  "Pause_Home", "Pause_Click",       "LC_Next"};
    return At(names, a);
}

const char* AdEnums::Name(GameCategory c) {
    // The size is written out here, so a new category needs a larger array as well as a name.
    static constexpr std::array<const char*, 8> names = {"Driving", "Simulation", "Action", "Racing",
                                                         "Casual",  "Tapping",    "Match3", "Other"};
    return At(names, c);
}

const char* AdEnums::Name(e_publisher p) {
    static constexpr std::array<const char*, 4> names = {"Orchardpine", "Tallowbrook", "Marbleroost",
                                                         "Copperwren"};
    return At(names, p);
}

}  // namespace tb

#pragma once
// Where the publisher's storage is for this run: the --publisher address, or else the storage
// shipped with the game (data/publisher beside the program, share/throttle-brawl/publisher once
// installed, or in the source tree), read through file://.
#include <string>

namespace tb {

struct Options;

// Chooses the storage for these options; "" (with an error line) when none can be found.
std::string ChoosePublisherStorage(const Options& options);
// The storage chosen last, as the first scene's controller reads it.
const std::string& PublisherStorage();

}  // namespace tb

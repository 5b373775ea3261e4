#pragma once
// Sounds by name. A recipe makes a clip's samples in code; the registry runs it the first time
// the name is asked for and shares the clip from then on. Looping clips are finished without the
// fade at their ends (every turn of the loop would dip) and a little quieter. A recipe that says
// how many samples it makes can be run later, when its samples are first read, if the registry is
// told that nothing will be heard (the audio server without a device says so).
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

namespace tb {

class ClipRegistry {
  public:
    struct Recipe {
        std::string name;
        std::function<synth::Buffer()> make;
        bool loop = false;
        // How many samples `make` gives; 0: not known beforehand, made at the first ask.
        size_t samples = 0;
    };
    // A recipe under a name already known replaces it (and drops the clip made from it).
    static void Add(Recipe recipe);
    // The clip of that name, synthesized now if it is the first ask; nullptr for unknown names.
    static AudioClipPtr Get(const std::string& name);
    static bool Has(const std::string& name);
    // While set, clips whose recipes give their length are handed out unmade; their samples are
    // made if and when they are first read. Off by default: every clip is made at its first ask.
    static void SetMakeWhenRead(bool on);
};

}  // namespace tb

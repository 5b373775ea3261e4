/*
 * Holds sound recipes by name and turns each into a shared clip the first time it is asked for.
 * One mutex guards the map, and later Gets return the same clip.
 */
#include "platform/audio/ClipRegistry.h"

#include <atomic>
#include <map>
#include <mutex>

namespace tb {

namespace {

struct Entry {
    ClipRegistry::Recipe recipe;
    AudioClipPtr clip;
};

struct Registry {
    std::mutex m;
    std::map<std::string, Entry> entries;
    std::atomic<bool> makeWhenRead{false};
};

Registry& TheRegistry() {
    static Registry r;
    return r;
}

}  // namespace

void ClipRegistry::Add(Recipe recipe) {
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.m);
    // Copied out first, because the recipe is moved into the entry in the same statement that
    // needs the key. Adding a name again drops the registry's clip, so the next Get makes a new
    // one.
    std::string name = recipe.name;
    r.entries[std::move(name)] = Entry{std::move(recipe), nullptr};
}

bool ClipRegistry::Has(const std::string& name) {
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.m);
    return r.entries.count(name) > 0;
}

AudioClipPtr ClipRegistry::Get(const std::string& name) {
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.m);
    const auto it = r.entries.find(name);
    if (it == r.entries.end()) return nullptr;
    Entry& e = it->second;
    if (!e.clip && e.recipe.make) {
        const bool loop = e.recipe.loop;
        auto make = [recipe = e.recipe.make, loop] {
            return synth::ToSamples(recipe(), loop ? 0.8f : 0.9f, !loop);
        };
        if (e.recipe.samples > 0) {
            e.clip = std::make_shared<AudioClip>(name, synth::kSampleRate, e.recipe.samples, std::move(make));
            // Runs with the registry locked, so a recipe must not call the registry.
            if (!r.makeWhenRead) e.clip->samples();
        } else {
            // Without a stated length the samples must be made now, even in make-when-read mode.
            e.clip = std::make_shared<AudioClip>(name, synth::kSampleRate, make());
        }
    }
    return e.clip;
}

void ClipRegistry::SetMakeWhenRead(bool on) {
    TheRegistry().makeWhenRead = on;
}

}  // namespace tb

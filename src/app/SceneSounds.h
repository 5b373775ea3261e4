#pragma once
// The sound players the scenes build: the shared one-shot player every scene with pages or a
// ride has, and plain clip players.
#include <string>

namespace tb {

class AudioSource;
class GameObject;
class SoundController;

// The object "SoundController": its two one-shot sources, the coin's own source and the clips the
// game plays by name (click, crash, brake, coin, pick-up, slider).
SoundController* BuildSoundController();

// A source on `holder` with the named clip.
AudioSource* AddClipPlayer(GameObject* holder, const std::string& clip, bool loop, float volume);

}  // namespace tb

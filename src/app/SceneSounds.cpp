/*
 * Creates the audio sources scenes need and gives them their clips, either as one SoundController
 * object or as single clip players on an existing object.
 */
#include "app/SceneSounds.h"

#include "content/Sounds.h"
#include "frontend/SoundController.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"

namespace tb {

SoundController* BuildSoundController() {
    GameObject* sfx = GameObject::Create("SoundController");
    auto* sc = sfx->AddComponent<SoundController>();
    // A braced list is evaluated left to right, so these two sources are added before the coin
    // source, which stays out of the list.
    sc->audioSources = {sfx->AddComponent<AudioSource>(), sfx->AddComponent<AudioSource>()};
    sfx->AddComponent<AudioSource>();  // the coin source
    sc->clickSound = GetClip("click");
    sc->BIKECrashSound = GetClip("crash");
    sc->BrakeSound = GetClip("brake");
    sc->coinHitSound = GetClip("coin");
    sc->pickUpSound = GetClip("pickup");
    sc->Slider = GetClip("whoosh");
    return sc;
}

// Each call adds another source, so one holder can carry several clips. Playback is not started
// here.
AudioSource* AddClipPlayer(GameObject* holder, const std::string& clip, bool loop, float volume) {
    auto* s = holder->AddComponent<AudioSource>();
    s->clip = GetClip(clip);
    s->loop = loop;
    s->volume = volume;
    return s;
}

}  // namespace tb

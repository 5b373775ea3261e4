/*
 * Plays the named clips on a free one of the shared sources, while the coin sound goes to the
 * AudioSource on this object and so takes neither of them.
 */
#include "frontend/SoundController.h"

#include "level/OneShotSources.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"

namespace tb {

void SoundController::Start() {
    Static = this;
    Register();
}

void SoundController::OnDestroy() {
    // Cleared only if it still points here, so a controller that started later keeps its place.
    if (Static == this) Static = nullptr;
    Unregister();
}

void SoundController::swithAudioSources(const AudioClipPtr& clip) {
    PlayOnFreeSource(audioSources, clip);
}

void SoundController::PlayClickSound() {
    swithAudioSources(clickSound);
}
void SoundController::PlayBIKECrashSound() {
    swithAudioSources(BIKECrashSound);
}
void SoundController::playBrakeSound() {
    swithAudioSources(BrakeSound);
}
void SoundController::PlayPowerPickUp() {
    swithAudioSources(pickUpSound);
}

void SoundController::playCoinHit() {
    if (auto* own = GetComponent<AudioSource>()) own->PlayOneShot(coinHitSound, 1.f);
}

void SoundController::PlaySlider() {}

void SoundController::SetBoostLoop(bool on) {
    if (boostAudioControl) boostAudioControl->setEnabled(on);
}

}  // namespace tb

#include "frontend/SoundController.h"

#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"

namespace tb {

void SoundController::Start() {
    Static = this;
    Register();
}

void SoundController::OnDestroy() {
    if (Static == this) Static = nullptr;
    Unregister();
}

void SoundController::swithAudioSources(const AudioClipPtr& clip) {
    AudioSource* first = audioSources[0];
    AudioSource* second = audioSources[1];
    AudioSource* target = (first && first->isPlaying()) ? second : first;
    if (!target) target = second ? second : first;
    if (target) target->PlayOneShot(clip, 1.f);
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

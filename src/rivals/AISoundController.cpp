/*
 * Plays a rival's clips: most go through swithAudioSources() to the shared pair of sources, while
 * the coin sound uses the AudioSource on the rival's own object.
 */
#include "rivals/AISoundController.h"

#include "level/OneShotSources.h"
#include "platform/GameObject.h"

namespace tb {

void AISoundController::Start() {
    Static = this;
}

void AISoundController::OnDestroy() {
    // With several rivals, Static is the one started last, so another one's end must not clear it.
    if (Static == this) Static = nullptr;
}

void AISoundController::swithAudioSources(const AudioClipPtr& clip) {
    PlayOnFreeSource(audioSources, clip);
}
void AISoundController::PlayBIKECrashSound() {
    swithAudioSources(BIKECrashSound);
}
void AISoundController::playBrakeSound() {
    swithAudioSources(BrakeSound);
}
void AISoundController::PlayClickSound() {
    swithAudioSources(clickSound);
}
void AISoundController::PlayPowerPickUp() {
    swithAudioSources(pickUpSound);
}
void AISoundController::playCoinHit() {
    if (auto* own = GetComponent<AudioSource>()) own->PlayOneShot(coinHitSound, 1.f);
}
void AISoundController::PlaySlider() {}

}  // namespace tb

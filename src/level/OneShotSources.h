#pragma once
// A one-shot on the first of two sources, or on the second while the first still plays, so a
// short sound does not cut off the one before it.
#include <array>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace tb {

inline void PlayOnFreeSource(const std::array<AudioSource*, 2>& sources, const AudioClipPtr& clip) {
    AudioSource* first = sources[0];
    AudioSource* second = sources[1];
    AudioSource* target = (first && first->isPlaying()) ? second : first;
    if (!target) target = second ? second : first;
    if (target) target->PlayOneShot(clip, 1.f);
}

}  // namespace tb

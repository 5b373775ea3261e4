/*
 * Slides PopUp in on opening and, on closing, deactivates the whole object rather than PopUp
 * alone.
 */
#include "monetization/samples/StoreSample.h"

#include "monetization/samples/SampleCoins.h"
#include "platform/GameObject.h"

namespace tb {

void StoreSample::Open() {
    SlideIn(gameObject(), PopUp);
}

void StoreSample::Close() {
    gameObject()->SetActive(false);
}

}  // namespace tb

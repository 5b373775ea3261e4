/*
 * Awake passes its object to the platform function, qualified with tb:: because this class has the
 * same name.
 */
#include "monetization/DontDestroyOnLoad.h"

#include "platform/GameObject.h"

namespace tb::framework {

void DontDestroyOnLoad::Awake() {
    tb::DontDestroyOnLoad(gameObject());
}

}  // namespace tb::framework

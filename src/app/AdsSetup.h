#pragma once
// The advertisement objects of the first scene: the adapter and its network controller, the
// remote switches, the consent gate and its form, the screens the house advertisements show
// on, the fake loading cover and the small advertisement panels.
#include <string>

namespace tb {

class GameObject;

// Adds them to the framework's surviving object `root`; `storage` is the publisher's storage.
void BuildAdvertising(GameObject* root, const std::string& storage);

}  // namespace tb

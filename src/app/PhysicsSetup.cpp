#include "app/Install.h"

namespace tb {
void InstallPhysics(Engine&, const Options&, OwnedSystems&) {}
}  // namespace tb

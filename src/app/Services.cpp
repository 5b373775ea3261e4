#include "app/Install.h"

namespace tb {
void InstallServices(Engine&, const Options&, OwnedSystems&) {}
}  // namespace tb

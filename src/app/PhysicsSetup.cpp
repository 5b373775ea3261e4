/*
 * Registers a physics world with the engine, while the caller's list owns it.
 */
#include "app/Install.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace tb {

void InstallPhysics(Engine& engine, const Options&, OwnedSystems& owned) {
    auto world = std::make_unique<PhysicsWorld>();
    // Must come before the move, which leaves `world` null.
    engine.AddSystem(world.get());
    owned.push_back(std::move(world));
}

}  // namespace tb

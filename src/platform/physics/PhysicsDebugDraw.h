#pragma once
// Internal to the physics server: what it holds, drawn as wires (colliders as boxes coloured by
// kind, wheels as their suspension line and tyre).
namespace tb::phys {

class Colliders;
class Wheels;

void DrawDebug(const Colliders& colliders, const Wheels& wheels);

}  // namespace tb::phys

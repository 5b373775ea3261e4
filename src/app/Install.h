#pragma once
// Each platform server is installed into the engine by its own function, so the servers can be
// built and changed apart. Application calls them in this order at boot.
#include <memory>
#include <vector>

namespace tb {

class Engine;
class EngineSystem;
struct Options;
using OwnedSystems = std::vector<std::unique_ptr<EngineSystem>>;

// Rigid-body physics (PhysicsSetup.cpp).
void InstallPhysics(Engine& engine, const Options& options, OwnedSystems& owned);
// Input, audio, tweens, the UI canvas and application services (Services.cpp).
void InstallServices(Engine& engine, const Options& options, OwnedSystems& owned);
// Whether a first launch may switch to full screen: only a person's own run, never a scripted
// one (headless, autoplay, replayed input, advertisements chosen, a picture, a window size).
bool FirstLaunchMayGoFullScreen(const Options& options);

}  // namespace tb

#pragma once
namespace tb {
class SceneManager;
// Fills the build list: 0 the loader, 1 "Menu", then the level and older scenes as they exist.
void RegisterScenes(SceneManager& scenes);
}  // namespace tb

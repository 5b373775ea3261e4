#pragma once
namespace tb {
class SceneManager;
// Fills the build list: 0 the loader, 1 "Menu", then the level scene (and the classic screens' scenes when
// they come).
void RegisterScenes(SceneManager& scenes);
}  // namespace tb

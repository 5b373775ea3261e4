#pragma once
namespace tb {
class SceneManager;
// Fills the build list: 0 the loader, 1 "Menu", the level scene "THEME_CITY", "Showcase", then the
// classic screens: "SpalshScreen", "MainMenu" and the four world scenes.
void RegisterScenes(SceneManager& scenes);
}  // namespace tb

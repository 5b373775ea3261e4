#pragma once
namespace tb {
// The level scene "THEME_CITY": the themed track, the player bike, the level controller with its
// templates, the chase camera, the HUD, overlays and pages, and the sound players.
void BuildLevelScene();
}  // namespace tb

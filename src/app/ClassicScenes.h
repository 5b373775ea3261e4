#pragma once
// The scenes of the classic screens: the splash "SpalshScreen", the 3D menu "MainMenu" with its
// ride, and the four world scenes ("HighSnowWayGameplay", "CityGameplay",
// "HighMaidowWayGameplay", "DesertGameplay").
namespace tb {

class Camera;

void BuildSplashScene();
void BuildClassicMenuScene();
// The world scene of world number 1-4.
void BuildWorldScene(int world);

// The built-in player of the classic menu's panels (--autoplay), pressing their buttons through
// the pointer as a player would.
void AddClassicMenuAutoplay(Camera* stageCamera);

}  // namespace tb

#pragma once
// The road and the three visual themes of the level scene, built in code.
//
// BuildThemes creates, in the running scene:
//   "Track"            a LoopManager with the three theme roots, the world materials (both bend
//                      groups), one sky material and one fog colour per theme; it also switches
//                      fog on with the distances below.
//   "Theme0_City"      inactive theme roots with a Themes component (those of Options::looks;
//   "Theme1_Desert"    "Theme3_Snow" is the fourth look). Each holds
//   "Theme2_Country"     - `piecesPerTheme` road pieces "RoadPiece<i>" (Trackpiece), each 2000
//                          units long (local z from -kPieceBack to 2000 - kPieceBack), piece 0
//                          active and the others inactive until the track places them; every
//                          piece has a child "Trigger" (CheckTrigger and a trigger box across the
//                          road at local z = kTriggerZ), the road and its baked scenery in four
//                          500-unit lengths "Road0..3" and "Scenery0..3" (buildings and lamps,
//                          mesas, cacti and rocks, or hills, fences and trees), spinning signs
//                          (Rotate), a few loose rocks or trees near the road (rockRotate), and
//                          billboards whose pictures scroll (uvscro, city) or a river (country,
//                          its water driven by one scrollUv on "RiverFlow");
//                        - a far backdrop "Backdrop" (skyFollow) that keeps ahead of `follow`;
//                        - the two finish objects "LevelComplete_1" (levels 1-3) and
//                          "LevelComplete_2" (levels 4+), both standing at z = `finishZ`, each
//                          with a child "FinishLine" carrying a trigger box across the road,
//                          for the level's finish component (MissionComplete);
//                        - a decorative bike on a stand near the start (BikeAnimations).
//
// The roots stay inactive: the LoopManager switches on the one of LoopManager::ThemeIndex when
// the scene starts, so the level's CurrentLevel (through ThemeIndex) must be set before then.
#include <array>
#include <string>
#include <vector>

#include "content/Models.h"
#include "platform/Math.h"
#include "platform/render/Material.h"

namespace tb {

class GameObject;
class LoopManager;
class Themes;
class Trackpiece;
class Transform;
class skyFollow;

namespace track {

// The level scene's themes, in the order of LoopManager::ThemeIndex: 0 city, 1 desert, 2 country.
inline constexpr int kThemeCount = 3;
// The fourth look, a snowy pass (one of the classic worlds).
inline constexpr int kSnowTheme = 3;
inline constexpr int kThemeLooks = 4;
inline constexpr float kPieceLength = 2000.f;
// Each piece reaches this far behind its own origin, so the start grid at z = 0 has road behind
// it for the chase camera.
inline constexpr float kPieceBack = 200.f;
// Where each piece's trigger stands (local z). Ahead of any start grid, so the first piece's
// trigger is always ridden through; the next piece then lies 2000 - kTriggerZ - kPieceBack ahead.
inline constexpr float kTriggerZ = 300.f;
inline constexpr int kLanes = 4;
inline constexpr float kRoadHalfWidth = models::kLaneWidth * kLanes * 0.5f;  // 30: asphalt edge
// Lane centres, left to right.
inline constexpr std::array<float, kLanes> kLaneCenters = {-22.5f, -7.5f, 7.5f, 22.5f};
inline constexpr float kFogStart = 180.f;
inline constexpr float kFogEnd = 950.f;

struct Options {
    int piecesPerTheme = 4;  // the pool; at least 2
    float finishZ = 12000.f;
    Transform* follow = nullptr;  // what the backdrops keep ahead of; can be set later
    // The looks to build, in the order the LoopManager gets them (the level scene: all three).
    std::vector<int> looks = {0, 1, 2};
    // The look the scene shows first (-1: not known). The baked scenery of the other looks is
    // only filled in when their theme root is first switched on; until then their scenery
    // models stand with empty meshes.
    int shownLook = -1;
};

struct Theme {
    std::string name;
    GameObject* root = nullptr;
    Themes* themes = nullptr;
    std::vector<Trackpiece*> pieces;
    GameObject* finish1 = nullptr;      // LevelComplete_1
    GameObject* finish2 = nullptr;      // LevelComplete_2
    GameObject* finishLine1 = nullptr;  // children of the finish objects, across the road
    GameObject* finishLine2 = nullptr;
    skyFollow* backdrop = nullptr;
    MaterialPtr sky;
    Vector4 fog{0, 0, 0, 1};
};

struct Track {
    LoopManager* loop = nullptr;
    std::vector<Theme> themes;  // one per look built, in the order of Options::looks
};

Track BuildThemes(const Options& options = {});

// Hands more world materials (traffic, bikes, coins...) to the bend. Every material drawn on
// the road must be in one of the two groups, or it stays flat while the road bends away.
void AddWorldMaterials(Track& t, const std::vector<MaterialPtr>& materials, bool fastGroup = false);
// A run that draws nothing (headless without a picture) need not bake any scenery: while this is
// on, the scenery a shown theme would bake waits (its models stand with empty meshes) until
// BakeWaitingScenery, which bakes it and switches this off. Called before drawing starts.
void BakeSceneryOnlyForDrawing(bool on);
void BakeWaitingScenery();
// Points every theme's backdrop at the player (or the camera).
void SetBackdropTarget(Track& t, Transform* target);

}  // namespace track
}  // namespace tb

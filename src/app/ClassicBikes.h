#pragma once
// The bikes of the classic screens: the player's bike templates (one per classic bike, each its
// own model, rider and speed), the bike of the classic menu's ride (all six models, the chosen
// one shown), and the menu ride's two rivals.
#include <vector>

#include "platform/Prefab.h"

namespace tb::classic {

// A classic bike's speed in the controller's units, from its top speed on the chooser: the
// first bike's 120 km/h rides like the first garage bike.
float RideSpeed(int bike);
// The rider's outfit on a classic bike.
int RiderOutfit(int bike);

// "ClassicBike0" ... "ClassicBike5": the player's bike in the world scenes, by BIKEIndex.
std::vector<Prefab> PlayerBikeTemplates();
// The menu ride's bike, six times over (by BIKEIndex): each carries every model under names
// "ClassicModel0" ... "ClassicModel5" with the chosen one shown.
std::vector<Prefab> MenuBikeTemplates();
// The models of a placed menu bike, by classic bike number.
std::vector<GameObject*> MenuBikeModels(GameObject& bike);
// "MenuRival_A" (placed ahead, a little slower than the bike) and "MenuRival_B" (placed just
// behind, a little faster): Menu_BIKE_AI riders, tagged "EnemyBiker", with sound players of their
// own.
std::vector<Prefab> MenuRivalTemplates();

}  // namespace tb::classic

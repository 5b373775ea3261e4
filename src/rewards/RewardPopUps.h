#pragma once
// Builds the rewards of the framework with its first scene: the time keeper and the reward hook
// on the controller's object, and the timed-gift pages, the reward pop-ups and the bike showcase
// on a canvas that stays over every scene.
namespace tb {

class AdManager;

void BuildRewardPopUps(AdManager& manager);

}  // namespace tb

// The race as the player sees it, on the real level scene: bikes that meet are pushed apart,
// the HUD tells the race, the failed page tells the place held at a crash, and RETRY starts over.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/LevelRunFixture.h"
#include "bike/BikeSpacing.h"
#include "bike/PlayerHealth.h"
#include "bike/RaceStandings.h"
#include "bike/playerBIKEControl.h"
#include "frontend/LevelCompletePage.h"
#include "frontend/LevelFailPage.h"
#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "level/InGameUIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

using namespace tb;

namespace {

// The solid box of an object, in the world.
void Box(GameObject* g, Vector3& center, Vector3& half) {
    std::vector<Collider*> cs;
    g->GetComponents(cs);
    for (Collider* c : cs)
        if (!c->isTrigger()) return c->GetBounds(center, half);
    ADD_FAILURE() << g->name() << " has no solid collider";
}

ui::Text* HudText(const std::string& name) {
    GameObject* g = GameObject::Find(name);
    return g ? g->GetComponent<ui::Text>() : nullptr;
}

}  // namespace

TEST(RaceScreen, ARivalThatRunsIntoTheBikeIsPushedAsideAndTheBumpStillSlowsTheBike) {
    tbtest::LevelRun run(4, 5, "spacing");
    run.Seconds(4);  // past the objective: the race is on
    GameObject* bike = run.Bike();
    ASSERT_NE(bike, nullptr);
    const Vector3 at = bike->transform()->position();
    GameObject* rival = InGameUIManager::Obj->AiBikes[0].Instantiate(at + Vector3{1.f, 0, 2.f});
    run.Seconds(2.0 / 60.0);
    Vector3 bc, bh, rc, rh;
    Box(bike, bc, bh);
    Box(rival, rc, rh);
    EXPECT_GE(std::fabs(bc.x - rc.x), bh.x + rh.x - 0.05f) << "the bodies still overlap sideways";
    // The contact still happened: a rival bump slows the bike for a moment.
    EXPECT_EQ(bike->GetComponent<playerBIKEControl>()->carSpeed, playerBIKEControl::kRivalBumpSpeed);
}

// The race as the player sees it, on the real level scene: bikes that meet are pushed apart,
// the HUD tells the race, the failed page tells the place held at a crash, and RETRY starts over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/LevelRunFixture.h"
#include "bike/BikeSpacing.h"
#include "bike/PlayerHealth.h"
#include "bike/RaceStandings.h"
#include "bike/playerBIKEControl.h"
#include "content/Models.h"
#include "frontend/LevelCompletePage.h"
#include "frontend/LevelFailPage.h"
#include "frontend/UpgradePage.h"
#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "level/InGameUIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rivals/BIKE_AI.h"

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

TEST(RaceScreen, TheHudShowsTheSpeedThePlaceInTheRaceAndTheWayToTheFinish) {
    tbtest::LevelRun run(4, 5, "hud");
    run.Seconds(5);  // the grid is on the road ahead
    GameObject* bike = run.Bike();
    ASSERT_NE(bike, nullptr);
    ui::Text* speed = HudText("SpeedValue");
    ui::Text* place = HudText("RacePosition");
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(place, nullptr);
    const float kmh = glm::length(bike->GetComponent<Rigidbody>()->velocity()) * 3.6f;
    EXPECT_GT(kmh, 100.f);
    EXPECT_NEAR(std::stof(speed->text), kmh, kmh * 0.05f);
    // The place: one behind every rival still riding further up the road.
    std::vector<float> rivals;
    for (GameObject* r : GameObject::FindGameObjectsWithTag("EnemyBiker"))
        rivals.push_back(r->transform()->position().z);
    ASSERT_EQ(rivals.size(), 4u);
    const RaceStanding s = RaceStandings::Rank(bike->transform()->position().z, rivals);
    EXPECT_EQ(place->text, "POS " + std::to_string(s.position) + "/5");
    EXPECT_EQ(GameState::Get().level.racePosition, s.position);
    // The way to the finish fills with the distance ridden.
    ui::Image* way = GameObject::Find("WayToFinish")->transform()->Find("Fill")->GetComponent<ui::Image>();
    const float ridden = bike->transform()->position().z / 14000.f;
    EXPECT_GT(way->fillAmount, 0.f);
    EXPECT_NEAR(way->fillAmount, ridden, 0.01f);
}

TEST(RaceScreen, ACrashShowsThePlaceHeldOnTheFailedPageAndTheSameCountsAsTheHud) {
    tbtest::LevelRun run(2, 5, "crash");
    run.Seconds(5);
    GameObject* bike = run.Bike();
    ASSERT_NE(bike, nullptr);
    // The player leads, with a truck right ahead in the bike's lane.
    const Vector3 at = bike->transform()->position();
    for (GameObject* r : GameObject::FindGameObjectsWithTag("EnemyBiker")) {
        const Vector3 p = r->transform()->position();
        r->transform()->setPosition({p.x, p.y, std::min(p.z, at.z - 40.f)});
    }
    InGameUIManager::Obj->Traffic[9].Instantiate({at.x, 4.2f, at.z + 16.f});
    for (int i = 0; i < 180 && !playerBIKEControl::IsBikerDead; ++i) run.Seconds(1.0 / 60);
    ASSERT_TRUE(playerBIKEControl::IsBikerDead);
    // Every rival rides on past the wreck before the page opens.
    const float wreck = bike->transform()->position().z;
    for (GameObject* r : GameObject::FindGameObjectsWithTag("EnemyBiker")) {
        const Vector3 p = r->transform()->position();
        r->transform()->setPosition({p.x, p.y, std::max(p.z, wreck + 60.f)});
    }
    run.Seconds(0.1);
    ui::Text* place = HudText("RacePosition");
    ASSERT_NE(place, nullptr);
    const std::string shownAtCrash = place->text;
    run.Seconds(2.5);
    auto* page = dynamic_cast<LevelFailPage*>(InGameUIManager::Obj->_levelfailpage);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isOpen());
    const int held = GameState::Get().level.racePosition;
    ASSERT_GT(held, 0);
    EXPECT_EQ(InGameUIManager::PlayerRank, 0);  // never set by a crash
    EXPECT_EQ(page->Rank->text, LevelCompletePage::RankText(GameState::Get().level.racePosition));
    EXPECT_NE(page->Rank->text, LevelCompletePage::RankText(0));
    EXPECT_EQ(page->TotalHurt->text, std::to_string(GamePlayController::EnemyKilled));
    EXPECT_EQ(InGameUIManager::Obj->TargetCount->text,
              InGameUIManager::TargetCounter(2, GamePlayController::EnemyKilled));
    // The HUD kept the same place while the rivals rode on past the wreck.
    EXPECT_EQ(held, 1);
    EXPECT_EQ(shownAtCrash.substr(0, 6), "POS 1/");
    EXPECT_EQ(place->text, shownAtCrash);

    // RETRY: the same level from its start, a fresh bike, nothing carried over.
    page->Retry();
    run.Seconds(0.5);
    ASSERT_NE(InGameUIManager::Obj, nullptr);
    EXPECT_FALSE(GamePlayController::isGameEnded);
    EXPECT_EQ(GameState::Get().CurrentLevel, 2);
    EXPECT_FALSE(playerBIKEControl::IsBikerDead);
    ASSERT_NE(run.Bike(), nullptr);
    EXPECT_GT(run.Bike()->GetComponent<PlayerHealth>()->health, 0.f);
    EXPECT_FALSE(InGameUIManager::Obj->_levelfailpage->isOpen());
    EXPECT_EQ(GamePlayController::EnemyKilled, 0);
}

// Each rival rides the body that goes with the paint it drew, and the garage's choice is the
// player's own: the bikes on the road are not copies of each other.
TEST(RaceScreen, RivalsRideTheBodyOfTheirPaintAndThePlayerTheGaragesKind) {
    tbtest::LevelRun run(4, 5, "shapes", 6);  // the garage's seventh bike, the cafe racer
    run.Seconds(5);
    const auto bodyOf = [](Transform* bike) {
        return bike->FindDeep("Body")->gameObject()->GetComponent<MeshRenderer>();
    };
    int rivals = 0;
    for (GameObject* r : GameObject::FindGameObjectsWithTag("EnemyBiker")) {
        auto* ai = r->GetComponent<BIKE_AI>();
        ASSERT_NE(ai, nullptr);
        ASSERT_EQ(ai->AllBikeShapes.size(), ai->AllBikeMat.size());
        const MeshRenderer* body = bodyOf(ai->carBody);
        const auto paint = std::find(ai->AllBikeMat.begin(), ai->AllBikeMat.end(), body->sharedMaterial());
        ASSERT_NE(paint, ai->AllBikeMat.end());
        const auto kind = ai->AllBikeShapes[static_cast<size_t>(paint - ai->AllBikeMat.begin())];
        EXPECT_EQ(body->mesh, bodyOf(models::BuildBike(0, nullptr, kind)->transform())->mesh) << r->name();
        ++rivals;
    }
    EXPECT_EQ(rivals, 4);
    const MeshRenderer* mine = bodyOf(run.Bike()->transform());
    EXPECT_EQ(mine->mesh,
              bodyOf(models::BuildBike(0, nullptr, models::BikeKind::CafeRacer)->transform())->mesh);
    UpgradePage::SelecetedBikeNo = 0;
}

// The pages that stop or end a ride come up while the objective or the help may still be on the
// overlays beneath them: their cards hide it instead of letting its text show through.
TEST(RaceScreen, ThePagesOverTheRideHideTheObjectiveBeneathTheirCards) {
    tbtest::LevelRun run(1, 5, "cards");
    run.Seconds(0.2);
    tb::InGameUIManager* level = tb::InGameUIManager::Obj;
    ASSERT_NE(level, nullptr);
    for (tb::Page* page :
         {level->_pausepage, level->_levelcompletepage, level->_levelfailpage, level->_resumepage}) {
        ASSERT_NE(page, nullptr);
        tb::Transform* card = page->transform()->Find("Card");
        ASSERT_NE(card, nullptr) << page->gameObject()->name();
        auto* face = card->GetComponent<tb::ui::Image>();
        ASSERT_NE(face, nullptr);
        EXPECT_FLOAT_EQ(face->color.w, 1.f) << page->gameObject()->name();
    }
}

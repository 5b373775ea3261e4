#pragma once
// The level scene's templates and lane data, in one place:
//
// Lanes: four lanes of 15 units, centres at x = -22.5, -7.5, 7.5, 22.5; the asphalt ends at +-30.
// Traffic lanes `kTrafficLanes`: the four centres, then an unused last entry (the level never
// draws the last entry of the list). Rival lanes `kRivalLanes`: between and on the lanes, with
// an unused last entry. The start grid `kGrid`: six places ahead of the player, on a holder that
// keeps level with the bike.
//
// Templates:
// - coin formations (tag "coin" on each coin, every coin with a 4x4x4 pick-up box): "CoinsLine"
//   (eight in a row along the lane), "CoinsZigzag" (eight weaving across two lanes), "CoinsArc"
//   (seven over a hump), "CoinsDiamond" (eight in a diamond), and "CoinsWall" last (never drawn);
// - power-ups "MagnetPickup" and "InstantNitrousPickup" (trigger boxes, spinning), and a last
//   spare entry the level never draws;
// - traffic 0..10 (tags "trafficCar"): entry 0 is a spare car the level never uses; 1-4 cars,
//   5-6 vans, 7-8 buses, 9-10 trucks; each drives straight on at its own speed;
// - rivals "RivalBiker_A" (placed ahead and on the grid) and "RivalBiker_B" (placed behind,
//   faster, to catch up), tagged "EnemyBiker": BIKE_AI riders with health, hit volumes and a bar.
//
// Every moving template removes itself once it is far behind the player, so a long ride keeps
// a bounded number of objects.
#include <array>
#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Prefab.h"

namespace tb {
class AudioSource;
}

namespace tb::level {

inline constexpr std::array<float, 5> kTrafficLanes = {-22.5f, -7.5f, 7.5f, 22.5f, 0.f};
inline constexpr std::array<float, 5> kRivalLanes = {-15.f, 0.f, 15.f, -7.5f, 7.5f};
struct GridPlace {
    float x, z;
};
inline constexpr std::array<GridPlace, 6> kGrid = {
    {{-15.f, 45.f}, {15.f, 45.f}, {0.f, 75.f}, {-22.5f, 105.f}, {22.5f, 105.f}, {-7.5f, 135.f}}};
// How far behind the player a moving object may fall before it removes itself.
inline constexpr float kRemoveBehind = 160.f;
// The heights the level places coin formations and power-ups at (their roots; the road is at 0).
inline constexpr float kCoinHeight = 3.f;
inline constexpr float kPowerUpHeight = 5.f;
// Contact shadows lie this far above the road, clear of its surface.
inline constexpr float kShadowLift = 0.08f;

// Moves its object along +z at `speed` units per second of game time, spins `wheels`, and
// removes the object once it is `kRemoveBehind` behind the player bike.
class DriveStraight : public Behaviour {
  public:
    float speed = 40.f;
    std::vector<Transform*> wheels;
    float wheelRadius = 1.5f;
    void Update() override;
};

// Removes its object once it is `kRemoveBehind` behind the player bike (things that move
// themselves, or stand by the road).
class RemoveBehind : public Behaviour {
  public:
    void Update() override;
};

// Keeps its object level with the player bike along the road, so the start grid is ahead of the
// bike whenever the race starts (the bike rides on through the help and the objective).
class FollowPlayerZ : public Behaviour {
  public:
    void LateUpdate() override;
};

// Removes an empty holder once everything under it is gone (coins collected or left behind).
class RemoveWhenEmpty : public Behaviour {
  public:
    void LateUpdate() override;
};

// An engine's sound that follows what it drives: the pitch rises with the speed along the road
// (the object's own motion, whatever moves it), a little more while `boosting` says so, and
// eases there like a throttle; silent while `silent` says so.
class EngineVoice : public Behaviour {
  public:
    AudioSource* source = nullptr;
    float volume = 0.5f;
    float idlePitch = 0.8f;        // standing still
    float pitchPerSpeed = 0.004f;  // per unit per second along +z
    float boostPitch = 0.f;
    float maxPitch = 2.f;
    std::function<bool()> boosting;
    std::function<bool()> silent;
    void Update() override;

  private:
    float lastZ_ = 0, pitch_ = 0;
    bool started_ = false;
};

// Turns pick-ups about their vertical axis and bobs them.
class PickupSpin : public Behaviour {
  public:
    float degreesPerSecond = 150.f;
    void Start() override;
    void Update() override;

  private:
    float angle_ = 0, baseY_ = 0;
};

// The box around every mesh under `root`, in root's local space (for colliders that fit a model).
void LocalBounds(GameObject& root, Vector3& center, Vector3& size);

std::vector<Prefab> CoinFormations();
std::vector<Prefab> PowerUps();
std::vector<Prefab> TrafficTemplates();  // LevelTraffic.cpp
std::vector<Prefab> RivalTemplates();    // LevelRivals.cpp

}  // namespace tb::level

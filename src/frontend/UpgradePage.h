#pragma once
// The garage: one bike at a time on the showcase, in its paints, with its name and ratings;
// stepping through the bikes, unlocking one by coins or rewarded videos, and riding one.
#include <array>
#include <string>
#include <vector>

#include "level/GameState.h"
#include "level/Page.h"
#include "platform/Math.h"
#include "platform/render/Material.h"

namespace tb {

class MeshRenderer;
namespace ui {
class Text;
}

class UpgradePage : public Page {
  public:
    // 0-based; not stored, so every launch starts on bike 1
    static inline int& SelecetedBikeNo = GameState::Get().SelecetedBikeNo;
    static inline UpgradePage* instance = nullptr;

    static constexpr std::array<int, 10> speedBike = {90, 110, 125, 135, 150, 165, 180, 200, 220, 250};
    static constexpr std::array<int, 10> AccBike = {75, 130, 115, 140, 185, 135, 160, 190, 175, 210};
    static constexpr std::array<int, 10> SuspensionBike = {63, 75, 86, 94, 106, 115, 126, 145, 168, 175};
    // Bikes 3, 5, 7 and 9 are won by rewarded videos; the others are sold for coins.
    std::vector<int> WatchVideoCount = {0, 0, 2, 0, 3, 0, 4, 0, 5, 0};
    static std::string VideoKey(int index) { return "WatchVideo_" + std::to_string(index); }

    std::array<std::string, 15> UpgradeLocks = {"Unlock", "Lock", "Lock", "Lock", "Lock",
                                                "Lock",   "Lock", "Lock", "Lock", "Lock",
                                                "Lock",   "Lock", "Lock", "Lock", "Lock"};
    ui::Text* PlayText = nullptr;  // its parent is the action button
    GameObject* _gVideoIcon = nullptr;
    GameObject* UpgradeSet = nullptr;
    Transform* MainBike = nullptr;
    MeshRenderer* Bike = nullptr;
    MeshRenderer* Biker = nullptr;
    GameObject* DummyPlayBtn = nullptr;
    std::vector<MaterialPtr> AllBikeMat, AllBikerMat;
    ui::Text* BikeName = nullptr;
    ui::Text* BikeSpeed = nullptr;
    ui::Text* BikeAcc = nullptr;
    ui::Text* BikeSuspension = nullptr;
    // The kind of the bike on view ("CHOPPER") and what it really does on the road; may be absent.
    ui::Text* BikeKindTxt = nullptr;
    ui::Text* TopSpeedTxt = nullptr;
    // World units per second per point of a bike's ride speed (the player bike's common scale).
    float RideSpeedScale = 0;
    int Index = 0;
    Vector3 BikePosi{0};
    Quaternion BikeRot = IdentityRotation();

    int bikeCount() const { return static_cast<int>(AllBikeMat.size()); }
    // How a garage bike rides, from the ride's own speed table: its top speed in km/h (the
    // physics speed x 3.6) at a ride speed scale, and its speed as a share of the fastest's.
    static float TopSpeedKmh(int index, float rideSpeedScale);
    static float SpeedShare(int index);
    bool isUnlocked(int index) const;

    void Open() override;
    void Close() override;
    void Next();
    void Prev();
    void ShowLevelSelection();
    void BuyBike();
    void _BuyBike();
    void AssignLocks();
    void BikeDetails();
    void BikeTween();

    void Start() override;

  protected:
    void OnDestroy() override;

  private:
    void Paint();
    void Step();
};

}  // namespace tb

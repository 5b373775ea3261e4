#pragma once
// What the game keeps in memory across scene loads, in one object with one reset.
//
// The rules name these values as class-wide fields (`LevelselectionPage::CurrentLevel`,
// `GamePlayController::EnemyKilled`, `UIControl::isKickActive`, ...). Those classes keep the names
// as class-wide references into this object, so code reads and writes them as before and a
// class's own code needs nothing else; code in a folder below such a class reads the value here.
// Nothing here is stored: every value starts afresh with the process (and with `Reset`).
#include <string>

#include "platform/Math.h"
#include "platform/Notification.h"

namespace tb {

// The values of the level being played: its counters, the finishing position, the coin magnet
// and the nitro lock. The level controller starts a fresh session when its level scene loads;
// the values stay readable after the level ends (the result pages and the run report read them).
struct LevelSession {
    // GamePlayController's counters, shared by the level controllers of both screen sets.
    int collectedCoinsCounts = 0;
    int distanceTravelled = 0;  // whole metres of a run of the classic level controller
    bool isGameEnded = false;
    int EnemyKilled = 0;
    bool isMissionComplete = false;
    // InGameUIManager::PlayerRank: the player's finishing position.
    int PlayerRank = 0;
    // coinControl::isONMagetPower: the coin magnet is on.
    bool isONMagetPower = false;
    // NitrousIndicator::isOnce: the running boost's end timer is scheduled.
    bool isOnce = false;
    // The player's place in the race (1 = leading) as of the last frame the ride was live; 0
    // until the race standings have been looked at.
    int racePosition = 0;

    // The place the rider held when the level ended: the finishing position once the line is
    // crossed, otherwise the place held in the race (a crash ends the level before the line).
    int PositionAtEnd() const { return PlayerRank > 0 ? PlayerRank : racePosition; }

    // The classic end-of-run screen has paid this run's coins into the wallet.
    bool runPaid = false;
};

// What the classic screens carry from panel to panel and into their world scenes.
struct ClassicValues {
    int BIKEIndex = 0;             // BIKESelection: the classic bike on view (and ridden)
    bool isBike_BtnClick = false;  // BIKESelection: stepping between bikes is held off while set
    int BIKECost = 0;              // buyPopUP: the price being confirmed
    std::string levelName;         // levelSelection: the world scene to load
    bool loadlevel = false;        // LoadingSpin: a load of levelName is due
    // MenuPlayController: the classic menu's own ride.
    int menuCoins = 0;
    int menuDistance = 0;
    bool menuGameEnded = false;
    float menuCameraSpeed = 0.2f;  // MenuBIKECamera::speed
    // UIControl_AI: the rivals' HUD data.
    float aiShieldTime = 10.f;
    float aiMagnetTime = 15.f;
    bool aiBrakesOn = false;
    // Kept for the run report: whether any classic scene ran, and how the runs went.
    bool played = false;
    int runsEnded = 0;
    bool hasLastRun = false;
    int lastRunCoins = 0;
    int lastRunDistance = 0;
    bool lastRunCompleted = false;
};

// Every plain value of the game state, with its value at process start.
struct GameValues {
    // --- chosen in the menus and carried into the level ---
    int CurrentLevel = 5;       // LevelselectionPage: the level played, numbered from 1
    int ThemeIndex = 0;         // LoopManager: the track's theme, CurrentLevel mod 3
    int SelecetedBikeNo = 0;    // UpgradePage: the garage bike ridden, 0-based
    bool isFromIngame = false;  // InGameUIManager: the menu opens on the garage
    int testRideBike = -1;      // the garage bike out on a test ride (0-based), or -1
    int TotalScore = 0;         // LevelCompletePage: every level completed since launch
    int RandNo = 0;             // StorePage: the offer featured at the next opening

    LevelSession level;
    ClassicValues classic;

    // --- the HUD's ride intents (UIControl) and nitro charges (NitrousIndicator) ---
    bool isPunchActive = false;
    bool isRightPunchActive = false;
    bool isKickActive = false;
    bool isLeftKickActive = false;
    bool isLeft = false;
    bool isRight = false;
    bool isBrakesOn = false;
    float NitrousCount = 0.f;

    // --- the player bike's game-wide state (playerBIKEControl) ---
    float isDoubleSpeed = 1.0f;  // the speed multiplier: 1, or the nitro factor
    Vector3 thisPosition{0, 0, 0};
    bool IsBikerDead = false;

    // --- the rest of the ride ---
    float cameraSpeed = 0.2f;            // BIKECamera::speed: the glide per frame after the ride
    int turnCount = 0;                   // coinControl: 4 for every coin placed; nothing reads it
    bool isHeavyVechileOnScene = false;  // JustOneHeavyVechileOnScene
    int roadBlockCount = 1;              // RoadGenerator: number in the next road block's name

    // --- the run itself ---
    std::string lastShownPage;    // Page::lastShown: the page shown last in any scene
    bool outcomeDecided = false;  // the run report holds the outcome of the first decided level
    bool menuAutoplay = false;    // MenuAutoplay::enabled: the built-in player plays the pages
};

class GameState : public GameValues {
  public:
    static GameState& Get() {
        static GameState state;
        return state;
    }

    // The player bike's three game-wide notifications (playerBIKEControl).
    Notification<> gameEnded;
    Notification<> switchOnMagnetPower;
    Notification<> switchOFFMagnetPower;

    // Every value back to its process-start value, as for a new run of the game. The
    // notifications keep their handlers: each subscriber removes its own.
    void Reset() { static_cast<GameValues&>(*this) = GameValues{}; }
    // A fresh session for a level that starts now.
    void BeginLevel() { level = LevelSession{}; }

  private:
    GameState() = default;
};

}  // namespace tb

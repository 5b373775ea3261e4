#pragma once
// What the sample pages share: their own coin count ("MyCoins", 100 at first, apart from the game's
// wallet), loading the sample scenes, and the small steps every sample page takes.
#include <functional>
#include <string>

#include "monetization/AdEnums.h"

namespace tb {

class GameObject;
namespace ui {
class Text;
}

struct SampleCoins {
    static int Get();
    static void Add(int value);
    static std::string Label();  // "Coins:" and the count
    // The reward pop-ups' coins pop-up (announce and claim), set by the game where it has one;
    // false when it is not in the scene now.
    static inline std::function<bool(int coins, AdEnums::RewardDescType why)> openCoinsPopUp;
};

// Loads a sample scene by name, or reloads the current one.
void LoadSampleScene(const std::string& name);
void ReloadSampleScene();

// Runs the controller's page hook when the controller is there.
void RunSampleActions(AdEnums::PageType page, int level);
void SetSampleText(ui::Text* t, const std::string& s);
// Shows a pop-up and lets its moving part drop in from 1000 units higher.
void SlideIn(GameObject* page, GameObject* part);

}  // namespace tb

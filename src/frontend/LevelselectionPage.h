#pragma once
// Level selection: one card per level marked cleared, available or locked from the stored
// progress, and the start of the chosen level.
#include "level/GameState.h"
#include "level/Page.h"
#include "platform/Math.h"
#include "platform/ui/Sprite.h"

namespace tb {

namespace ui {
class Image;
class Text;
class Scrollbar;
}  // namespace ui

// A picture as the scene sets it: a sprite and its tint.
struct Picture {
    ui::Sprite sprite;
    Vector4 color{1, 1, 1, 1};
    Vector4 gradientBottom{1, 1, 1, 1};
    void ApplyTo(ui::Image* img) const;
};

class LevelselectionPage : public Page {
  public:
    static inline int& CurrentLevel = GameState::Get().CurrentLevel;  // numbered from 1
    static inline LevelselectionPage* instance = nullptr;
    static constexpr const char* kLevelScene = "THEME_CITY";

    Picture lockimg, unlockimg;                       // the padlock, closed and open
    Picture levelClear, levelAvailable, lockedlevel;  // card backgrounds
    Transform* LevelsParent = nullptr;                // its children are the cards, level 1 first
    ui::Scrollbar* HoriZontalBar = nullptr;
    int totallevels = 0;
    int unlokedlevelcount = 0;
    GameObject* LevelnumberObj = nullptr;
    ui::Image* locklevelImg = nullptr;
    ui::Image* levelImg = nullptr;

    void Open() override;
    void AssignLocks();
    void SelectLevel(int Index);
    void ShowMenu();
    void ShowUpgradePage() {}

  protected:
    void OnDestroy() override;
};

}  // namespace tb

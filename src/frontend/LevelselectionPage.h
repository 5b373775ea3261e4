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
class ScrollList;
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
    // The strip the cards scroll in (optional): the newest playable card is brought fully into
    // view in it whenever the locks are assigned.
    ui::ScrollList* LevelsList = nullptr;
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

    // A strip's scroll value (0 shows its left end, 1 its right end) moved as little as it takes
    // to show card `card` (0-based) whole: the strip is `viewport` wide and scrolls `range`; the
    // cards are `itemWidth` wide, `spacing` apart, after a `padding`.
    static float ValueShowingCard(float value, int card, float viewport, float range, float itemWidth,
                                  float spacing, float padding);

  protected:
    void OnDestroy() override;
};

}  // namespace tb

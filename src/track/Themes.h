#pragma once
#include <functional>
#include <vector>

#include "platform/Behaviour.h"

namespace tb {

class GameObject;
class Trackpiece;

// One visual theme of the level's road: its pool of road pieces and its two finish objects, one
// for the first three levels and one for the rest.
class Themes : public Behaviour {
  public:
    static inline Themes* _instance = nullptr;
    std::vector<Trackpiece*> allChildPieces;
    GameObject* LevelComplete_1 = nullptr;
    GameObject* LevelComplete_2 = nullptr;

    // Run once, when the theme is first switched on (before its pieces wake): finishes what was
    // left to build until the theme is shown (the scenery of a theme the scene may never show).
    std::function<void()> whenFirstShown;

    // The finish object a level (1..15) rides towards.
    GameObject* FinishFor(int level) const;

    void Awake() override;
    void Start() override;

  protected:
    void OnDestroy() override;
};

}  // namespace tb

#pragma once
// The sample crash pop-up before the level-failed one, with its watch-to-continue offer.
#include "platform/Behaviour.h"

namespace tb {

class GameObject;
class LevelFailSample;
namespace ui {
class Text;
}  // namespace ui

class PreLFPage : public Behaviour {
  public:
    GameObject* PopUp = nullptr;
    ui::Text* Desc = nullptr;
    LevelFailSample* LevelFail = nullptr;

    void Open();
    void Hide();
    void Close();
};

}  // namespace tb

#pragma once
// The sample play screen: its result buttons wake 3 seconds after the start.
#include "platform/Behaviour.h"

namespace tb {

class LevelCompleteSample;
class PreLFPage;
namespace ui {
class Button;
class Text;
}  // namespace ui

class InGameSample : public Behaviour {
  public:
    static inline int CurrentLvl = 1;
    ui::Text* LevelTxt = nullptr;
    ui::Button* LevelCompleteBtn = nullptr;
    ui::Button* LevelFailBtn = nullptr;
    LevelCompleteSample* LevelComplete = nullptr;
    PreLFPage* PreLevelFail = nullptr;

    void Awake() override;
    void Start() override;
    void EnableButtons();
    void LevelCompleteClick();
    void LevelFailClick();

  protected:
    void DeclareOperations(OperationTable& table) override;
};

}  // namespace tb

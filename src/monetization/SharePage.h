#pragma once
// The invitation to share the game: a pop-up that drops in from above; its share button opens
// the share sheet with the game's store link.
#include "platform/Behaviour.h"

namespace tb {

class GameObject;
namespace ui {
class Text;
}

class SharePage : public Behaviour {
  public:
    static inline SharePage* instance = nullptr;
    GameObject* PopUp = nullptr;
    GameObject* CloseBtn = nullptr;
    ui::Text* Desc = nullptr;

    void Open();
    void Close();
    void ShareClick();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tb

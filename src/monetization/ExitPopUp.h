#pragma once
// The exit pop-up on the back key: "quit the game?", with the publisher's exit advertisement
// when its picture has arrived and advertisements are on. Opening it pauses play; closing it
// lets go of that pause, so play stays paused while anything else (the pause page, an
// advertisement) still holds it.
//
// The back key belongs to whatever is on top: a page that goes back with it takes the press
// first, and the pop-up opens only on a press nothing else used. While the pop-up is open it
// takes every back press (and the keys that would act on the screen beneath).
#include <functional>

#include "platform/Behaviour.h"

namespace tb {

class GameObject;
namespace ui {
class RawImage;
}

class ExitPopUp : public Behaviour {
  public:
    static inline ExitPopUp* instance = nullptr;
    GameObject* PopUp_Ad_Landscape = nullptr;
    GameObject* PopUp_Ad_Portrait = nullptr;
    GameObject* PopUp_NoAd = nullptr;
    bool isNativeExitOpened = false;
    ui::RawImage* ExitAdImg_L = nullptr;
    ui::RawImage* ExitAdImg_P = nullptr;
    bool IsTimeScalezeroAlready = false;

    // Keys and controllers: the arrows move the focus between "no" (where it starts) and "yes",
    // Enter presses the focused one; the layouts show the focus through this.
    bool yesFocused = false;
    std::function<void(bool yesFocused)> ShowFocus;

    // One press of the back key.
    void ToggleExit();
    void NoClick();
    void YesClick();
    void SetExitAdTexture();
    void ExitAdClick();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void HideAll();
    void CloseExit();
    void OpenExit();
    // The advertisement layout is used when the picture is there and advertisements are on.
    bool ShowsAd() const;
};

}  // namespace tb

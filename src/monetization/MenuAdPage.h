#pragma once
// The full-screen menu advertisement: the promotion document's picture of another of the
// publisher's games. The controller opens it on the first menu opening after the picture arrived;
// it shows a moment later, fades in, and its close button grows in after a few seconds. A tap on
// the picture opens the advertised game's store page. Closing hands back to the controller's
// menu hook, which offers the daily gift or the offline earnings next.
#include <memory>

#include "platform/Behaviour.h"

namespace tb {

class GameObject;
class Texture;
namespace ui {
class RawImage;
}

class MenuAdPage : public Behaviour {
  public:
    static inline MenuAdPage* instance = nullptr;
    ui::RawImage* MenuAdImg = nullptr;
    GameObject* CloseBtn = nullptr;

    void Open();
    void showMenuAd();
    void Close();
    void ForceClose();
    void MenuAdClick();
    void SetMenuAdTexture() {}
    // The picture the reader hands over when its download finishes.
    void ShowPicture(const std::shared_ptr<Texture>& picture);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  protected:
    void DeclareOperations(OperationTable& table) override;

  private:
    static int ActiveScene();
    int openedIn_ = -1;  // the scene whose menu opened the page
};

}  // namespace tb

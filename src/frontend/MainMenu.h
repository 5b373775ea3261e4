#pragma once
// The classic main menu: play (to the bike chooser), store, more games, share, and the way back
// to the game's main menu. The first start gives a nitro gift once; the back key quits.
#include <array>

#include "frontend/ClassicScreen.h"
#include "level/ButtonPictures.h"

namespace tb {

class MeshRenderer;

class MainMenu : public ClassicScreen {
  public:
    // The game's own front end, which the exit button goes back to.
    static constexpr const char* kFrontEndScene = "Menu";
    static constexpr float kNitrousGift = 10.f;
    // How far the pointer may move while held before the press counts as a drag.
    static constexpr float kDragPixels = 12.f;

    std::array<MeshRenderer*, 4> menuButtonRenders{};  // play, more, share, store
    PicturePair playTexture, moreTexture, shareTexture, storeTexture;
    GameObject* storeObject = nullptr;
    GameObject* BIKESelection = nullptr;
    GameObject* menuObj = nullptr;  // this menu's own panel
    bool isDrag = false;

    void MouseDown(const Vector3& p) override;
    void MouseUp(const Vector3& p) override;

    void Start() override;

  protected:
    void ScreenUpdate() override;

  private:
    void NormalPictures();
    Vector2 pressedAt_{0, 0};
};

}  // namespace tb

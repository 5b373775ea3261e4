#pragma once
// The classic store: nitro refills (200 coins each, up to 100) and four magnet levels (1000
// coins each; each adds a second to every magnet pick-up), paid from the classic wallet.
#include <array>
#include <string>

#include "frontend/ClassicScreen.h"
#include "level/ButtonPictures.h"

namespace tb {

class MeshRenderer;
class TextMesh;

class PurchaseItems : public ClassicScreen {
  public:
    static constexpr int kMaxNitrous = 100;
    static constexpr int kMaxMagnet = 4;

    Camera*& Cam = uiCamera;
    std::string hitObjName;
    int NitrousCost = 200;
    int MagnetCost = 1000;
    GameObject* mainmenu = nullptr;
    GameObject* Storemenu = nullptr;  // this store's own panel
    TextMesh* NitrousCountTxt = nullptr;
    std::array<GameObject*, 4> MagnetPower{};  // MagnetPower1 ... MagnetPower4
    MeshRenderer* BuyNitrousRender = nullptr;
    MeshRenderer* BuyMagnetRender = nullptr;
    MeshRenderer* BackRender = nullptr;
    PicturePair BuyNitrousTexture, BuyMagnetTexture, BackTexture;

    // One refill or one magnet level, when the wallet and the cap allow; true when bought.
    bool BuyNitrous();
    bool BuyMagnet();

    void MouseDown(const Vector3& p) override;
    void MouseUp(const Vector3& p) override;

    void Start() override;
    void OnEnable() override;

  protected:
    void ScreenUpdate() override;

  private:
    void ShowCounts();
};

}  // namespace tb

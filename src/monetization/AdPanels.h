#pragma once
// Three small panels of the first scene: the advertisement-break notice, the native
// advertisement card (filled from the house network's native advertisement) and the full-screen
// switch of the first launch.
#include "platform/Behaviour.h"
#include "platform/services/AdNetwork.h"

namespace tb {

namespace ui {
class RawImage;
class Text;
}  // namespace ui

class AdBreakPopHandler : public Behaviour {
  public:
    static inline AdBreakPopHandler* Instance = nullptr;
    bool IsOpened = false;
    void Open();
    void Close();
    void Awake() override;
    void OnDestroy() override;
};

class NativeAdHandler : public Behaviour {
  public:
    static inline NativeAdHandler* Instance = nullptr;
    ui::RawImage* NativeAdImg = nullptr;
    ui::Text* HeadingTxt = nullptr;
    ui::Text* DescriptionTxt = nullptr;
    // The native advertisement shown on the card (null until one has loaded).
    ads::CreativePtr ad;

    // Shows the card, filled with a native advertisement of the network when one loads.
    void Open();
    void Close();
    // The card's button: opens the advertised link.
    void Click();
    void Awake() override;
    void OnDestroy() override;

  private:
    void Fill(const ads::CreativePtr& a);
};

class FullScreenController : public Behaviour {
  public:
    // Only a person's own run switches: a scripted one (autoplay, replayed input, a picture, a
    // window size asked for) keeps the window it was given.
    static inline bool allowed = true;

    void Start() override;

  protected:
    void DeclareOperations(OperationTable& t) override;

  private:
    void EnterFullScreen();
};

}  // namespace tb

#pragma once
// How the house network's advertisements look on screen: a full-screen interstitial (or
// app-open picture) with a close button after a short delay, a rewarded video card that plays
// its frames for its length under a countdown and a progress ring, and the banner strip and
// medium rectangle at their places. Game time stands still while a full-screen advertisement is
// up. A click on an advertisement opens its link (http(s) only).
#include <functional>
#include <memory>

#include "platform/Behaviour.h"
#include "platform/services/AdNetwork.h"

namespace tb {

class GameObject;
namespace ui {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace ui

class AdScreens : public Behaviour, public ads::AdPresenter {
  public:
    static inline AdScreens* instance = nullptr;

    // Who watches: a person presses the buttons; the built-in viewer of scripted runs either
    // closes interstitials as soon as it may and watches videos to their end, or closes every
    // advertisement at once (a video then pays nothing).
    enum class Viewer { Person, Watch, Close };
    static inline Viewer viewer = Viewer::Person;

    // The house network's standard banner (a full banner, clear of the HUD's thumb buttons) and
    // medium rectangle, in canvas units.
    static constexpr Vector2 kBannerSize{468, 60};
    static constexpr Vector2 kMrecSize{300, 250};

    void Present(const ads::CreativePtr& ad, const ads::Placement& where, ads::ShowEvents events) override;
    void Remove(ads::Format format) override;

    // The full-screen advertisement on screen (null when none).
    const ads::Creative* showing() const { return current_.ad.get(); }
    bool closeOffered() const;
    // The close button, as a press would (nothing before it is offered on an interstitial; a
    // video closed before its end pays nothing).
    void PressClose();
    void PressAdvertisement();
    bool bannerUp() const;
    bool mrecUp() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    struct Current {
        ads::CreativePtr ad;
        ads::ShowEvents events;
        double startedAt = 0;
        bool earned = false;
    };
    struct View {
        GameObject* root = nullptr;
        ui::RawImage* picture = nullptr;
        ads::CreativePtr ad;
        ads::ShowEvents events;
    };
    void Build();
    void Close();
    double Elapsed() const;
    void ShowFrame(int index);
    View& ViewOf(ads::Format f) { return f == ads::Format::Mrec ? mrec_ : banner_; }

    Current current_;
    GameObject* full_ = nullptr;
    ui::RawImage* picture_ = nullptr;
    ui::Text* countdown_ = nullptr;
    ui::Text* caption_ = nullptr;
    ui::Image* ring_ = nullptr;
    GameObject* ringRoot_ = nullptr;
    ui::Button* close_ = nullptr;
    ui::Button* action_ = nullptr;
    ui::Text* actionText_ = nullptr;
    View banner_, mrec_;
};

}  // namespace tb

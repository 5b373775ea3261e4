#pragma once
// The advertisement network as the game sees it. A network loads one advertisement of a format
// for a unit identifier and reports the outcome once; it shows a loaded full-screen
// advertisement and reports what happens to it through the events handed to Show. The desktop
// build has the house network (HouseAdNetwork.h); an Android build puts a real SDK behind this
// same interface. What any network must provide:
//
//  - Initialize: set the SDK up, then call `done` once (also when it could not start: later loads
//    then fail with an error text).
//  - Load: fetch one advertisement of the format; call `done` exactly once, with the
//    advertisement or with a non-empty error text. A network may call back on any thread: the
//    caller moves the answer to the main thread itself.
//  - Show: put a loaded full-screen advertisement on screen (interstitial, rewarded video,
//    rewarded interstitial, app-open) or a banner, medium rectangle or native card at its place.
//    Events: opening once when it is up; impression once; clicked for each click (the network
//    opens the advertised link itself, http(s) only); earnedReward at most once, only for a
//    rewarded format played to its end; closed once when it has gone (also after a reward);
//    failedToShow instead of all of these when it cannot be shown. A shown full-screen
//    advertisement is used up: show the next one after a new Load.
//  - Hide: take a banner, medium rectangle or native card off the screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace tb {
class Texture;
}

namespace tb::ads {

enum class Format { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner, Mrec, Native };
inline constexpr int kFormatCount = 7;
// "interstitial", "rewarded", "rewarded_interstitial", "app_open", "banner", "mrec", "native"
const char* FormatName(Format f);
bool IsFullScreen(Format f);

struct Reward {
    std::string type;
    double amount = 0;
};

// One loaded advertisement: what it shows and where a click goes.
struct Creative {
    Format format = Format::Interstitial;
    std::string id;
    std::string unitId;
    std::string title, body, action;  // texts of native cards and video cards
    std::string link;                 // http(s) address opened on a click ("" for none)
    // The picture, or the frames of a video, in order.
    std::vector<std::shared_ptr<Texture>> frames;
    float frameSeconds = 0.25f;  // how long each video frame stays
    float seconds = 0;           // rewarded formats: how long it plays before the reward
    float closeAfter = 0;        // interstitials: seconds before it may be closed
    Reward reward;
};
using CreativePtr = std::shared_ptr<const Creative>;

struct ShowEvents {
    std::function<void()> opening;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void(const Reward&)> earnedReward;
    std::function<void()> closed;
    std::function<void(const std::string& error)> failedToShow;
    std::function<void(const std::string& currency, double value)> paid;
};

// Where a banner, medium rectangle or native card sits: a canvas point (1280×720 reference)
// and the anchor it is measured from.
struct Placement {
    Vector2 anchor{0.5f, 0};  // 0..1 of the screen: (0.5, 0) bottom centre
    Vector2 offset{0, 0};
    Vector2 size{0, 0};  // 0: the format's standard size
};

// The house network's screens are drawn by the game: a presenter puts a creative on screen and
// reports through the events. A real SDK draws its own and needs none.
class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    virtual void Present(const CreativePtr& ad, const Placement& where, ShowEvents events) = 0;
    virtual void Remove(Format format) = 0;
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    using LoadDone = std::function<void(CreativePtr ad, const std::string& error)>;

    virtual std::string name() const = 0;
    virtual void Initialize(std::function<void()> done) = 0;
    virtual bool initialized() const = 0;
    virtual void Load(Format format, const std::string& unitId, LoadDone done) = 0;
    virtual void Show(const CreativePtr& ad, const Placement& where, ShowEvents events) = 0;
    virtual void Hide(Format format) = 0;
    // Networks whose screens the game draws take the game's presenter; an SDK ignores it.
    virtual void SetPresenter(AdPresenter* p) {}

    // The network installed last (null while there is none).
    static AdNetwork* Current() { return current_; }
    static void Install(AdNetwork* n) { current_ = n; }
    static void Uninstall(AdNetwork* n) {
        if (current_ == n) current_ = nullptr;
    }

  private:
    static inline AdNetwork* current_ = nullptr;
};

}  // namespace tb::ads

/*
 * Puts advertisements on the canvas and reports back through the events handed over with each one.
 * Awake builds the nodes once, hidden, and has to run before Present fills them. A full-screen
 * advertisement takes the single current_ slot and holds the pause; Update then moves its frames,
 * ring and countdown by the unscaled clock until Close empties the slot. The banner and the medium
 * rectangle each have a View of their own and stay up until Remove.
 */
#include "monetization/AdScreens.h"

#include <algorithm>
#include <cmath>

#include "content/Theme.h"
#include "frontend/PageKit.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/Texture.h"
#include "platform/services/AppServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tb {

using namespace ui::theme;
using ads::Format;

namespace {
constexpr Vector2 kPictureBox{1180, 600};

// The picture's size inside a box, keeping its shape.
Vector2 Fit(const std::shared_ptr<Texture>& t, Vector2 box) {
    // With no texture or an empty one the whole box is used, which also avoids dividing by zero
    // below.
    if (!t || t->width() <= 0 || t->height() <= 0) return box;
    // The smaller ratio keeps both sides inside: 1920 x 1080 in a 1180 x 600 box gives 0.61 and
    // 0.56, so the picture becomes about 1067 x 600.
    const float s = std::min(box.x / static_cast<float>(t->width()), box.y / static_cast<float>(t->height()));
    return {static_cast<float>(t->width()) * s, static_cast<float>(t->height()) * s};
}

ui::RawImage* Picture(Transform* parent, const std::string& name, const ui::Place& at) {
    auto* img = Node(parent, name, at)->AddComponent<ui::RawImage>();
    img->cornerRadius = 14;
    return img;
}

// The small "AD" badge every advertisement carries.
void Badge(Transform* parent, const ui::Place& at) {
    ui::Image* pill = Panel(parent, "AdBadge", at, {0.98f, 0.82f, 0.2f, 1}, 10);
    pill->raycastTarget = false;
    // The letters follow the pill's height: 34 gives size 21, and 22 gives size 13.
    Label(pill->transform(), "Text", "AD", {at.size, {0, 0}}, static_cast<int>(at.size.y * 0.62f), true,
          kInk);
}
}  // namespace

void AdScreens::Awake() {
    instance = this;
    Build();
}

void AdScreens::OnDestroy() {
    if (instance == this) instance = nullptr;
    // If the screen is destroyed with an advertisement up, Close never runs, and game time would
    // stay held without this.
    Time::ReleasePause(this);
}

void AdScreens::Build() {
    Transform* c = transform();
    full_ = Node(c, "FullScreenAd", {{1280, 720}, {0, 0}});
    full_->GetComponent<ui::RectTransform>()->Stretch();
    // The shade takes every touch, so nothing under the advertisement can be pressed.
    full_->AddComponent<ui::Image>()->color = {0.02f, 0.02f, 0.05f, 0.96f};
    Transform* f = full_->transform();
    picture_ = Picture(f, "Picture", {kPictureBox, {0, 0}});
    auto* hit = picture_->gameObject()->AddComponent<ui::Button>();
    hit->pressedScale = 1;
    hit->AddListener([this] { PressAdvertisement(); });
    Badge(f, {{64, 34}, {62, -40}, {0, 1}});
    caption_ = Label(f, "Caption", "", {{760, 44}, {0, -40}, {0.5f, 1}}, 30, true);
    countdown_ = Label(f, "Countdown", "", {{520, 40}, {0, 36}, {0.5f, 0}}, 28, true, kGold);
    ringRoot_ = Node(f, "Ring", {{76, 76}, {-60, -60}, {1, 1}});
    ring_ = FillRing(ringRoot_->transform(), "Fill", {{76, 76}, {0, 0}}, kGold);
    ring_->transform()->parent()->gameObject()->GetComponent<ui::RectTransform>()->Stretch();
    // Shares the ring's corner. Update shows one or the other for an interstitial, and Present
    // moves the ring away for a video.
    close_ = RoundButton(f, "Close", "X", {{76, 76}, {-60, -60}, {1, 1}});
    pagekit::OnClick(close_, [this] { PressClose(); });
    action_ = MakeButton(f, "Action", "PLAY NOW", {{260, 76}, {-170, 60}, {1, 0}}, ButtonStyle::Success, 28);
    actionText_ = action_->gameObject()->GetComponentInChildren<ui::Text>();
    pagekit::OnClick(action_, [this] { PressAdvertisement(); });
    full_->SetActive(false);

    for (View* v : {&banner_, &mrec_}) {
        const bool isBanner = v == &banner_;
        v->root = Node(c, isBanner ? "BannerAd" : "MrecAd", {isBanner ? kBannerSize : kMrecSize, {0, 0}});
        v->picture = Picture(v->root->transform(), "Picture", {isBanner ? kBannerSize : kMrecSize, {0, 0}});
        v->picture->cornerRadius = 6;
        auto* b = v->picture->gameObject()->AddComponent<ui::Button>();
        b->pressedScale = 1;
        // Reads the view's advertisement and events at press time, so one listener serves every
        // later Present.
        b->AddListener([v] {
            if (v->events.clicked) v->events.clicked();
            if (v->ad && !v->ad->link.empty()) AppServices::OpenURL(v->ad->link);
        });
        Badge(v->root->transform(), {{40, 22}, {24, -14}, {0, 1}});
        v->root->SetActive(false);
    }
}

// Present holds game time, so the age of the advertisement has to come from the unscaled clock.
double AdScreens::Elapsed() const {
    return Time::unscaledTimeAsDouble() - current_.startedAt;
}

bool AdScreens::closeOffered() const {
    if (!current_.ad) return false;
    const Format f = current_.ad->format;
    if (f == Format::Rewarded || f == Format::RewardedInterstitial)
        return true;  // closing early pays nothing
    // With closeAfter at 5, the answer is no at 4.9 seconds and yes from 5.0 on.
    return Elapsed() >= current_.ad->closeAfter;
}

bool AdScreens::bannerUp() const {
    // The root is null until Build has run, which counts as not shown.
    return banner_.root && banner_.root->activeSelf();
}

bool AdScreens::mrecUp() const {
    return mrec_.root && mrec_.root->activeSelf();
}

void AdScreens::Present(const ads::CreativePtr& ad, const ads::Placement& where, ads::ShowEvents events) {
    if (!ad) return;
    if (!ads::IsFullScreen(ad->format)) {
        View& v = ViewOf(ad->format);
        // A second Present for the same view replaces its advertisement and events without calling
        // the old ones.
        v.ad = ad;
        v.events = std::move(events);
        // Only the width decides: zero or less means the standard size of the format.
        const Vector2 size =
            where.size.x > 0 ? where.size : (ad->format == Format::Mrec ? kMrecSize : kBannerSize);
        auto* rt = v.root->GetComponent<ui::RectTransform>();
        // Using the anchor as the pivot too keeps the strip inside its edge: anchored at the
        // bottom, its lower edge sits there and the offset counts from that point.
        rt->Anchor(where.anchor).Size(size).Pivot(where.anchor);
        rt->setAnchoredPosition(where.offset);
        v.picture->GetComponent<ui::RectTransform>()->Size(size);
        v.picture->texture = ad->frames.empty() ? nullptr : ad->frames.front();
        v.root->SetActive(true);
        if (v.events.impression) v.events.impression();
        return;
    }
    // One full-screen advertisement at a time: the newcomer is told it failed, and the one on
    // screen goes on undisturbed.
    if (current_.ad) {
        if (events.failedToShow) events.failedToShow("another advertisement is on screen");
        return;
    }
    // Filled before ShowFrame, which reads the advertisement from this slot.
    current_ = {ad, std::move(events), Time::unscaledTimeAsDouble(), false};
    Time::HoldPause(this);
    const bool video = ad->format == Format::Rewarded || ad->format == Format::RewardedInterstitial;
    ShowFrame(0);
    caption_->text = ad->title;
    countdown_->text = "";
    // The ring fills toward the close button of an interstitial, and beside the countdown of a
    // video (whose close button is there from the start).
    auto* ringRect = ringRoot_->GetComponent<ui::RectTransform>();
    ringRect->Anchor(video ? Vector2{0.5f, 0} : Vector2{1, 1});
    ringRect->setAnchoredPosition(video ? Vector2{-135, 36} : Vector2{-60, -60});
    ringRect->Size(video ? Vector2{44, 44} : Vector2{76, 76});
    ringRoot_->SetActive(true);
    ring_->fillAmount = 0;
    close_->gameObject()->SetActive(video);
    action_->gameObject()->SetActive(!ad->link.empty());
    if (actionText_) actionText_->text = ad->action.empty() ? "PLAY NOW" : ad->action;
    full_->SetActive(true);
    log::Info("---- advertisement on screen: {} '{}'", ads::FormatName(ad->format), ad->id);
    // The events come last, when the whole screen is set up, with opening ahead of impression.
    if (current_.events.opening) current_.events.opening();
    if (current_.events.impression) current_.events.impression();
}

void AdScreens::ShowFrame(int index) {
    const ads::Creative& ad = *current_.ad;
    if (ad.frames.empty()) return;
    // The index wraps round, so a video longer than its frames repeats them: with 4 frames, index
    // 5 shows frame 1.
    const auto& t = ad.frames[static_cast<size_t>(index) % ad.frames.size()];
    if (picture_->texture == t) return;
    picture_->texture = t;
    picture_->GetComponent<ui::RectTransform>()->Size(Fit(t, kPictureBox));
}

void AdScreens::Update() {
    if (!current_.ad) return;
    // Over everything, the advertisement owns the keys: the pages and the ride under it hear
    // none (no pause or exit prompt opens behind it), and the back key is its close button.
    const bool back = Input::UseKeyDown(KeyCode::Escape);
    for (const KeyCode k : {KeyCode::Return, KeyCode::P, KeyCode::Space}) Input::UseKeyDown(k);
    if (back) {
        PressClose();
        // The press may have closed the advertisement, and everything below needs one in the slot.
        if (!current_.ad) return;
    }
    const ads::Creative& ad = *current_.ad;
    const double t = Elapsed();
    const bool video = ad.format == Format::Rewarded || ad.format == Format::RewardedInterstitial;
    if (video) {
        // With half a second per frame, 1.3 seconds in gives 2.6, which is cut to frame 2.
        ShowFrame(static_cast<int>(t / ad.frameSeconds));
        const double left = std::max(0.0, ad.seconds - t);
        ring_->fillAmount = ad.seconds > 0 ? static_cast<float>(std::min(1.0, t / ad.seconds)) : 1.f;
        // The flag is set before the event goes out, so the reward is reported once although the
        // time test stays true on later frames.
        if (!current_.earned && t >= ad.seconds) {
            current_.earned = true;
            countdown_->text = "Reward earned!";
            if (current_.events.earnedReward) current_.events.earnedReward(ad.reward);
        } else if (!current_.earned) {
            // Rounded up, so 17.6 seconds left reads as 18 and the text does not show 0 before the
            // reward.
            countdown_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
        }
    } else {
        // With closeAfter at 5 and 1.5 seconds gone, the ring is 0.3 full and the text says 4.
        const double left = ad.closeAfter - t;
        ring_->fillAmount =
            ad.closeAfter > 0 ? static_cast<float>(std::clamp(t / ad.closeAfter, 0.0, 1.0)) : 1.f;
        const bool offered = left <= 0;
        close_->gameObject()->SetActive(offered);
        ringRoot_->SetActive(!offered);
        countdown_->text =
            offered ? "" : "You can close this in " + std::to_string(static_cast<int>(std::ceil(left)));
    }
    switch (viewer) {
        case Viewer::Person:
            break;
        case Viewer::Watch:
            // A video offers its close button from the start, so this viewer waits for the reward
            // instead; other formats close as soon as they may.
            if (video ? current_.earned : closeOffered()) PressClose();
            break;
        case Viewer::Close:
            if (closeOffered()) PressClose();
            break;
    }
}

void AdScreens::PressClose() {
    // Buttons, the back key and the scripted viewers all come through here, so none can close an
    // interstitial early.
    if (!closeOffered()) return;
    Close();
}

void AdScreens::Close() {
    // The slot is emptied before the closed event, so a listener can present the next
    // advertisement at once without being refused. The local copy keeps the old one alive for the
    // log and the event.
    Current done = std::move(current_);
    current_ = {};
    full_->SetActive(false);
    // Otherwise a following advertisement without frames would show this picture, since ShowFrame
    // leaves the texture alone then.
    picture_->texture = nullptr;
    // Released before the event, so a hold taken by a new Present inside the listener is not
    // undone here.
    Time::ReleasePause(this);
    log::Info("---- advertisement closed: {} '{}' after {:.1f} s", ads::FormatName(done.ad->format),
              done.ad->id, Time::unscaledTimeAsDouble() - done.startedAt);
    if (done.events.closed) done.events.closed();
}

// Serves both the picture and the action button. The advertisement stays up and its clock runs on.
void AdScreens::PressAdvertisement() {
    if (!current_.ad) return;
    if (current_.events.clicked) current_.events.clicked();
    if (!current_.ad->link.empty()) AppServices::OpenURL(current_.ad->link);
}

void AdScreens::Remove(Format format) {
    // Full-screen formats leave through Close, which also releases the pause and sends the closed
    // event.
    if (ads::IsFullScreen(format)) return;
    View& v = ViewOf(format);
    v.root->SetActive(false);
    v.ad = nullptr;
    // Drops the callbacks and whatever they hold, without calling closed.
    v.events = {};
}

}  // namespace tb

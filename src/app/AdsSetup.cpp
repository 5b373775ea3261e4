/*
 * Builds the objects that advertising needs and wires them together by pointer. The long-lived
 * components go on the root object it is given, while what the player sees hangs on separate
 * surviving canvases whose order numbers decide what covers what. The advertisement screens come
 * first, because the current network is handed them as its presenter; the controller, wrapper,
 * remote switches and consent gate follow. Button presses travel back through small lambdas that
 * hold a raw pointer to the component they call, so that component has to live as long as its
 * buttons.
 */
#include "app/AdsSetup.h"

#include "content/Theme.h"
#include "frontend/PageKit.h"
#include "level/Page.h"
#include "monetization/AD_Wrapper.h"
#include "monetization/AdNetworkController_Single.h"
#include "monetization/AdPanels.h"
#include "monetization/AdScreens.h"
#include "monetization/FakeLoading.h"
#include "monetization/GDPRAndATT.h"
#include "monetization/RemoteConfigHandler.h"
#include "platform/GameObject.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tb {

using namespace ui::theme;

namespace {

// Over the loading screen and the pages; the consent form under the toast; advertisements over
// everything.
constexpr int kFakeLoadingOrder = 40;
constexpr int kConsentOrder = 95;
// One above the consent form, so the break notice and the native card cover it if they are up
// together.
constexpr int kAdPanelsOrder = 96;
constexpr int kAdScreensOrder = 120;

// Builds the form hidden and returns it for the caller to store in the gate. Both buttons keep the
// raw `gate` pointer, so the gate must exist before the form and outlast it.
GameObject* BuildConsentForm(GDPRAndATT* gate) {
    GameObject* canvas = MakeSurvivingCanvas("ConsentCanvas", kConsentOrder);
    GameObject* form = Node(canvas->transform(), "ConsentForm", {{1280, 720}, {0, 0}});
    form->GetComponent<ui::RectTransform>()->Stretch();
    FullScreen(form->transform(), "Shade", {0, 0, 0, 0.7f});
    Transform* panel = Panel(form->transform(), "Panel", {{860, 520}, {0, 0}})->transform();
    Title(panel, "Title", "YOUR PRIVACY", {{780, 90}, {0, 190}}, 56);
    ui::Text* body = Label(panel, "Reason",
                           "Throttle Brawl is free because it shows advertisements between rides and "
                           "videos you choose to watch for rewards. May we use your answer to show them?\n"
                           "Our house advertisements use no personal data, whatever you choose; you can "
                           "watch reward videos either way.",
                           {{780, 230}, {0, 30}}, 26, false, kMuted);
    // Best fit may go below the 26 asked for, down to 18, so that the long text stays inside its
    // 780 x 230 box.
    body->bestFit = true;
    body->minSize = 18;
    pagekit::OnClick(
        MakeButton(panel, "Decline", "DECLINE", {{300, 96}, {-180, -180}}, ButtonStyle::Secondary),
        [gate] { gate->Decline(); });
    pagekit::OnClick(MakeButton(panel, "Accept", "ACCEPT", {{300, 96}, {180, -180}}, ButtonStyle::Success),
                     [gate] { gate->Accept(); });
    form->SetActive(false);
    return form;
}

// Returns the component, not the canvas: the caller passes it to the wrapper, and the panel it
// sits on is still switched off at that point.
FakeLoading* BuildFakeLoading() {
    GameObject* canvas = MakeSurvivingCanvas("FakeLoadingCanvas", kFakeLoadingOrder);
    GameObject* panel = Node(canvas->transform(), "FakeLoading", {{1280, 720}, {0, 0}});
    panel->GetComponent<ui::RectTransform>()->Stretch();
    panel->SetActive(false);  // built hidden: showing it starts the bar
    ui::Image* bg = FullScreen(panel->transform(), "Shade", {0.12f, 0.14f, 0.32f, 1});
    bg->gradientBottom = {0.3f, 0.3f, 0.4f, 1};
    Title(panel->transform(), "Title", "GET READY", {{560, 110}, {-300, 90}}, 76);
    Label(panel->transform(), "Line", "Warming up the engine...", {{560, 44}, {-300, 10}}, 28, true, kMuted);
    // Added while the panel is off, so the bar, target and time set below are in place before the
    // first showing starts the fill.
    auto* fake = panel->AddComponent<FakeLoading>();
    // Centred at -300 and 520 wide, the bar spans x from -560 to -40, which keeps the right half
    // free for the rectangle centred at 300.
    fake->fillSlider = FillBar(panel->transform(), "Bar", {{520, 30}, {-300, -70}}, kOrange);
    fake->fillSlider->fillAmount = 0;
    fake->targetFillValue = 1.f;
    fake->fillingTime = 2.f;
    // The medium rectangle at the right of the bar.
    fake->RectBannerPosition = {{0.5f, 0.5f}, {300, 0}, {0, 0}};
    return fake;
}

// Puts the break notice and the native card on one shared canvas, each with its own handler.
// Neither node is switched off here, unlike the consent form and the loading cover.
void BuildAdPanels() {
    GameObject* canvas = MakeSurvivingCanvas("AdPanelsCanvas", kAdPanelsOrder);
    // The advertisement-break notice.
    GameObject* brk = Node(canvas->transform(), "AdBreakPop", {{1280, 720}, {0, 0}});
    brk->GetComponent<ui::RectTransform>()->Stretch();
    FullScreen(brk->transform(), "Shade", {0, 0, 0, 0.55f});
    Transform* bp = Panel(brk->transform(), "Panel", {{620, 260}, {0, 0}})->transform();
    Title(bp, "Title", "AD BREAK", {{560, 90}, {0, 50}}, 56);
    Label(bp, "Line", "A short advertisement keeps the game free", {{560, 44}, {0, -40}}, 26, false, kMuted);
    auto* breakPop = brk->AddComponent<AdBreakPopHandler>();
    (void)breakPop;
    // The native advertisement card.
    GameObject* card = Node(canvas->transform(), "NativeAd", {{560, 200}, {0, 130}, {0.5f, 0}});
    Transform* c = Panel(card->transform(), "Card", {{560, 200}, {0, 0}})->transform();
    auto* img = Node(c, "Picture", {{160, 160}, {-180, 0}})->AddComponent<ui::RawImage>();
    img->cornerRadius = 12;
    ui::Text* heading = Label(c, "Heading", "", {{340, 50}, {90, 50}}, 30, true, kWhite, 3);
    ui::Text* desc = Label(c, "Description", "", {{340, 70}, {90, 0}}, 22, false, kMuted, 3);
    ui::Button* install = MakeButton(c, "Install", "PLAY", {{160, 56}, {10, -60}}, ButtonStyle::Success, 24);
    // Placed from the card's top right corner: on a 560 x 200 card that corner is (280, 100) from
    // the centre, so the button's centre lands at (260, 80).
    ui::Button* close = RoundButton(c, "Close", "X", {{44, 44}, {-20, -20}, {1, 1}});
    auto* native = card->AddComponent<NativeAdHandler>();
    // The handler reaches the picture and both texts only through these pointers, so a widget that
    // is rebuilt or replaced has to be assigned again.
    native->NativeAdImg = img;
    native->HeadingTxt = heading;
    native->DescriptionTxt = desc;
    // The buttons sit under the card that carries the handler, so the captured pointer and its
    // callers belong to the same object tree.
    pagekit::OnClick(install, [native] { native->Click(); });
    pagekit::OnClick(close, [native] { native->Close(); });
}

}  // namespace

// Nothing here guards against a second call, which would add every component to `root` again.
void BuildAdvertising(GameObject* root, const std::string& storage) {
    GameObject* screensCanvas = MakeSurvivingCanvas("AdScreens", kAdScreensOrder);
    auto* screens = screensCanvas->AddComponent<AdScreens>();
    // The network must already be current at this point. With none, the presenter is not set here,
    // yet everything below is still built.
    if (ads::AdNetwork* n = ads::AdNetwork::Current()) n->SetPresenter(screens);

    auto* net = root->AddComponent<AdNetworkController_Single>();
    // The house network's units; a device build names its SDK's here.
    net->appId_Android = "house";
    net->interstitialAd_ID_Android = "house-interstitial";
    net->_rewarded_interstitialAd_ID_Android = "house-rewarded-interstitial";
    net->_rewarded_VideoAd_ID_Android = "house-rewarded";
    net->bannerAd_ID_Android = "house-banner";
    net->mrecAd_ID_Android = "house-mrec";
    net->appOpenAd_ID_Android = "house-app-open";

    auto* wrapper = root->AddComponent<AD_Wrapper>();
    wrapper->showAppOpen = true;
    wrapper->isTestMode = false;
    // The cover lives on its own surviving canvas, not under `root`; the wrapper just holds a
    // pointer to it.
    wrapper->fakeLoading = BuildFakeLoading();

    auto* remote = root->AddComponent<RemoteConfigHandler>();
    remote->ConfigUrl = storage.empty() ? "" : storage + "remote-config.json";

    auto* gate = root->AddComponent<GDPRAndATT>();
    gate->use_AdsFlowControl = false;
    gate->firstLoadOption = GDPRAndATT::FirstLoadOption::GDPR;
    // Gate and form point at each other: the gate is added first so the buttons can capture it,
    // then it receives the finished form.
    gate->ConsentForm = BuildConsentForm(gate);

    BuildAdPanels();
    // A person's first launch goes full screen; scripted runs leave the window as it is.
    if (FullScreenController::allowed) root->AddComponent<FullScreenController>();
}

}  // namespace tb

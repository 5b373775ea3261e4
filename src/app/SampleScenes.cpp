/*
 * Builds the framework's reference scenes in code, placing buttons, labels and pop-ups at fixed
 * canvas coordinates. Each scene builder first calls Base, which makes sure an advertising adapter
 * exists and returns the canvas and its coin label; it then adds a page controller to the canvas
 * object, hands it the labels and pop-ups it works with, and wires the clicks to it. Pop-ups hang
 * under the same canvas and start inactive. The click lambdas hold raw pointers to the
 * controllers, so a button must not outlive the controller it calls.
 */
#include "app/SampleScenes.h"

#include <functional>
#include <string>

#include "app/AdsSetup.h"
#include "app/Publisher.h"
#include "content/Theme.h"
#include "frontend/PageKit.h"
#include "monetization/AD_Wrapper.h"
#include "monetization/RateBtnHandler.h"
#include "monetization/ShowAchHandler.h"
#include "monetization/ShowLBHandler.h"
#include "monetization/samples/AdsCheckPage.h"
#include "monetization/samples/InGameSample.h"
#include "monetization/samples/LevelCompleteSample.h"
#include "monetization/samples/LevelFailSample.h"
#include "monetization/samples/LevelSelectionSample.h"
#include "monetization/samples/MenuSample.h"
#include "monetization/samples/PreLFPage.h"
#include "monetization/samples/SampleCoins.h"
#include "monetization/samples/Session_N_PageNav_CountDisplay.h"
#include "monetization/samples/StoreSample.h"
#include "monetization/samples/UpgradeSample.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/CoinsAddedPopUp.h"

namespace tb {

using namespace ui::theme;
using pagekit::OnClick;

namespace {

// What Base hands back to a scene builder: the canvas transform, which is the parent for
// everything else, and the coin label. Both are plain pointers to objects living in the scene; the
// struct owns nothing.
struct SampleScene {
    Transform* root = nullptr;
    ui::Text* coins = nullptr;
};

// The 1280 x 720 size is only what the node is created with; Stretch then makes it follow its
// parent.
GameObject* Stretched(Transform* parent, const std::string& name) {
    GameObject* o = Node(parent, name, {{1280, 720}, {0, 0}});
    o->GetComponent<ui::RectTransform>()->Stretch();
    return o;
}

// The samples call the real advertisement adapter. Reached from the game it is already there (the
// first scene keeps it); a run that starts at a sample scene builds it once, on an object that
// survives the samples' scene loads, with the same network, switches and consent gate.
void EnsureAdvertising() {
    if (AD_Wrapper::instance) return;
    GameObject* root = GameObject::Create("SampleAdvertising");
    DontDestroyOnLoad(root);
    BuildAdvertising(root, PublisherStorage());
}

// A camera, a canvas with a plain backdrop, the sample's name, its coin label and its counter.
SampleScene Base(const std::string& title, Vector4 tint, bool sessionCount, AdEnums::PageType page) {
    // Comes before any page controller is added, so that controllers find an adapter already in
    // place.
    EnsureAdvertising();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->AddComponent<Camera>()->backgroundColor = {0.05f, 0.06f, 0.12f, 1};
    GameObject* canvas = MakeCanvas("SampleCanvas", 10);
    SampleScene s;
    s.root = canvas->transform();
    auto* bg = Stretched(s.root, "Backdrop")->AddComponent<ui::Image>();
    bg->color = tint;
    bg->gradientBottom = {0.35f, 0.35f, 0.45f, 1};
    // A place reads as size, offset and an optional anchor. Anchor {0.5, 1} is the middle of the
    // top edge, so the offset of -70 moves the title down from there; {1, 1} below is the top
    // right corner and {0, 0} the bottom left.
    Title(s.root, "Title", title, {{900, 90}, {0, -70}, {0.5f, 1}}, 56);
    Label(s.root, "Sample", "FRAMEWORK SAMPLE", {{500, 30}, {0, -130}, {0.5f, 1}}, 20, true, kMuted);
    s.coins = Label(s.root, "CoinsTxt", "", {{300, 40}, {-170, -50}, {1, 1}}, 28, true, kGold);
    ui::Text* count = Label(s.root, "CountTxt", "", {{500, 30}, {280, 30}, {0, 0}}, 20, false, kMuted, 3);
    // The counter's fields are filled in after AddComponent returns, so it cannot rely on them
    // while it is being added. The controllers in the scene builders are set up the same way.
    auto* counter = canvas->AddComponent<Session_N_PageNav_CountDisplay>();
    counter->CountTxt = count;
    counter->isSessionNavteCount = sessionCount;
    counter->pageType = page;
    return s;
}

// The label doubles as the object's name, so two buttons with the same label under one parent
// would share a name; NamedBtn avoids that. A null action leaves the click unbound, for a caller
// or a handler component to bind later.
ui::Button* Btn(Transform* parent, const std::string& label, const ui::Place& at, ButtonStyle style,
                std::function<void()> action, int font = 26) {
    ui::Button* b = MakeButton(parent, label, label, at, style, font);
    if (action) OnClick(b, std::move(action));
    return b;
}

// A button named apart from its label (several rows share the same labels).
ui::Button* NamedBtn(Transform* parent, const std::string& name, const std::string& label,
                     const ui::Place& at, ButtonStyle style, std::function<void()> action, int font) {
    ui::Button* b = MakeButton(parent, name, label, at, style, font);
    OnClick(b, std::move(action));
    return b;
}

// A pop-up over the scene: a shade and a panel that slides in; the page starts hidden.
template <typename P>
P* PopUp(Transform* root, const std::string& name, const std::string& title, Vector2 size) {
    // The page covers the whole parent and holds both shade and panel, so switching this one
    // object on or off shows or hides the pop-up as a unit. P must be a component with a PopUp
    // field that takes the panel's object.
    GameObject* page = Stretched(root, name);
    auto* shade = Stretched(page->transform(), "Shade")->AddComponent<ui::Image>();
    shade->color = {0, 0, 0, 0.6f};
    ui::Image* panel = Panel(page->transform(), "PopUp", {{size.x, size.y}, {0, 0}});
    // The title is placed from the panel's size: for a 640 x 400 panel it is 580 wide and sits at
    // y = 200 - 60 = 140, which keeps it near the top edge whatever the height.
    Title(panel->transform(), "Title", title, {{size.x - 60, 80}, {0, size.y / 2 - 60}}, 46);
    auto* p = page->AddComponent<P>();
    p->PopUp = panel->gameObject();
    page->SetActive(false);
    return p;
}

// Returns the store still hidden. The caller must keep the pointer in its page controller, as that
// is what the page's STORE button has to work with.
StoreSample* Store(Transform* root) {
    auto* store = PopUp<StoreSample>(root, "StoreSample", "STORE", {640, 400});
    Transform* panel = store->PopUp->transform();
    Label(panel, "Desc", "Coin packs would be sold here.", {{560, 60}, {0, 20}}, 26, false, kMuted);
    Btn(panel, "CLOSE", {{220, 80}, {0, -120}}, ButtonStyle::Dark, [store] { store->Close(); });
    return store;
}

void BuildMenuSample() {
    SampleScene s = Base("MENU SAMPLE", {0.16f, 0.2f, 0.42f, 1}, true, AdEnums::PageType::Menu);
    auto* menu = s.root->gameObject()->AddComponent<MenuSample>();
    menu->CoinsTxt = s.coins;
    Btn(
        s.root, "PLAY", {{300, 100}, {0, 120}}, ButtonStyle::Primary, [menu] { menu->PlayClick(); }, 44);
    // One row of the table below; the same label is used for the button's text, its object name
    // and the RATE check in the loop.
    struct Entry {
        const char* label;
        std::function<void()> action;
        ButtonStyle style;
    };
    const Entry entries[] = {
        {"WATCH VIDEO", [menu] { menu->WatchVideoClick(); }, ButtonStyle::Success},
        {"MORE GAMES", [menu] { menu->MoreGamesClick(); }, ButtonStyle::Secondary},
        {"SHARE", [menu] { menu->ShareClick(); }, ButtonStyle::Secondary},
        {"BANNER ON", [menu] { menu->BannerOnClick(); }, ButtonStyle::Dark},
        {"BANNER OFF", [menu] { menu->BannerOffClick(); }, ButtonStyle::Dark},
        {"REQUEST REWARDED", [menu] { menu->RequestRewardedClick(); }, ButtonStyle::Dark},
        {"ADS CHECK", [menu] { menu->AdsCheckClick(); }, ButtonStyle::Primary},
        {"RATE", [menu] { menu->NoEffectClick(); }, ButtonStyle::Dark},
    };
    // Four buttons to a row: the remainder picks the column and the integer division the row.
    // Entry 5 (REQUEST REWARDED) gets x = -450 + 300 = -150 and y = -20 - 100 = -120. A ninth
    // entry would start a third row at y = -220, on top of the two buttons placed at y = -230.
    for (size_t i = 0; i < std::size(entries); ++i) {
        const float x = -450.f + 300.f * static_cast<float>(i % 4);
        const float y = -20.f - 100.f * static_cast<float>(i / 4);
        ui::Button* b =
            Btn(s.root, entries[i].label, {{280, 80}, {x, y}}, entries[i].style, entries[i].action, 22);
        // The label is wrapped in a string so that the text is compared and not the pointers.
        // Renaming the entry without changing this test would leave the button without its rate
        // handler.
        if (std::string(entries[i].label) == "RATE") b->gameObject()->AddComponent<RateBtnHandler>();
    }
    // Achievements and leaderboards: their handlers bind the click themselves.
    Btn(s.root, "ACHIEVEMENTS", {{280, 70}, {-150, -230}}, ButtonStyle::Dark, nullptr, 22)
        ->gameObject()
        ->AddComponent<ShowAchHandler>();
    Btn(s.root, "LEADERBOARD", {{280, 70}, {150, -230}}, ButtonStyle::Dark, nullptr, 22)
        ->gameObject()
        ->AddComponent<ShowLBHandler>();
}

void BuildLevelSelectionSample() {
    SampleScene s =
        Base("LEVEL SELECTION SAMPLE", {0.14f, 0.3f, 0.4f, 1}, false, AdEnums::PageType::LvlSelection);
    auto* page = s.root->gameObject()->AddComponent<LevelSelectionSample>();
    page->CoinsTxt = s.coins;
    // Five buttons 220 apart, centred on the canvas: level 1 at x = -440, level 3 at 0, level 5 at
    // 440. The level is captured by value, so each button keeps its own number after the loop
    // moves on.
    for (int level = 1; level <= 5; ++level)
        Btn(
            s.root, "LEVEL " + std::to_string(level),
            {{200, 120}, {-440.f + 220.f * static_cast<float>(level - 1), 40}}, ButtonStyle::Primary,
            [page, level] { page->LevelClick(level); }, 28);
    Btn(s.root, "BACK", {{220, 80}, {-250, -180}}, ButtonStyle::Dark, [page] { page->BackClick(); });
    Btn(s.root, "STORE", {{220, 80}, {0, -180}}, ButtonStyle::Success, [page] { page->StoreClick(); });
    Btn(s.root, "+100 COINS", {{220, 80}, {250, -180}}, ButtonStyle::Secondary,
        [page] { page->AddCoins(100); });
    // Assigned after the STORE button is wired, which works because the lambda captures the page
    // and not the store; the page looks up its store only when clicked.
    page->Store = Store(s.root);
}

void BuildUpgradeSample() {
    SampleScene s = Base("UPGRADE SAMPLE", {0.3f, 0.2f, 0.36f, 1}, false, AdEnums::PageType::Upgrade);
    auto* page = s.root->gameObject()->AddComponent<UpgradeSample>();
    page->CoinsTxt = s.coins;
    Btn(
        s.root, "RIDE THIS BIKE", {{360, 110}, {0, 40}}, ButtonStyle::Primary, [page] { page->BikeClick(); },
        34);
    Btn(s.root, "BACK", {{220, 80}, {-250, -180}}, ButtonStyle::Dark, [page] { page->BackClick(); });
    Btn(s.root, "STORE", {{220, 80}, {0, -180}}, ButtonStyle::Success, [page] { page->StoreClick(); });
    Btn(s.root, "+100 COINS", {{220, 80}, {250, -180}}, ButtonStyle::Secondary,
        [page] { page->AddCoins(100); });
    page->Store = Store(s.root);
}

// Built from the inside out: the result pop-ups come first, since the game controller needs
// pointers to them, and the controller comes last.
void BuildInGameSample() {
    SampleScene s = Base("IN-GAME SAMPLE", {0.2f, 0.32f, 0.22f, 1}, true, AdEnums::PageType::InGame);
    ui::Text* level = Label(s.root, "LevelTxt", "", {{400, 60}, {0, 150}}, 40, true);
    // Created without an action because the controller they call does not exist yet; their clicks
    // are bound at the end of the function.
    ui::Button* complete =
        Btn(s.root, "LEVEL COMPLETE", {{320, 96}, {-180, 0}}, ButtonStyle::Success, nullptr, 26);
    ui::Button* fail = Btn(s.root, "CRASH", {{320, 96}, {180, 0}}, ButtonStyle::Danger, nullptr, 26);
    Label(s.root, "Hint", "The results open 3 seconds after the start", {{700, 30}, {0, -90}}, 20, false,
          kMuted);

    auto* lc = PopUp<LevelCompleteSample>(s.root, "LevelCompleteSample", "LEVEL COMPLETE", {720, 440});
    Transform* lp = lc->PopUp->transform();
    lc->RewardTxt = Label(lp, "RewardTxt", "", {{500, 50}, {0, 60}}, 34, true, kGold);
    Btn(
        lp, "DOUBLE REWARD", {{300, 80}, {0, -30}}, ButtonStyle::Success, [lc] { lc->DoubleRewardClick(); },
        24);
    Btn(lp, "NEXT", {{190, 76}, {-210, -140}}, ButtonStyle::Primary, [lc] { lc->NextClick(); });
    Btn(lp, "RETRY", {{190, 76}, {0, -140}}, ButtonStyle::Secondary, [lc] { lc->RetryClick(); });
    Btn(lp, "MENU", {{190, 76}, {210, -140}}, ButtonStyle::Dark, [lc] { lc->CloseClick(); });

    auto* lf = PopUp<LevelFailSample>(s.root, "LevelFailSample", "LEVEL FAILED", {640, 360});
    Transform* fp = lf->PopUp->transform();
    Btn(fp, "RETRY", {{220, 80}, {-130, -90}}, ButtonStyle::Secondary, [lf] { lf->RetryClick(); });
    Btn(fp, "MENU", {{220, 80}, {130, -90}}, ButtonStyle::Dark, [lf] { lf->CloseClick(); });

    auto* pre = PopUp<PreLFPage>(s.root, "PreLFPage", "OUCH!", {640, 380});
    Transform* pp = pre->PopUp->transform();
    pre->Desc = Label(pp, "Desc", "", {{500, 50}, {0, 40}}, 34, true);
    // The fail page must be built before this one. The game controller is given only the
    // PreLFPage, so this link is how the fail page is reached.
    pre->LevelFail = lf;
    Btn(
        pp, "WATCH TO CONTINUE", {{340, 80}, {0, -50}}, ButtonStyle::Success, [pre] { pre->Hide(); }, 22);
    Btn(
        pp, "NO THANKS", {{240, 64}, {0, -140}}, ButtonStyle::Dark, [pre] { pre->Close(); }, 22);

    auto* game = s.root->gameObject()->AddComponent<InGameSample>();
    game->LevelTxt = level;
    game->LevelCompleteBtn = complete;
    game->LevelFailBtn = fail;
    game->LevelComplete = lc;
    game->PreLevelFail = pre;
    OnClick(complete, [game] { game->LevelCompleteClick(); });
    OnClick(fail, [game] { game->LevelFailClick(); });
}

void BuildAdsCheckPage() {
    SampleScene s = Base("ADVERTISEMENT CHECK", {0.3f, 0.24f, 0.16f, 1}, true, AdEnums::PageType::Menu);
    // No controller on this page is given the coin label, so it stays blank.
    s.coins->text = "";
    auto* page = s.root->gameObject()->AddComponent<AdsCheckPage>();
    page->StateTxt = Label(s.root, "StateTxt", "", {{1180, 30}, {0, -172}, {0.5f, 1}}, 20, false, kMuted);
    // One row per format: its name, its state, and request / show / hide. The right of the page
    // stays free for the medium rectangle, the bottom for the banner.
    using Row = AdsCheckPage::Row;
    constexpr float kTop = 150, kStep = 56;
    // Walks the row enum by number, so its values must run from 0 to kRows - 1 without gaps. Row 0
    // sits at y = 150 and row 3 at 150 - 3 x 56 = -18.
    for (int i = 0; i < AdsCheckPage::kRows; ++i) {
        const Row r = static_cast<Row>(i);
        const float y = kTop - kStep * static_cast<float>(i);
        Label(s.root, std::string("Name") + std::to_string(i), AdsCheckPage::RowName(r),
              {{250, 44}, {-450, y}}, 22, true, kWhite, 3);
        page->RowTxt[static_cast<size_t>(i)] = Label(s.root, std::string("State") + std::to_string(i), "",
                                                     {{330, 44}, {-160, y}}, 20, false, kGold, 3);
        const std::string name = AdsCheckPage::RowName(r);
        // REQUEST and HIDE take the same spot at x = 90, so a format is meant to offer at most one
        // of them; one that offered both would stack the two buttons.
        if (AdsCheckPage::Requestable(r))
            NamedBtn(
                s.root, "REQUEST " + name, "REQUEST", {{140, 48}, {90, y}}, ButtonStyle::Dark,
                [page, r] { page->Request(r); }, 18);
        if (AdsCheckPage::Hideable(r))
            NamedBtn(
                s.root, "HIDE " + name, "HIDE", {{140, 48}, {90, y}}, ButtonStyle::Secondary,
                [page, r] { page->Hide(r); }, 18);
        NamedBtn(
            s.root, "SHOW " + name, "SHOW", {{140, 48}, {240, y}}, ButtonStyle::Success,
            [page, r] { page->Show(r); }, 18);
    }
    // Placed one step below the last row by using kRows as the row number, so it moves down by
    // itself when a format is added.
    page->LastTxt = Label(s.root, "LastTxt", "", {{900, 36}, {-125, kTop - kStep * AdsCheckPage::kRows}}, 22,
                          false, kWhite, 3);
    Btn(
        s.root, "BACK", {{180, 64}, {120, -60}, {0, 1}}, ButtonStyle::Dark, [page] { page->BackClick(); },
        24);
}

}  // namespace

void RegisterSampleScenes(SceneManager& scenes) {
    // The menu sample announces a watched video's coins on the framework's coins pop-up, kept
    // by the first scene.
    SampleCoins::openCoinsPopUp = [](int coins, AdEnums::RewardDescType why) {
        // The pop-up is looked up at each call and not when the scenes are registered, so it may
        // be created later. False tells the caller that nothing was shown, as when a run starts
        // directly at a sample scene.
        if (!CoinsAddedPopUp::instance) return false;
        CoinsAddedPopUp::instance->Open(coins, why);
        return true;
    };
    scenes.Register("MenuSample", BuildMenuSample);
    scenes.Register("LevelSelectionSample", BuildLevelSelectionSample);
    scenes.Register("UpgradeSample", BuildUpgradeSample);
    scenes.Register("InGameSample", BuildInGameSample);
    scenes.Register("AdsCheckPage", BuildAdsCheckPage);
}

// Adds the entry button to the group named "Screen", found at any depth under the page. A settings
// page without that group simply gets no entry.
void BuildSamplesEntry(Transform* settingsPage) {
    // Small, under the screen settings: the samples are for the game's developers.
    Transform* group = settingsPage->FindDeep("Screen");
    if (!group) return;
    ui::Button* b = MakeButton(group, "Samples", "DEVELOPER SAMPLES", {{310, 52}, {0, -306}, {0.5f, 1}},
                               ButtonStyle::Dark, 18);
    OnClick(b, [] { LoadSampleScene("MenuSample"); });
}

}  // namespace tb

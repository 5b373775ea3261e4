#include "app/LevelHud.h"

#include "app/Autoplay.h"
#include "content/Theme.h"
#include "frontend/LevelCompletePage.h"
#include "frontend/LevelFailPage.h"
#include "frontend/LoadingPage.h"
#include "frontend/MenuAutoplay.h"
#include "frontend/PageKit.h"
#include "frontend/PageReport.h"
#include "frontend/PauseInfo.h"
#include "frontend/PausePage.h"
#include "frontend/ResultAutoplay.h"
#include "frontend/ResumePage.h"
#include "level/GameSettings.h"
#include "level/InGameUIManager.h"
#include "level/NitrousIndicator.h"
#include "level/UIControl.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tb {

using namespace ui::theme;

namespace {

// The built-in rider plays the pages too.
bool AutoplayOn() {
    Engine* e = Engine::Current();
    return MenuAutoplay::enabled || (e && e->FindSystem<Autoplay>());
}

InGameUIManager* Level() {
    return InGameUIManager::Obj;
}

// --- the level's pages ---------------------------------------------------------------------

// A dimmed full-screen page with a card holding a title and an accent stripe; the card springs in.
template <typename PageT>
PageT* MakePage(Transform* canvas, const std::string& name, const std::string& title, Vector2 cardSize,
                Vector4 accent) {
    GameObject* page = Node(canvas, name, {{1280, 720}, {0, 0}});
    page->GetComponent<ui::RectTransform>()->Stretch();
    auto* dim = page->AddComponent<ui::Image>();
    dim->color = {0.02f, 0.03f, 0.08f, 0.66f};
    ui::Image* card = Panel(page->transform(), "Card", {cardSize, {0, 0}});
    Panel(card->transform(), "Stripe", {{cardSize.x, 12}, {0, 0}, {0.5f, 1}, {0.5f, 1}}, accent, 6)
        ->shadowSize = 0;
    Title(card->transform(), "Title", title, {{cardSize.x - 40, 90}, {0, -62}, {0.5f, 1}}, 62);
    auto* p = page->AddComponent<PageT>();
    p->popCard = card->gameObject();
    page->SetActive(false);
    return p;
}

Transform* CardOf(Page* page) {
    return page->transform()->Find("Card");
}

// One line of the result: a caption on the left, the value on the right.
ui::Text* StatRow(Transform* card, const std::string& name, const std::string& caption, float y,
                  Vector4 colour) {
    ui::Image* row = Panel(card, name + "Row", {{560, 56}, {0, y}, {0.5f, 1}}, {1, 1, 1, 0.06f}, 14);
    row->shadowSize = 0;
    Label(row->transform(), "Caption", caption, {{300, 40}, {24, 0}, {0, 0.5f}, {0, 0.5f}}, 24, true, kMuted,
          3);
    return Label(row->transform(), name, "0", {{220, 44}, {-24, 0}, {1, 0.5f}, {1, 0.5f}}, 32, true, colour,
                 5);
}

ui::Button* PageButton(Transform* parent, const std::string& name, const std::string& label, const Place& at,
                       ButtonStyle style, std::function<void()> action, bool video = false) {
    ui::Button* b = MakeButton(parent, name, label, at, style, 30);
    if (video) {
        auto* icon =
            Node(b->transform(), "VideoIcon", {{44, 44}, {36, 0}, {0, 0.5f}})->AddComponent<ui::Image>();
        icon->sprite = pagekit::VideoIcon();
        icon->raycastTarget = false;
        if (Transform* l = b->transform()->Find("Label"))
            l->GetComponent<ui::RectTransform>()->setAnchoredPosition({24, 2});
    }
    pagekit::OnClick(b, std::move(action));
    return b;
}

LevelCompletePage* BuildCompletePage(Transform* p) {
    auto* page = MakePage<LevelCompletePage>(p, "LevelCompletePage", "LEVEL COMPLETE", {700, 560}, kGreen);
    Transform* card = CardOf(page);
    page->Rank = Label(card, "Rank", "", {{600, 40}, {0, -122}, {0.5f, 1}}, 28, true, kGold);
    page->TotalHurt = StatRow(card, "TotalHurt", "RIVALS KNOCKED OFF", -180, kWhite);
    page->CoinsEarned = StatRow(card, "CoinsEarned", "COINS PICKED UP", -244, kWhite);
    page->LevelScore = StatRow(card, "LevelScore", "REWARD", -308, kGold);
    PageButton(
        card, "DoubleReward", "x2 REWARD", {{300, 80}, {0, 150}, {0.5f, 0}}, ButtonStyle::Success,
        [page] { page->OnDoubleReward(); }, true);
    PageButton(card, "Home", "HOME", {{220, 84}, {-150, 56}, {0.5f, 0}}, ButtonStyle::Dark,
               [page] { page->Home(); });
    PageButton(card, "Next", "NEXT", {{260, 84}, {130, 56}, {0.5f, 0}}, ButtonStyle::Primary,
               [page] { page->Next(); });
    return page;
}

LevelFailPage* BuildFailPage(Transform* p) {
    auto* page = MakePage<LevelFailPage>(p, "LevelFailPage", "LEVEL FAILED", {700, 560}, kRed);
    Transform* card = CardOf(page);
    page->Rank = Label(card, "Rank", "", {{600, 40}, {0, -122}, {0.5f, 1}}, 28, true, kMuted);
    page->TotalHurt = StatRow(card, "TotalHurt", "RIVALS KNOCKED OFF", -180, kWhite);
    page->CoinsEarned = StatRow(card, "CoinsEarned", "COINS PICKED UP", -244, kWhite);
    page->LevelScore = StatRow(card, "LevelScore", "REWARD", -308, kMuted);
    PageButton(
        card, "SkipLevel", "SKIP LEVEL", {{300, 80}, {0, 150}, {0.5f, 0}}, ButtonStyle::Success,
        [page] { page->OnSkipLevel(); }, true);
    PageButton(card, "Home", "HOME", {{220, 84}, {-150, 56}, {0.5f, 0}}, ButtonStyle::Dark,
               [page] { page->Home(); });
    PageButton(card, "Next", "NEXT", {{260, 84}, {130, 56}, {0.5f, 0}}, ButtonStyle::Primary,
               [page] { page->Next(); });
    return page;
}

PausePage* BuildPausePage(Transform* p) {
    auto* page = MakePage<PausePage>(p, "PausePage", "PAUSED", {620, 520}, kOrange);
    Transform* card = CardOf(page);
    auto* info = page->gameObject()->AddComponent<PauseInfo>();
    ui::Image* coinsBox = Panel(card, "CoinsBox", {{250, 90}, {-135, -160}, {0.5f, 1}}, {1, 1, 1, 0.06f}, 16);
    CoinIcon(coinsBox->transform(), "Coin", {{50, 50}, {44, 0}, {0, 0.5f}});
    info->coinsTxt = Label(coinsBox->transform(), "coinsTxt", "0", {{150, 50}, {30, 0}}, 38, true, kGold);
    ui::Image* killedBox =
        Panel(card, "KilledBox", {{250, 90}, {135, -160}, {0.5f, 1}}, {1, 1, 1, 0.06f}, 16);
    Label(killedBox->transform(), "KOLabel", "KO", {{60, 50}, {44, 0}, {0, 0.5f}}, 30, true, kRed);
    info->killedTxt = Label(killedBox->transform(), "killedTxt", "0", {{150, 50}, {30, 0}}, 38, true);
    PageButton(card, "Continue", "CONTINUE", {{340, 86}, {0, 200}, {0.5f, 0}}, ButtonStyle::Primary,
               [page] { page->ContinueTheGame(); });
    PageButton(card, "Retry", "RETRY", {{220, 80}, {-125, 90}, {0.5f, 0}}, ButtonStyle::Secondary,
               [page] { page->Retry(); });
    PageButton(card, "Home", "HOME", {{220, 80}, {125, 90}, {0.5f, 0}}, ButtonStyle::Dark,
               [page] { page->OnHome(); });
    Label(card, "Keys", "P or Escape continues", {{500, 30}, {0, 36}, {0.5f, 0}}, 20, false, kMuted);
    return page;
}

ResumePage* BuildResumePage(Transform* p) {
    auto* page = MakePage<ResumePage>(p, "ResumePage", "SECOND CHANCE", {620, 520}, kOrange);
    Transform* card = CardOf(page);
    page->FillImage = FillRing(card, "Countdown", {{150, 150}, {0, 26}}, kOrange);
    Label(card, "Line", "Watch a video to get back on the bike", {{560, 36}, {0, -130}, {0.5f, 1}}, 24, true,
          kMuted);
    PageButton(
        card, "Revive", "REVIVE", {{320, 86}, {0, 150}, {0.5f, 0}}, ButtonStyle::Success,
        [page] { page->WatchVideo(); }, true);
    PageButton(card, "NoThanks", "NO THANKS", {{260, 70}, {0, 60}, {0.5f, 0}}, ButtonStyle::Dark,
               [page] { page->ShowLevelFailPage(); });
    return page;
}

LoadingPage* BuildLoadingCover(Transform* p) {
    GameObject* o = Node(p, "LoadingPage", {{1280, 720}, {0, 0}});
    o->GetComponent<ui::RectTransform>()->Stretch();
    auto* bg = o->AddComponent<ui::Image>();
    bg->color = {0.06f, 0.07f, 0.16f, 1};
    bg->gradientBottom = {0.4f, 0.4f, 0.5f, 1};
    Title(o->transform(), "Title", "LOADING...", {{700, 110}, {0, 40}}, 72);
    auto* page = o->AddComponent<LoadingPage>();
    page->bar = FillBar(o->transform(), "Bar", {{600, 28}, {0, -50}}, kOrange);
    o->SetActive(false);
    return page;
}

void BuildLevelPages(InGameUIManager& c) {
    GameObject* pages = MakeCanvas("PagesCanvas", 20);
    Transform* p = pages->transform();
    LevelCompletePage* complete = BuildCompletePage(p);
    LevelFailPage* fail = BuildFailPage(p);
    PausePage* pause = BuildPausePage(p);
    c._levelcompletepage = complete;
    c._levelfailpage = fail;
    c._pausepage = pause;
    c._resumepage = BuildResumePage(p);
    GameObject* cover = MakeCanvas("CoverCanvas", 22);
    c._loadingpage = BuildLoadingCover(cover->transform());

    auto* nav = pages->AddComponent<KeyboardNav>();
    nav->layers = {{c._resumepage, nullptr},
                   {c._pausepage, nullptr},  // Escape there is the level's own pause key
                   {c._levelfailpage, nullptr},
                   {c._levelcompletepage, nullptr}};
    pages->AddComponent<PageReport>();
    if (AutoplayOn()) {
        auto* autoplay = pages->AddComponent<ResultAutoplay>();
        autoplay->complete = complete;
        autoplay->fail = fail;
        autoplay->pause = pause;
    }
}

ui::Button* ActionButton(Transform* parent, const std::string& name, const std::string& label,
                         const Place& at, ButtonStyle style, void (InGameUIManager::*action)()) {
    ui::Button* b = MakeButton(parent, name, label, at, style, 30);
    if (action)
        b->AddListener([action] {
            if (InGameUIManager* c = Level()) (c->*action)();
        });
    return b;
}

}  // namespace

void LevelControls::Update() {
    InGameUIManager* c = Level();
    if (!c) return;
    if (Input::GetKeyDown(KeyCode::K)) c->KickButton();
    if (Input::GetKeyDown(KeyCode::J)) c->PunchButton();
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::UpArrow) ||
        Input::GetButtonDown("Jump"))
        c->NitroButton();
    if (Input::GetKeyDown(KeyCode::C)) c->ChangeCamAngles();
    // Over a result or resume page the pause key does nothing: the page has its own buttons.
    const auto open = [](const Page* p) { return p && p->isOpen(); };
    const bool resultShown = open(c->_levelcompletepage) || open(c->_levelfailpage) || open(c->_resumepage);
    if (!resultShown && (Input::GetKeyDown(KeyCode::P) || Input::GetKeyDown(KeyCode::Escape))) {
        if (c->_pausepage && c->_pausepage->isOpen())
            c->_pausepage->Close();
        else
            c->ShowPausepage();
    }
    // The on-screen steering arrows (when the player chose them) lean the bike like held keys.
    if (steerLeft || steerRight) {
        const auto held = [](const ui::Button* b) { return b && b->pressed() ? 1.f : 0.f; };
        Input::SetScreenSteer(held(steerRight) - held(steerLeft));
    }
    // The brake holds while the key or the on-screen pedal is held; letting go releases only a
    // brake this control applied, not one a traffic contact holds.
    const bool held = Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow) ||
                      (brakeButton && brakeButton->pressed());
    if (held) {
        UIControl::isBrakesOn = true;
        braking_ = true;
    } else if (braking_) {
        UIControl::isBrakesOn = false;
        braking_ = false;
    }
}

void LevelControls::OnDisable() {
    if (steerLeft || steerRight) Input::SetScreenSteer(0);
}

void BuildLevelHud(InGameUIManager& c, NitrousIndicator& nitro, UIControl& hud) {
    GameObject* canvasObj = MakeCanvas("HUDCanvas", 5);
    Transform* canvas = canvasObj->transform();

    // Top left: coins, then the rider's health and the nitro charges.
    c.coinsText = CoinBalance(canvas, "Coins", 0, {{230, 64}, {135, -48}, {0, 1}});
    ui::Image* status = Panel(canvas, "Status", {{300, 96}, {170, -134}, {0, 1}});
    Label(status->transform(), "HealthLabel", "HEALTH", {{100, 28}, {62, -28}, {0, 1}}, 20, true, kMuted, 3);
    nitro.PlayerHealthBar = FillBar(status->transform(), "Health", {{170, 22}, {-100, -28}, {1, 1}}, kGreen);
    GameObject* nitroBg = Node(status->transform(), "NitroBG", {{280, 40}, {0, 24}, {0.5f, 0}});
    Label(nitroBg->transform(), "NitroLabel", "NITRO", {{100, 28}, {-78, 0}}, 20, true, kMuted, 3);
    ui::Image* pill = Panel(nitroBg->transform(), "NitroPill", {{70, 34}, {30, 0}}, kBlue, 17);
    nitro.countDown = Label(pill->transform(), "NitroCount", "1", {{70, 34}, {0, 0}}, 24, true);
    nitro.NitroBG = nitroBg;

    // Top centre: the hits counter; top right: camera and pause.
    c.TargetCount =
        Label(canvas, "TargetCount", "TARGET:  0/1", {{420, 56}, {0, -44}, {0.5f, 1}}, 34, true, kGold);
    ui::Button* pause = RoundButton(canvas, "Pause", "II", {{86, 86}, {-64, -58}, {1, 1}});
    pause->AddListener([] {
        if (InGameUIManager* l = Level()) l->ShowPausepage();
    });
    ui::Button* cam =
        MakeButton(canvas, "Camera", "VIEW", {{130, 70}, {-190, -58}, {1, 1}}, ButtonStyle::Dark, 26);
    cam->AddListener([] {
        if (InGameUIManager* l = Level()) l->ChangeCamAngles();
    });

    // Thumbs: brake on the left, attacks and nitro on the right.
    auto* controls = canvasObj->AddComponent<LevelControls>();
    controls->brakeButton =
        MakeButton(canvas, "Brake", "BRAKE", {{190, 150}, {120, 100}, {0, 0}}, ButtonStyle::Danger, 34);
    if (GameSettings::effectiveControls() == SteerSource::Buttons) {
        // Thumb arrows in the corner; the brake moves up above them.
        controls->steerLeft =
            MakeButton(canvas, "SteerLeft", "<", {{150, 150}, {95, 95}, {0, 0}}, ButtonStyle::Secondary, 64);
        controls->steerRight = MakeButton(canvas, "SteerRight", ">", {{150, 150}, {265, 95}, {0, 0}},
                                          ButtonStyle::Secondary, 64);
        controls->brakeButton->GetComponent<ui::RectTransform>()->setAnchoredPosition({180, 280});
    }
    ActionButton(canvas, "Kick", "KICK", {{200, 170}, {-125, 110}, {1, 0}}, ButtonStyle::Primary,
                 &InGameUIManager::KickButton);
    ActionButton(canvas, "Punch", "PUNCH", {{170, 130}, {-320, 90}, {1, 0}}, ButtonStyle::Secondary,
                 &InGameUIManager::PunchButton);
    ActionButton(canvas, "Nitro", "NITRO", {{170, 110}, {-150, 270}, {1, 0}}, ButtonStyle::Success,
                 &InGameUIManager::NitroButton);
    hud.pauseButton = pause->gameObject();
    hud.kickButton = GameObject::Find("Kick");
    hud.punchButton = GameObject::Find("Punch");

    // Overlays: the two help pages of level 1 and the objective.
    GameObject* overlays = MakeCanvas("OverlayCanvas", 8);
    GameObject* help = Node(overlays->transform(), "HelpPage", {{1280, 720}, {0, 0}});
    help->GetComponent<ui::RectTransform>()->Stretch();
    auto makeHelp = [&](const std::string& name, const std::string& title, const std::string& line1,
                        const std::string& line2) {
        ui::Image* card = Panel(help->transform(), name, {{700, 250}, {0, 120}});
        Title(card->transform(), "Title", title, {{660, 80}, {0, -56}, {0.5f, 1}}, 46);
        Label(card->transform(), "Touch", line1, {{640, 40}, {0, -10}}, 28, true);
        Label(card->transform(), "Keys", line2, {{640, 36}, {0, -60}}, 22, false, kMuted);
        return card->gameObject();
    };
    c.HelpPage = help;
    c.Help_1 = makeHelp("Help_1", "TILT TO STEER", "Tilt your phone left and right to ride between the lanes",
                        "Keyboard: A / D or the arrow keys  -  hold S to brake");
    c.Help_2 = makeHelp("Help_2", "KNOCK THEM OFF", "Ride alongside a rival and tap KICK or PUNCH",
                        "Keyboard: K kick  -  J punch  -  SPACE nitro  -  C camera");
    help->SetActive(false);
    ui::Image* target = Panel(overlays->transform(), "TargetPage", {{760, 230}, {0, 130}});
    Title(target->transform(), "Title", "OBJECTIVE", {{700, 80}, {0, -52}, {0.5f, 1}}, 48);
    c.TargetText = Label(target->transform(), "TargetText", "", {{720, 110}, {0, -20}}, 30, true, kGold);
    c.TargetPage = target->gameObject();

    BuildLevelPages(c);
}

}  // namespace tb

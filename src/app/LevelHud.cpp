#include "app/LevelHud.h"

#include "frontend/LevelCompletePage.h"
#include "frontend/LevelFailPage.h"
#include "frontend/LoadingPage.h"
#include "frontend/PausePage.h"
#include "frontend/ResumePage.h"
#include "level/InGameUIManager.h"
#include "level/NitrousIndicator.h"
#include "level/UIControl.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"

namespace tb {

using namespace ui::theme;

namespace {

InGameUIManager* Level() { return InGameUIManager::Obj; }

// A dimmed full-screen page with a card holding a title and a line of text.
template <typename PageT>
PageT* MakePage(Transform* canvas, const std::string& name, const std::string& title, const std::string& line,
                Vector4 accent) {
    GameObject* page = Node(canvas, name, {{1280, 720}, {0, 0}});
    page->GetComponent<ui::RectTransform>()->Stretch();
    auto* dim = page->AddComponent<ui::Image>();
    dim->color = {0.02f, 0.03f, 0.08f, 0.62f};
    ui::Image* card = Panel(page->transform(), "Card", {{620, 320}, {0, 10}});
    Title(card->transform(), "Title", title, {{580, 90}, {0, -70}, {0.5f, 1}}, 58);
    Label(card->transform(), "Line", line, {{560, 70}, {0, -10}}, 28, true, kMuted);
    Panel(card->transform(), "Stripe", {{560, 10}, {0, -122}, {0.5f, 1}}, accent, 5);
    auto* p = page->AddComponent<PageT>();
    page->SetActive(false);
    return p;
}

ui::Button* ActionButton(Transform* parent, const std::string& name, const std::string& label, const Place& at,
                         ButtonStyle style, void (InGameUIManager::*action)()) {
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
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::UpArrow) || Input::GetButtonDown("Jump"))
        c->NitroButton();
    if (Input::GetKeyDown(KeyCode::C)) c->ChangeCamAngles();
    if (Input::GetKeyDown(KeyCode::P) || Input::GetKeyDown(KeyCode::Escape)) {
        if (c->_pausepage && c->_pausepage->isOpen())
            c->_pausepage->Close();
        else
            c->ShowPausepage();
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
    c.TargetCount = Label(canvas, "TargetCount", "TARGET:  0/1", {{420, 56}, {0, -44}, {0.5f, 1}}, 34, true, kGold);
    ui::Button* pause = RoundButton(canvas, "Pause", "II", {{86, 86}, {-64, -58}, {1, 1}});
    pause->AddListener([] {
        if (InGameUIManager* l = Level()) l->ShowPausepage();
    });
    ui::Button* cam = MakeButton(canvas, "Camera", "VIEW", {{130, 70}, {-190, -58}, {1, 1}}, ButtonStyle::Dark, 26);
    cam->AddListener([] {
        if (InGameUIManager* l = Level()) l->ChangeCamAngles();
    });

    // Thumbs: brake on the left, attacks and nitro on the right.
    auto* controls = canvasObj->AddComponent<LevelControls>();
    controls->brakeButton = MakeButton(canvas, "Brake", "BRAKE", {{190, 150}, {120, 100}, {0, 0}}, ButtonStyle::Danger, 34);
    ActionButton(canvas, "Kick", "KICK", {{200, 170}, {-125, 110}, {1, 0}}, ButtonStyle::Primary, &InGameUIManager::KickButton);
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

    // The level's pages, over everything.
    GameObject* pages = MakeCanvas("PagesCanvas", 20);
    Transform* p = pages->transform();
    c._levelcompletepage = MakePage<LevelCompletePage>(p, "LevelCompletePage", "LEVEL COMPLETE", "Great riding!", kGreen);
    c._levelfailpage = MakePage<LevelFailPage>(p, "LevelFailPage", "LEVEL FAILED", "Get back on the bike", kRed);
    c._loadingpage = MakePage<LoadingPage>(p, "LoadingPage", "LOADING...", "", kBlue);
    c._pausepage = MakePage<PausePage>(p, "PausePage", "PAUSED", "Press P or tap CONTINUE", kOrange);
    ui::Button* resume = MakeButton(c._pausepage->transform()->Find("Card"), "Continue", "CONTINUE",
                                    {{300, 84}, {0, 40}, {0.5f, 0}}, ButtonStyle::Primary, 34);
    resume->AddListener([] {
        if (InGameUIManager* l = Level())
            if (l->_pausepage) l->_pausepage->Close();
    });
    c._resumepage = MakePage<ResumePage>(p, "ResumePage", "CONTINUE?", "Watch a video to ride on", kOrange);
}

}  // namespace tb

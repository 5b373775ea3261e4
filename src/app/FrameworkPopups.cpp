/*
 * Builds the menu advertisement, the invitation to share and the question before quitting, each on
 * a canvas of its own, and two panels that sit inside menu pages: more games and the social
 * buttons. Each builder lays out the objects, adds the component that runs them, hands it the
 * parts it shows or fills, and ties the taps to its methods. The click actions hold plain pointers
 * to those components, so a component has to live as long as its buttons, which is why both belong
 * to the same canvas or panel.
 */
#include "app/FrameworkPopups.h"

#include <memory>
#include <string>
#include <vector>

#include "content/Theme.h"
#include "frontend/PageKit.h"
#include "level/Page.h"
#include "monetization/ExitPopUp.h"
#include "monetization/MenuAdPage.h"
#include "monetization/NativeShareHandler.h"
#include "monetization/NotificationHandler.h"
#include "monetization/OtherGameController.h"
#include "monetization/SharePage.h"
#include "monetization/SocialBtnsController.h"
#include "platform/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tb {

using namespace ui::theme;
using pagekit::OnClick;

namespace {

// Above the update prompt, below the toast.
constexpr int kMenuAdOrder = 92;
// The numbers decide what covers what when several are open: sharing lies over the menu
// advertisement, and the question before quitting lies over both.
constexpr int kShareOrder = 94;
constexpr int kExitOrder = 96;

// The 1280 by 720 is just a starting size. Stretch then ties the node to its parent's edges, so
// the page fills screens of other shapes too.
GameObject* Stretched(Transform* parent, const std::string& name) {
    GameObject* o = Node(parent, name, {{1280, 720}, {0, 0}});
    o->GetComponent<ui::RectTransform>()->Stretch();
    return o;
}

// A dark full-screen shade that also keeps taps from reaching what lies under it.
void Shade(Transform* parent, float alpha) {
    FullScreen(parent, "Shade", {0, 0, 0, alpha});
}

// Makes an empty picture of the given size. No texture is set here; the component that receives
// the pointer has to supply one.
ui::RawImage* Picture(Transform* parent, const std::string& name, const ui::Place& at, float radius) {
    GameObject* o = Node(parent, name, at);
    auto* img = o->AddComponent<ui::RawImage>();
    img->cornerRadius = radius;
    return img;
}

// A picture that is a button: the tap runs `action`.
ui::RawImage* PictureButton(Transform* parent, const std::string& name, const ui::Place& at, float radius,
                            std::function<void()> action) {
    ui::RawImage* img = Picture(parent, name, at, radius);
    auto* b = img->gameObject()->AddComponent<ui::Button>();
    b->pressedScale = 0.98f;
    // An empty action leaves the button unwired for the caller to do later. BuildMenuAd needs
    // this, because the component that its tap calls is added after the picture.
    if (action) OnClick(b, std::move(action));
    return img;
}

void BuildMenuAd() {
    GameObject* canvas = MakeSurvivingCanvas("MenuAdCanvas", kMenuAdOrder);
    GameObject* page = Stretched(canvas->transform(), "MenuAdPage");
    Shade(page->transform(), 0.85f);
    // Nearly the screen's height at the picture's own 16:9, also on wider screens; the close
    // button sits on its top-right corner.
    ui::RawImage* img = PictureButton(page->transform(), "MenuAdImg", {{1120, 630}, {0, 0}}, 24, nullptr);
    // The picture's corner is at (560, 315) from the middle, half of 1120 by 630. The button's
    // middle is at (530, 282) and it is 80 wide, so it reaches (570, 322) and juts out a little
    // past the corner.
    ui::Button* close =
        RoundButton(page->transform(), "CloseBtn", "X", {{80, 80}, {530, 282}}, ButtonStyle::Danger);
    auto* ad = page->AddComponent<MenuAdPage>();  // hides the page once the scene is built
    ad->MenuAdImg = img;
    ad->CloseBtn = close->gameObject();
    OnClick(img->gameObject()->GetComponent<ui::Button>(), [ad] { ad->MenuAdClick(); });
    OnClick(close, [ad] { ad->Close(); });
}

// The "no" and "yes" buttons of every layout, for the keyboard's focus ring.
struct ExitFocus {
    // Keeps a button's own outline beside its image, so that Show can put it back when the focus
    // moves away.
    struct Ring {
        ui::Image* image = nullptr;
        float width = 0;
        Vector4 color{0, 0, 0, 1};
        bool yes = false;
    };
    std::vector<Ring> rings;
    // Copies the outline as it is at this moment, so the button must already have its style. A
    // button without an Image can't show a ring and is left out.
    void Add(ui::Button* b, bool yes) {
        if (auto* img = b->GetComponent<ui::Image>())
            rings.push_back({img, img->outlineWidth, img->outlineColor, yes});
    }
    // Goes through the buttons of all the layouts, hidden ones included, so whichever layout comes
    // up has the right ring. Show(true) gives the YES buttons a yellow outline 6 wide and returns
    // the NO buttons to their saved look.
    void Show(bool yesFocused) const {
        for (const Ring& r : rings) {
            const bool on = r.yes == yesFocused;
            r.image->outlineWidth = on ? 6.f : r.width;
            r.image->outlineColor = on ? Vector4{1.f, 0.92f, 0.35f, 1} : r.color;
        }
    }
};

// Adds the same pair to any layout, at height y, and enters both in the shared focus list. The
// buttons are 240 wide with their middles 280 apart, which leaves 40 between them.
void ExitButtons(Transform* panel, ExitPopUp* exit, float y, ExitFocus& focus) {
    ui::Button* no = MakeButton(panel, "No", "NO", {{240, 88}, {-140, y}}, ButtonStyle::Secondary);
    ui::Button* yes = MakeButton(panel, "Yes", "YES", {{240, 88}, {140, y}}, ButtonStyle::Danger);
    OnClick(no, [exit] { exit->NoClick(); });
    OnClick(yes, [exit] { exit->YesClick(); });
    focus.Add(no, false);
    focus.Add(yes, true);
}

void BuildExit() {
    GameObject* canvas = MakeSurvivingCanvas("ExitCanvas", kExitOrder);
    auto* exit = canvas->AddComponent<ExitPopUp>();
    // Shared, because the list has to outlive this function: the ShowFocus action kept by
    // ExitPopUp holds a copy of the pointer, and the rings live as long as that action does.
    auto focus = std::make_shared<ExitFocus>();

    // Landscape with the advertisement: the picture above the question.
    GameObject* land = Stretched(canvas->transform(), "PopUp_Ad_Landscape");
    Shade(land->transform(), 0.7f);
    Transform* lp = Panel(land->transform(), "Panel", {{760, 640}, {0, 0}})->transform();
    Label(lp, "Sponsored", "YOU MAY ALSO LIKE", {{600, 30}, {0, 286}}, 20, true, kMuted);
    // This picture is 640 by 360, or 16:9, and the portrait one below is 270 by 480, or 9:16. Both
    // taps run the same ExitAdClick, so it has to work for either layout.
    exit->ExitAdImg_L =
        PictureButton(lp, "ExitAdImg_L", {{640, 360}, {0, 80}}, 18, [exit] { exit->ExitAdClick(); });
    Title(lp, "Question", "QUIT THE GAME?", {{640, 70}, {0, -150}}, 48);
    ExitButtons(lp, exit, -240, *focus);

    // Portrait with the advertisement (a portrait build of the framework).
    GameObject* port = Stretched(canvas->transform(), "PopUp_Ad_Portrait");
    Shade(port->transform(), 0.7f);
    Transform* pp = Panel(port->transform(), "Panel", {{560, 700}, {0, 0}})->transform();
    exit->ExitAdImg_P =
        PictureButton(pp, "ExitAdImg_P", {{270, 480}, {0, 80}}, 18, [exit] { exit->ExitAdClick(); });
    Title(pp, "Question", "QUIT THE GAME?", {{500, 60}, {0, -210}}, 40);
    ExitButtons(pp, exit, -290, *focus);

    // Without an advertisement.
    GameObject* none = Stretched(canvas->transform(), "PopUp_NoAd");
    Shade(none->transform(), 0.7f);
    Transform* np = Panel(none->transform(), "Panel", {{720, 400}, {0, 0}})->transform();
    Title(np, "Question", "QUIT THE GAME?", {{640, 90}, {0, 110}}, 56);
    Label(np, "Desc", "Your bikes and coins are saved.", {{600, 40}, {0, 30}}, 26, false, kMuted);
    ExitButtons(np, exit, -80, *focus);
    Label(np, "Keys", "Arrows and Enter choose  -  Escape keeps riding", {{600, 30}, {0, -166}}, 18, false,
          kMuted);

    // The three layouts are complete pages with their own shade and buttons. ExitPopUp gets all of
    // them and is the one to decide which is seen.
    exit->PopUp_Ad_Landscape = land;
    exit->PopUp_Ad_Portrait = port;
    exit->PopUp_NoAd = none;
    exit->ShowFocus = [focus](bool yesFocused) { focus->Show(yesFocused); };
}

// Lays out the invitation and passes its parts to SharePage. The close button is tied to the
// card's top right corner: its middle is 20 inside and it is 72 wide, so it juts out by 16.
void BuildShare() {
    GameObject* canvas = MakeSurvivingCanvas("ShareCanvas", kShareOrder);
    GameObject* page = Stretched(canvas->transform(), "SharePage");
    Shade(page->transform(), 0.65f);
    ui::Image* pop = Panel(page->transform(), "PopUp", {{720, 420}, {0, 0}});
    Transform* p = pop->transform();
    Title(p, "Title", "INVITE YOUR CREW", {{640, 90}, {0, 130}}, 54);
    ui::Text* desc = Label(p, "Desc", "Share Throttle Brawl with your friends and race them on the highway!",
                           {{600, 100}, {0, 20}}, 28, false, kMuted);
    ui::Button* share = MakeButton(p, "Share", "SHARE", {{300, 96}, {0, -120}}, ButtonStyle::Success, 40);
    ui::Button* close = RoundButton(p, "CloseBtn", "X", {{72, 72}, {-20, -20}, {1, 1}}, ButtonStyle::Danger);
    auto* handler = page->AddComponent<SharePage>();  // hides the page once the scene is built
    handler->PopUp = pop->gameObject();
    handler->CloseBtn = close->gameObject();
    handler->Desc = desc;
    OnClick(share, [handler] { handler->ShareClick(); });
    OnClick(close, [handler] { handler->Close(); });
}

}  // namespace

// The share and notification handlers go on the caller's object, which must not be null, while the
// pop-ups get canvases of their own. The order of the builders has no effect on what covers what;
// the canvas numbers settle that.
void BuildFrameworkPopups(GameObject* controller) {
    controller->AddComponent<NativeShareHandler>();
    controller->AddComponent<NotificationHandler>();
    BuildMenuAd();
    BuildShare();
    BuildExit();
}

// Adds the card at the middle of the page's right edge. It is 220 wide with its middle 135 in, so
// 25 stay free beside it. The controller is added before the picture, because the picture's tap
// calls it.
void BuildMoreGamesPanel(Transform* menuPage) {
    GameObject* card = Node(menuPage, "MoreGames", {{220, 280}, {-135, -10}, {1, 0.5f}});
    auto* bg = card->AddComponent<ui::Image>();
    bg->sprite = ui::Sprite::Rounded(24);
    bg->color = kPanel;
    bg->outlineWidth = 2;
    bg->outlineColor = kPanelEdge;
    bg->shadowSize = 14;
    Label(card->transform(), "Caption", "MORE GAMES", {{200, 34}, {0, 114}}, 22, true, kGold);
    auto* panel = card->AddComponent<OtherGameController>();
    panel->OtherGameImage = PictureButton(card->transform(), "OtherGameImage", {{196, 196}, {0, -18}}, 18,
                                          [panel] { panel->MGBtnClick(); });
}

// The four buttons all lie on the same spot and fill the panel, so just one can be seen at a time.
// SocialBtnsController gets every button and coin text and has to choose between them.
void BuildSocialPanel(Transform* settingsPage) {
    GameObject* panelObj = Node(settingsPage, "SocialBtns", {{360, 84}, {210, -62}, {0, 1}});
    struct Service {
        const char* name;
        const char* label;
        ButtonStyle style;
    };
    // The position in this table is also the index into buttons, coins and clicks. If the order
    // changes, the assignments after the loop have to change with it.
    const Service services[4] = {{"FacebookBtn", "FACEBOOK", ButtonStyle::Secondary},
                                 {"YoutubeBtn", "YOUTUBE", ButtonStyle::Danger},
                                 {"TwitterBtn", "TWITTER", ButtonStyle::Secondary},
                                 {"InstagramBtn", "INSTAGRAM", ButtonStyle::Primary}};
    GameObject* buttons[4] = {};
    ui::Text* coins[4] = {};
    ui::Button* clicks[4] = {};
    for (int i = 0; i < 4; ++i) {
        ui::Button* b =
            MakeButton(panelObj->transform(), services[i].name, std::string("FOLLOW ON ") + services[i].label,
                       {{360, 84}, {0, 0}}, services[i].style, 22);
        if (Transform* label = b->transform()->Find("Label")) {
            auto* rt = label->GetComponent<ui::RectTransform>();
            // Makes room for the reward on the right. The label, 250 wide and moved 44 left, ends
            // 81 right of the middle; the coin is 30 wide with its middle at 102, so it starts at
            // 87.
            rt->setAnchoredPosition({-44, 2});
            rt->sizeDelta.x = 250;
            auto* t = label->GetComponent<ui::Text>();
            // With wrapping off and the size fitted to the box, a long name such as FOLLOW ON
            // INSTAGRAM shrinks onto one line instead of breaking in two.
            t->wrap = false;
            t->bestFit = true;
        }
        CoinIcon(b->transform(), "Coin", {{30, 30}, {-78, 0}, {1, 0.5f}});
        coins[i] = Label(b->transform(), "CoinsTxt", "", {{70, 34}, {-30, 0}, {1, 0.5f}}, 22, true, kGold);
        buttons[i] = b->gameObject();
        clicks[i] = b;
    }
    auto* social = panelObj->AddComponent<SocialBtnsController>();
    social->FacebookBtn = buttons[0];
    social->YoutubeBtn = buttons[1];
    social->TwitterBtn = buttons[2];
    social->InstagramBtn = buttons[3];
    social->FBCoinsTxt = coins[0];
    social->YoutubeCoinsTxt = coins[1];
    social->TwitterCoinsTxt = coins[2];
    social->InstagramCoinsTxt = coins[3];
    OnClick(clicks[0], [social] { social->FacebookBtnClick(); });
    OnClick(clicks[1], [social] { social->YoutubeBtnClick(); });
    OnClick(clicks[2], [social] { social->TwitterBtnClick(); });
    OnClick(clicks[3], [social] { social->InstagramBtnClick(); });
}

}  // namespace tb

/*
 * Builds the reward pop-ups in code, as node trees on one canvas that outlives scene loads.
 * BuildRewardPopUps is the way in: it puts two controllers on the manager's object, then calls one
 * builder per pop-up. Each builder makes a root and a card with the shared helpers, adds the
 * behaviour to the root, fills its public pointers with the widgets, wires the clicks and gives
 * PopUpKeys its Enter and Escape targets. The bike offer also gets a 3D showroom with its own
 * camera, which is handed to the manager.
 */
#include "rewards/RewardPopUps.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/Models.h"
#include "content/Theme.h"
#include "frontend/PageKit.h"
#include "monetization/AdManager.h"
#include "monetization/FadeEffectHandler.h"
#include "monetization/LoopScaleTweenAnim.h"
#include "monetization/Rotateobject.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/CallbacksController.h"
#include "rewards/CoinBurst.h"
#include "rewards/CoinsAddedPopUp.h"
#include "rewards/DailyGiftPage.h"
#include "rewards/DateController.h"
#include "rewards/GiftBoxPopUp.h"
#include "rewards/OfflineEarningsPage.h"
#include "rewards/PopUpKeys.h"
#include "rewards/WatchToUnlockPopUp.h"

namespace tb {

using namespace ui::theme;
using pagekit::OnClick;

namespace {

// Above the level's pages and the loading screen, under the update prompt and the toast.
constexpr int kRewardsOrder = 60;
// Where the bike showcase stands: far under every scene's world, out of its cameras' sight.
constexpr Vector3 kShowcaseAt{0, -2000, 0};
// The garage's bikes that the watch-to-unlock offer gives away (its video bikes, numbered from 1).
const std::vector<int> kOfferedBikes = {3, 5, 7, 9};

// Colour channels are given as 0 to 255 and scaled to 0 to 1, but alpha is already 0 to 1:
// Rgb(255, 140, 40) is opaque, and 0.97f passes through unchanged.
Vector4 Rgb(float r, float g, float b, float a = 1) {
    return {r / 255.f, g / 255.f, b / 255.f, a};
}

// A pop-up's root: stretched over the screen, with a shade that fades in behind its panel.
GameObject* PopUpRoot(Transform* canvas, const std::string& name, bool shade = true) {
    GameObject* root = Node(canvas, name, {{1280, 720}, {0, 0}});
    // Stretch ties the node to its parent's edges, so the 1280 by 720 given above does not limit
    // it on other screen shapes.
    root->GetComponent<ui::RectTransform>()->Stretch();
    GameObject* s = Node(root->transform(), "Shade", {{1280, 720}, {0, 0}});
    s->GetComponent<ui::RectTransform>()->Stretch();
    auto* img = s->AddComponent<ui::Image>();
    // With shade off the node and its image are still made, at alpha 0 and without a fade. The 0.7
    // here and the fadeAmount below are the same value and should change together.
    img->color = {0.02f, 0.02f, 0.06f, shade ? 0.7f : 0.f};
    if (shade) {
        auto* fade = s->AddComponent<FadeEffectHandler>();
        fade->fadeAmount = 0.7f;
        fade->fadeTime = 0.3f;
    }
    return root;
}

// Slow rays behind a reward, turning for as long as the pop-up is up.
void Rays(Transform* parent, const Place& at, Vector4 colour) {
    GameObject* rays = Node(parent, "Rays", at);
    // Six bars turned in steps of 30 degrees, from 0 to 150. Each bar is as wide as the whole node
    // and crosses its centre, so its two ends look like two rays and the six fill the circle.
    for (int i = 0; i < 6; ++i) {
        ui::Image* ray =
            Panel(rays->transform(), "Ray" + std::to_string(i), {{at.size.x, 46}, {0, 0}}, colour, 23);
        ray->shadowSize = 0;
        ray->outlineWidth = 0;
        // The rays are decoration and must not take taps meant for something beneath them.
        ray->raycastTarget = false;
        ray->transform()->setLocalEulerAngles({0, 0, 30.f * static_cast<float>(i)});
    }
    auto* spin = rays->AddComponent<Rotateobject>();
    spin->speed = 24.f;
    spin->direction = Direction::anticlockwise;
}

// The coin burst of a claim: coins that fly out from the reward.
GameObject* Burst(Transform* parent, Vector2 at) {
    GameObject* burst = Node(parent, "CoinEffect", {{10, 10}, at});
    // The coins all start stacked on the burst's centre; CoinBurst is what moves them.
    for (int i = 0; i < 12; ++i) CoinIcon(burst->transform(), "Coin" + std::to_string(i), {{64, 64}, {0, 0}});
    burst->AddComponent<CoinBurst>();
    // Stays off until a claim: OfflineEarningsPage::Pay, for one, switches it on to play it.
    burst->SetActive(false);
    return burst;
}

// A button that plays a rewarded video: the video badge on its left, pulsing.
ui::Button* VideoButton(Transform* parent, const std::string& name, const std::string& label,
                        const Place& at) {
    ui::Button* b = MakeButton(parent, name, label, at, ButtonStyle::Success, 34);
    // Makes room for the badge: the text moves 28 to the right and loses 90 of its width, so a 300
    // wide button keeps 210 for its label. Longer labels have to fit that.
    if (Transform* l = b->transform()->Find("Label")) {
        auto* rt = l->GetComponent<ui::RectTransform>();
        rt->setAnchoredPosition({28, 2});
        rt->sizeDelta.x = at.size.x - 90;
    }
    auto* icon = Node(b->transform(), "VideoIcon", {{54, 54}, {44, 0}, {0, 0.5f}})->AddComponent<ui::Image>();
    icon->sprite = pagekit::VideoIcon();
    // A tap on the badge has to reach the button under it.
    icon->raycastTarget = false;
    icon->gameObject()->AddComponent<LoopScaleTweenAnim>();
    return b;
}

// A plain text button whose first child is its text ("No, thanks").
ui::Button* TextButton(Transform* parent, const std::string& name, const std::string& label,
                       const Place& at) {
    GameObject* o = Node(parent, name, at);
    ui::Text* t = Label(o->transform(), "Label", label, {at.size, {0, 0}}, 26, true, kMuted);
    t->raycastTarget = false;
    // The button needs a graphic to be hit, and the text has its raycast switched off. This image
    // has alpha 0, so it is not seen, yet it makes the full size of the node tappable rather than
    // just the letters.
    auto* hit = o->AddComponent<ui::Image>();
    hit->color = {1, 1, 1, 0};
    auto* b = o->AddComponent<ui::Button>();
    b->targetGraphic = hit;
    return b;
}

// The reward in the middle of a panel: turning rays, a big coin and the amount under it.
ui::Text* RewardDisplay(Transform* panel, float y) {
    // Made from back to front, since later siblings are drawn over earlier ones: rays, then the
    // coin, then the amount. The "0" is a placeholder until the caller's behaviour writes the real
    // number into the returned text.
    Rays(panel, {{300, 300}, {0, y}}, {1, 0.78f, 0.2f, 0.32f});
    CoinIcon(panel, "Coin", {{150, 150}, {0, y + 10}});
    ui::Text* amount = Title(panel, "Amount", "0", {{420, 80}, {0, y - 100}}, 64);
    amount->color = kGold;
    return amount;
}

// Both targets are functions, called when the key goes down, so they can follow the pop-up's state
// and may name a button that is assigned later. Passing nullptr for one leaves its key taken but
// without effect.
void Keys(GameObject* root, std::function<ui::Button*()> enter, std::function<ui::Button*()> back) {
    auto* keys = root->AddComponent<PopUpKeys>();
    keys->enter = std::move(enter);
    keys->back = std::move(back);
}

// The panel that the widgets sit on. Its object becomes the behaviour's PopUp pointer, the part
// that slides in, while the shade stays on the root and does not move with it.
ui::Image* Card(Transform* root, Vector2 size) {
    ui::Image* card = Panel(root, "PopUp", {size, {0, 0}}, Rgb(26, 30, 56, 0.97f), 30);
    card->outlineWidth = 3;
    card->outlineColor = {1, 0.78f, 0.25f, 0.6f};
    return card;
}

// Positions count from the anchor given as the third part of a place: {0.5f, 1} is the middle of
// the card's top edge, so -58 lies below it, {0.5f, 0} is the middle of the bottom edge, and {1,
// 1} is the top right corner.
void BuildDailyGift(Transform* canvas) {
    GameObject* root = PopUpRoot(canvas, "DailyGiftPage");
    ui::Image* card = Card(root->transform(), {780, 540});
    Transform* c = card->transform();
    Title(c, "Title", "DAILY GIFT", {{600, 90}, {0, -58}, {0.5f, 1}}, 62);
    Label(c, "Subtitle", "Come back every day for more coins!", {{680, 40}, {0, -116}, {0.5f, 1}}, 26, false,
          kMuted);
    auto* page = root->AddComponent<DailyGiftPage>();
    page->PopUp = card->gameObject();
    page->RewardValueTxt = RewardDisplay(c, 20);
    // Centred on the coin: RewardDisplay was given y 20 and puts the coin 10 higher, at 30. Move
    // one and the other has to follow.
    page->CoinEffect = Burst(c, {0, 30});
    page->ClaimDouble = VideoButton(c, "ClaimDouble", "CLAIM 2X", {{300, 96}, {-170, 80}, {0.5f, 0}});
    page->Claim =
        MakeButton(c, "Claim", "CLAIM", {{260, 96}, {170, 80}, {0.5f, 0}}, ButtonStyle::Secondary, 36);
    page->CloseBtn = RoundButton(c, "CloseBtn", "X", {{76, 76}, {-44, -44}, {1, 1}}, ButtonStyle::Danger);
    // The handlers keep a plain pointer to the page, which sits on the root above these buttons
    // and so belongs to the same tree.
    OnClick(page->ClaimDouble, [page] { page->ClaimVideoBtnClick(); });
    OnClick(page->Claim, [page] { page->ClaimBtnClick(); });
    OnClick(page->CloseBtn, [page] { page->Close(); });
    // Enter goes to the plain claim, so a key press does not start a video by accident.
    Keys(
        root, [page] { return page->Claim; }, [page] { return page->CloseBtn; });
}

// Laid out like the daily gift but without a close button: the page is left through one of its two
// claims, and it closes itself after paying.
void BuildOfflineEarnings(Transform* canvas) {
    GameObject* root = PopUpRoot(canvas, "OfflineEarningsPage");
    ui::Image* card = Card(root->transform(), {780, 540});
    Transform* c = card->transform();
    Title(c, "Title", "OFFLINE EARNINGS", {{700, 90}, {0, -58}, {0.5f, 1}}, 58);
    Label(c, "Subtitle", "Your crew kept riding while you were away", {{700, 40}, {0, -116}, {0.5f, 1}}, 26,
          false, kMuted);
    auto* page = root->AddComponent<OfflineEarningsPage>();
    page->PopUp = card->gameObject();
    page->CoinsTxt = RewardDisplay(c, 20);
    page->CoinsBlastEffect = Burst(c, {0, 30});
    page->ClaimDouble = VideoButton(c, "ClaimDouble", "CLAIM 2X", {{300, 96}, {-170, 80}, {0.5f, 0}});
    page->Claim =
        MakeButton(c, "Claim", "CLAIM", {{260, 96}, {170, 80}, {0.5f, 0}}, ButtonStyle::Secondary, 36);
    OnClick(page->ClaimDouble, [page] { page->Claim_DoubleClick(); });
    OnClick(page->Claim, [page] { page->ClaimBtnClick(); });
    // There is no way out without a claim, so Escape gets no target; PopUpKeys still takes the key
    // from the page below.
    Keys(
        root, [page] { return page->Claim; }, nullptr);
}

// The same card once more, a little smaller, with its text in Desc and the amount in RewardDesc.
// The title, description and number set here are starting texts. As on the offline page, Enter
// claims and Escape has no target.
void BuildCoinsAdded(Transform* canvas) {
    GameObject* root = PopUpRoot(canvas, "CoinsAddedPopUp");
    ui::Image* card = Card(root->transform(), {740, 520});
    Transform* c = card->transform();
    Title(c, "Title", "REWARD", {{600, 90}, {0, -58}, {0.5f, 1}}, 62);
    auto* pop = root->AddComponent<CoinsAddedPopUp>();
    pop->PopUp = card->gameObject();
    pop->Desc = Label(c, "Desc", "Enjoy your coins!", {{660, 40}, {0, -116}, {0.5f, 1}}, 28, true, kWhite);
    pop->RewardDesc = RewardDisplay(c, 20);
    pop->Claim2XBtn = VideoButton(c, "Claim2XBtn", "CLAIM 2X", {{300, 96}, {-160, 76}, {0.5f, 0}});
    pop->ClaimBtn =
        MakeButton(c, "ClaimBtn", "CLAIM", {{240, 96}, {170, 76}, {0.5f, 0}}, ButtonStyle::Secondary, 36);
    OnClick(pop->Claim2XBtn, [pop] { pop->Claim2XBtnClick(); });
    OnClick(pop->ClaimBtn, [pop] { pop->ClaimBtnClick(); });
    Keys(
        root, [pop] { return pop->ClaimBtn; }, nullptr);
}

// A wrapped present drawn from boxes: the box, its lid, the ribbons and a bow.
void Present(Transform* parent, Vector2 at) {
    GameObject* gift = Node(parent, "Present", {{220, 220}, at});
    Transform* g = gift->transform();
    // Flat pieces: only the box casts a shadow.
    const auto piece = [g](const char* name, const Place& at, Vector4 colour, float radius, float tilt = 0) {
        // The order of the calls is the order of drawing, so the ribbons have to come after the
        // box and lid, and the bow last.
        ui::Image* p = Panel(g, name, at, colour, radius);
        p->raycastTarget = false;
        p->shadowSize = 0;
        p->outlineWidth = 0;
        p->transform()->setLocalEulerAngles({0, 0, tilt});
    };
    // The box reaches from y -106 to 34 (centre -36, height 140) and the lid from 28 to 76, so
    // they overlap by 6 and no gap shows. The upright ribbon runs from -106 to 82, over both.
    Panel(g, "Box", {{180, 140}, {0, -36}}, kRed, 14)->raycastTarget = false;
    piece("Lid", {{206, 48}, {0, 52}}, Rgb(255, 90, 90), 12);
    piece("RibbonV", {{34, 188}, {0, -12}}, kGold, 6);
    piece("RibbonH", {{206, 20}, {0, 52}}, kGold, 6);
    // The two halves of the bow mirror each other: x -34 and 34, tilt 25 and -25.
    piece("BowL", {{66, 40}, {-34, 92}}, kGold, 20, 25);
    piece("BowR", {{66, 40}, {34, 92}}, kGold, 20, -25);
    auto* wobble = gift->AddComponent<LoopScaleTweenAnim>();
    // Wider while lower: x scales towards 1.06 as y scales towards 0.95, which reads as a soft
    // squash rather than a change of size.
    wobble->_xx = 1.06f;
    wobble->_yy = 0.95f;
    wobble->_time = 0.6f;
    wobble->_easetype = tween::Ease::EaseInOutSine;
}

void BuildGiftBox(Transform* canvas) {
    GameObject* root = PopUpRoot(canvas, "GiftBoxPopUp");
    ui::Image* card = Card(root->transform(), {720, 560});
    Transform* c = card->transform();
    Title(c, "Title", "FREE GIFT!", {{600, 90}, {0, -58}, {0.5f, 1}}, 62);
    // Here the rays are added directly instead of through RewardDisplay, because the amount is not
    // drawn until the video has been watched. They share the present's centre at y 20 and are made
    // first, so they lie behind it.
    Rays(c, {{320, 320}, {0, 20}}, {1, 0.78f, 0.2f, 0.3f});
    Present(c, {0, 20});
    Label(c, "Desc", "Watch a short video to open the gift box", {{640, 40}, {0, 170}, {0.5f, 0}}, 26, false,
          kMuted);
    auto* pop = root->AddComponent<GiftBoxPopUp>();
    pop->PopUp = card->gameObject();
    pop->ContinueBtn = VideoButton(c, "ContinueBtn", "OPEN", {{300, 96}, {0, 96}, {0.5f, 0}});
    pop->NoThanksBtn = TextButton(c, "NoThanksBtn", "No, thanks", {{220, 50}, {0, 32}, {0.5f, 0}});
    OnClick(pop->ContinueBtn, [pop] { pop->ContinueBtnClick(); });
    OnClick(pop->NoThanksBtn, [pop] { pop->NoThanksBtnClick(); });
    // Enter starts the video here, as there is no plain claim. Escape declines, and has no effect
    // until the late "No, thanks" button has grown in far enough for PopUpKeys.
    Keys(
        root, [pop] { return pop->ContinueBtn; }, [pop] { return pop->NoThanksBtn; });
}

// The showcase: a turntable in a small showroom far under the world, seen by its own camera over
// the scene's, with one model per offered bike.
GameObject* BuildShowcase(std::vector<GameObject*>& models) {
    GameObject* root = GameObject::Create("Upgrades_N_Camera");
    // The pop-ups' canvas survives scene loads and keeps pointers to these models, so the showroom
    // has to survive as well.
    DontDestroyOnLoad(root);
    root->transform()->setPosition(kShowcaseAt);
    Transform* r = root->transform();
    GameObject* camObj = GameObject::Create("ShowcaseCamera", r);
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 38.f;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 150.f;
    cam->depth = 5;
    camObj->transform()->setLocalPosition({-17.f, 8.5f, 22.f});
    // LookAt takes a world position, hence the added kShowcaseAt, while the camera's own position
    // above is local. The aim is beside the turntable's centre, not on it, which moves the bike to
    // the right of the picture and leaves the left for the panel.
    camObj->transform()->LookAt(kShowcaseAt + Vector3{4.8f, 3.6f, 3.6f});

    const MaterialPtr world = models::WorldMaterial();
    const MaterialPtr glow = models::GlowMaterial();
    models::CreateModel("Floor", models::Plane(220, 220, Rgb(34, 38, 58)), {world}, r)
        ->transform()
        ->setLocalPosition({0, -0.05f, -20});
    models::CreateModel("Wall", models::Box({600, 300, 1}, Rgb(28, 31, 52)), {world}, r)
        ->transform()
        ->setLocalPosition({0, 120, -40});
    // The view's left edge runs almost along the back wall: a side wall closes the room there.
    models::CreateModel("SideWall", models::Box({1, 300, 600}, Rgb(24, 27, 46)), {world}, r)
        ->transform()
        ->setLocalPosition({140, 120, 0});
    // Five glowing strips at x -40, -20, 0, 20 and 40. Their z of -39.2 keeps them just in front
    // of the back wall, which is 1 thick and stands at -40; any further back they would sink into
    // it.
    for (int i = 0; i < 5; ++i)
        models::CreateModel("Strip" + std::to_string(i), models::Box({1.2f, 40, 0.4f}, Rgb(255, 140, 40)),
                            {glow}, r)
            ->transform()
            ->setLocalPosition({-40.f + 20.f * static_cast<float>(i), 20, -39.2f});
    models::CreateModel("Turntable", models::Cylinder(8.5f, 0.8f, 40, Rgb(60, 66, 96)), {world}, r)
        ->transform()
        ->setLocalPosition({0, -0.4f, 0});
    models::CreateModel("TurntableRing", models::Cylinder(8.9f, 0.3f, 40, Rgb(255, 150, 40)), {glow}, r)
        ->transform()
        ->setLocalPosition({0, -0.5f, 0});
    // The spinner's forward axis points up, so its constant spin about z turns the bike about up.
    GameObject* spinner = GameObject::Create("Spinner", r);
    spinner->transform()->setLocalEulerAngles({-90, 0, 0});
    auto* spin = spinner->AddComponent<Rotateobject>();
    spin->speed = 22.f;
    for (const int id : kOfferedBikes) {
        GameObject* holder = GameObject::Create("Sportbike_" + std::to_string(id), spinner->transform());
        // Undoes the spinner's -90 degrees about x, so the bike stands upright while the spinner
        // turns it.
        holder->transform()->setLocalEulerAngles({90, 0, 0});
        // Offered bikes count from 1 and models from 0: bike 3 is model 2. The outfit number wraps
        // around, so there may be fewer outfits than bikes.
        models::BuildBikeWithRider(id - 1, (id - 1) % models::outfitCount(), holder->transform());
        holder->SetActive(false);
        // One model is added per entry of kOfferedBikes, in the same order, so an index into that
        // list also finds the bike's model here. Each stays hidden until it is picked.
        models.push_back(holder);
    }
    // The world's bend follows the ride in the level; the showroom stands straight in every scene.
    std::vector<MeshRenderer*> renderers;
    // The true asks for inactive objects too: the bikes were just switched off and would otherwise
    // keep their bend. This has to come after all models are built.
    root->GetComponentsInChildren(renderers, true);
    // Maps each bending material to its one straight copy, so renderers that shared a material go
    // on sharing one instead of each getting its own.
    std::map<const Material*, MaterialPtr> straight;
    for (MeshRenderer* m : renderers)
        for (MaterialPtr& mat : m->materials) {
            // Empty slots and materials that do not bend stay as they are.
            if (!mat || !mat->bend) continue;
            MaterialPtr& copy = straight[mat.get()];
            if (!copy) {
                // A copy is changed rather than the material itself, which may be in use by models
                // outside the showroom; clearing its bend in place would straighten those too.
                copy = std::make_shared<Material>(*mat);
                copy->bend = false;
            }
            mat = copy;
        }
    GameObject* key = GameObject::Create("ShowcaseLight", r);
    key->AddComponent<Light>()->intensity = 1.1f;
    key->transform()->setEulerAngles({40, 35, 0});
    // Off as a whole, camera included, so it draws nothing over the scenes until the offer is
    // shown.
    root->SetActive(false);
    return root;
}

void BuildWatchToUnlock(Transform* canvas, AdManager& manager) {
    // No shade here: a dark layer over the screen would also dim the bike that the showcase camera
    // draws behind the canvas.
    GameObject* root = PopUpRoot(canvas, "WatchToUnlockPopUp", false);
    auto* pop = root->AddComponent<WatchToUnlockPopUp>();
    // UnlockUpgradeIndexs and AllUpgrades run in parallel: entry 0 is bike 3 in the one and its
    // model in the other. Both come from kOfferedBikes, so adding a bike there extends both.
    pop->UnlockUpgradeIndexs = kOfferedBikes;
    // One call fills two owners' pointers: the manager gets the showroom's root, to switch the
    // view, and the pop-up gets the models, to choose between them.
    manager.Upgrades_N_Camera = BuildShowcase(pop->AllUpgrades);

    // The panel stands on the left; the bike turns on the right.
    GameObject* side = Node(root->transform(), "Side", {{500, 620}, {300, 0}, {0, 0.5f}});
    ui::Image* card = Card(side->transform(), {500, 620});
    Transform* c = card->transform();
    pop->PopUp = card->gameObject();
    // The name sits on the card itself and not in either layer below, so it stays up when the
    // offer gives way to the congratulations. The text is a placeholder.
    pop->ItemName = Title(c, "ItemName", "SPORT BIKE_3", {{460, 70}, {0, -150}, {0.5f, 1}}, 44);
    pop->ItemName->color = kGold;

    // The offer and the congratulations are two layers of the card's full size in the same place.
    // They are meant to be shown one at a time, and IsShowUnlockedPop tells which one the keys act
    // on.
    GameObject* offer = Node(c, "WatchTounlockPop", {{500, 620}, {0, 0}});
    Transform* o = offer->transform();
    Title(o, "Title", "FREE BIKE!", {{460, 90}, {0, -66}, {0.5f, 1}}, 60);
    Label(o, "Desc", "Watch a video to unlock this bike for free", {{420, 90}, {0, -10}}, 28, false, kWhite);
    ui::Button* watch = VideoButton(o, "WatchToUnlockBtn", "UNLOCK", {{320, 100}, {0, 150}, {0.5f, 0}});
    OnClick(watch, [pop] { pop->WatchToUnlockBtnClick(); });
    pop->NoThanksBtn = TextButton(o, "NoThanksBtn", "No, thanks", {{240, 54}, {0, 70}, {0.5f, 0}});
    OnClick(pop->NoThanksBtn, [pop] { pop->Close(); });
    pop->WatchTounlockPop = offer;

    GameObject* done = Node(c, "CongratulationsPop", {{500, 620}, {0, 0}});
    Transform* d = done->transform();
    Title(d, "Title", "CONGRATULATIONS!", {{480, 90}, {0, -66}, {0.5f, 1}}, 46);
    Label(d, "Desc", "The bike is yours.\nRide it from the garage!", {{420, 100}, {0, -10}}, 30, false,
          kWhite);
    ui::Button* go =
        MakeButton(d, "ContinueBtn", "CONTINUE", {{320, 100}, {0, 110}, {0.5f, 0}}, ButtonStyle::Primary, 38);
    OnClick(go, [pop] { pop->ContinueBtnClick(); });
    pop->CongratulationsPop = done;
    // The targets follow the layer that is up. Before the unlock Enter plays the video and Escape
    // declines; after it both press CONTINUE, so neither key can reach a button of the hidden
    // offer.
    Keys(
        root, [pop, watch, go] { return pop->IsShowUnlockedPop ? go : watch; },
        [pop, go] { return pop->IsShowUnlockedPop ? go : pop->NoThanksBtn; });
}

}  // namespace

// Run this once per manager: every call adds another pair of controllers and another canvas. The
// controllers go on the manager's own object and so live as long as it does.
void BuildRewardPopUps(AdManager& manager) {
    manager.gameObject()->AddComponent<DateController>();
    manager.gameObject()->AddComponent<CallbacksController>();
    GameObject* canvas = MakeSurvivingCanvas("RewardsCanvas", kRewardsOrder);
    Transform* c = canvas->transform();
    BuildDailyGift(c);
    BuildOfflineEarnings(c);
    BuildGiftBox(c);
    BuildWatchToUnlock(c, manager);
    // Last, so it lies over the gift box that opens it.
    BuildCoinsAdded(c);
}

}  // namespace tb

// The classic menu "MainMenu": its panels are 3D boards and buttons on a stage of their own, over
// the ride that runs by itself behind them.
//
// Panels, each an object on the stage that is shown or hidden as a whole:
//   "MainMenuPanel"   title, PLAY, STORE, MORE GAMES, SHARE, RATE US and the way back to the game's
//                     own front end (MainMenu)
//   "BikeShowcase"    the six classic bikes on a turntable, the chosen one shown
//   "BikeChooser"     the chosen bike's name, top speed and price, the arrows, PLAY or BUY, FREE
//                     COINS and back (BIKESelection)
//   "BuyPopUp"        the confirmation of a purchase (buyPopUP)
//   "FreeCoins"       the other games of the publisher (freeCoinsADpromotion)
//   "StorePanel"      nitro refills and magnet levels (PurchaseItems)
//   "WorldSelection"  four worlds with a spinning diorama of each (levelSelection)
//   "LevelSelection"  the eight levels of the world (SubLevelSelection)
//   "LoadingSpinner"  a spinning tyre while the world loads (LoadingSpin)
// The wallet (TotalCoins) stays in the top right corner on every panel.
#include <array>
#include <string>

#include "app/Autoplay.h"
#include "app/ClassicBikes.h"
#include "app/ClassicKit.h"
#include "app/ClassicRoad.h"
#include "app/ClassicScenes.h"
#include "app/LevelContent.h"
#include "app/SceneSounds.h"
#include "content/Models.h"
#include "frontend/BIKESelection.h"
#include "frontend/LoadingSpin.h"
#include "frontend/MainMenu.h"
#include "frontend/PurchaseItems.h"
#include "frontend/SubLevelSelection.h"
#include "frontend/buyPopUP.h"
#include "frontend/freeCoinsADpromotion.h"
#include "frontend/levelSelection.h"
#include "level/ButtonPictures.h"
#include "level/ClassicWorlds.h"
#include "level/StoreKeys.h"
#include "level/TotalCoins.h"
#include "level/UIControl.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/TextMesh.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "rivals/MenuBIKECamera.h"
#include "rivals/MenuPlayController.h"
#include "rivals/UIControl_AI.h"

namespace tb {

namespace {

using namespace classic;
using pictures::ButtonLook;
using pictures::Icon;

// Builds the whole menu in one go, then leaves it to its screens and behaviours.
// BuildClassicMenuScene makes the road, the ride's camera and the stage, and each builder then
// fills its slots in one shared MenuPanels. The order of the builders matters, because later
// panels copy pointers that earlier ones have stored. Links that point the other way, to panels
// built later, are set once every panel is there. The main panel and the showcase stay shown; each
// other panel is hidden at the end of its own builder. Three small behaviours follow the chosen
// bike, write the loading caption and start the ride.
GameObject* Panel(Transform* stage, const std::string& name) {
    GameObject* p = GameObject::Create(name, stage);
    OnStage(p);
    return p;
}

// A null button gives a null renderer, so the lists built from it keep their length and order even
// if an entry is empty.
MeshRenderer* RendererOf(ButtonFace* b) {
    return b ? b->face : nullptr;
}

// Returns a copy of the button's two pictures, or a default pair for a null button.
PicturePair PairOf(ButtonFace* b) {
    return b ? b->pictures : PicturePair{};
}

// A corner button kept at a screen corner whatever the screen's shape.
ButtonFace* CornerButton(Transform* parent, Camera* view, const std::string& name, const ButtonLook& look,
                         Vector2 viewport, Vector2 offset, float size) {
    // The button is made at its parent's origin because the anchor decides its place. Viewport {0,
    // 1} with offset {1.3, -1.3} means the top left corner, moved 1.3 to the right and 1.3 down.
    ButtonFace* b = Button(parent, name, look, {0, 0, 0}, {size, size});
    auto* a = b->gameObject()->AddComponent<ViewportAnchor>();
    a->view = view;
    a->viewport = viewport;
    a->offset = offset;
    return b;
}

// Shows the bike chosen in the chooser on the turntable, whichever panel is up.
class ShowChosenBike : public Behaviour {
  public:
    // The position in this list is the bike's number, so the order must match BIKEIndex.
    std::vector<GameObject*> models;
    GameObject* hideOver = nullptr;  // a panel the bike would poke through (the store)
    // Compares the models with the chosen index on every call, so whatever changes BIKEIndex does
    // not have to tell the turntable about it.
    void LateUpdate() override {
        // While the store is up the choice becomes -1, which equals no position in the list, so
        // all the bikes are switched off. When the store closes, the chosen one comes back by
        // itself.
        const int chosen = hideOver && hideOver->activeSelf() ? -1 : BIKESelection::BIKEIndex;
        // SetActive is called only on a model whose state is wrong. Going from bike 1 to bike 2
        // switches model 1 off and model 2 on and leaves the others alone.
        for (size_t i = 0; i < models.size(); ++i)
            if (models[i] && models[i]->activeSelf() != (static_cast<int>(i) == chosen))
                models[i]->SetActive(static_cast<int>(i) == chosen);
    }
};

// The names of the worlds as the buttons show them.
constexpr std::array<const char*, 4> kWorldLabels = {"SNOWY PASS", "CITY", "MEADOW", "DESERT"};

// The caption of the spinner: the world and level about to load.
class LoadingCaption : public Behaviour {
  public:
    TextMesh* text = nullptr;
    // The caption is put together each time the spinner is shown, so it names the world and level
    // chosen by then, not those at the time the menu was built.
    void OnEnable() override {
        // BuildSpinner adds this component first and sets its text afterwards, so an enable in
        // between has nothing to write to.
        if (!text) return;
        const World* w = WorldOfScene(levelSelection::levelName);
        // The distance of w from the start of kWorlds is its index, so kWorldLabels must keep the
        // order of kWorlds. An unknown scene leaves the name empty. The stored level counts from
        // 0: a stored 2 reads as LEVEL 3.
        text->text = std::string(w ? kWorldLabels[static_cast<size_t>(w - kWorlds.data())] : "") +
                     "  -  LEVEL " + std::to_string(Prefs::GetInt(StoreKeys::SELECT_LEVEL, 0) + 1);
    }
};

// Places the ride's bike models in the menu camera's hands and starts the ride's spawners, once
// the ride controller has placed the bike.
class MenuRideStart : public Behaviour {
  public:
    MenuPlayController* ride = nullptr;
    MenuBIKECamera* camera = nullptr;
    // This waits for Start because playerObj is set by the ride controller, not by the scene
    // builder. Without a player the camera gets no models, but the ride is still started.
    void Start() override {
        if (!ride) return;
        if (camera && ride->playerObj)
            for (GameObject* m : MenuBikeModels(*ride->playerObj)) camera->BIKEMeshObjs.emplace_back(m);
        ride->OnGameStart();
    }
};

// The roots of the panels, each null until its builder has run. The struct is a local of
// BuildClassicMenuScene, so screens must copy the pointers they need and not hold on to the struct
// itself.
struct MenuPanels {
    GameObject* menu = nullptr;
    GameObject* showcase = nullptr;
    GameObject* chooser = nullptr;
    GameObject* popUp = nullptr;
    GameObject* freeCoins = nullptr;
    GameObject* store = nullptr;
    GameObject* worlds = nullptr;
    GameObject* levels = nullptr;
    GameObject* spinner = nullptr;
    // One model for each bike, in the order of the bike numbers; both the turntable and the
    // chooser work from it.
    std::vector<GameObject*> bikeModels;
};

// A panel's screen, picking its buttons through the stage's camera on the stage's layer.
template <typename Screen>
Screen* AddScreen(GameObject* panel, const Stage& stage) {
    // Works for any screen type with the fields uiCamera and buttonLayers. Both must name the
    // stage, since the buttons are not on the ride's camera.
    auto* screen = panel->AddComponent<Screen>();
    screen->uiCamera = stage.camera;
    screen->buttonLayers = kStageMask;
    return screen;
}

// The world and level choosers go back and forth between the same panels.
template <typename Chooser>
void LinkPanels(Chooser& sel, const MenuPanels& p, GameObject* own) {
    // Copies the pointers as they are now, so the main panel, the showcase and the chooser have to
    // be built before this is called.
    sel.BIKESelection = p.chooser;
    sel.menuObj = p.menu;
    sel.garageObj = p.showcase;
    sel.panel = own;
}

// Runs first, because the chooser, the store and both selection panels copy p.menu. The way on to
// the chooser and the store is set later, when those panels exist.
void BuildMainPanel(MenuPanels& p, const Stage& stage) {
    Transform* s = stage.root->transform();
    p.menu = Panel(s, "MainMenuPanel");
    Transform* m = p.menu->transform();
    Title(m, "Title", "THROTTLE BRAWL", {-6.6f, 5.55f, 0}, 1.12f);
    GameObject* ribbon = Board(m, "Ribbon", {-6.6f, 4.1f, 0.2f}, {5.2f, 1.05f}, {0.85f, 0.3f, 0.08f, 1});
    Text(ribbon->transform(), "Classic", "CLASSIC", {0, 0, 0}, 0.7f);
    // A larger z lies further back on the stage: the backing at 0.6 is behind the ribbon at 0.2
    // and the buttons at 0.
    Board(m, "Backing", {-6.6f, -1.45f, 0.6f}, {9.4f, 9.6f}, kBoardBlue);
    auto* menu = AddScreen<MainMenu>(p.menu, stage);
    menu->menuObj = p.menu;
    ButtonFace* play = Button(m, "Play", PlateLook("PLAY", Icon::Play, kButtonGreen, 320, 112),
                              {-6.6f, 1.55f, 0}, {8.f, 2.8f});
    ButtonFace* store =
        Button(m, "Store", PlateLook("STORE", Icon::Store, kButtonOrange), {-8.75f, -1.2f, 0}, {3.9f, 1.7f});
    ButtonFace* more =
        Button(m, "more", PlateLook("MORE", Icon::More, kButtonBlue), {-4.45f, -1.2f, 0}, {3.9f, 1.7f});
    ButtonFace* share =
        Button(m, "Share", PlateLook("SHARE", Icon::Share, kButtonBlue), {-8.75f, -3.15f, 0}, {3.9f, 1.7f});
    Button(m, "RateUs", PlateLook("RATE", Icon::Star, kButtonOrange), {-4.45f, -3.15f, 0}, {3.9f, 1.7f});
    Button(m, "exitClassic", PlateLook("MAIN MENU", Icon::Exit, kButtonGrey, 320, 96), {-6.6f, -5.1f, 0},
           {6.4f, 1.45f});
    // The list carries no names, so position is what tells the buttons apart: play, more, share,
    // store. That is not the order in which they are built above.
    menu->menuButtonRenders = {RendererOf(play), RendererOf(more), RendererOf(share), RendererOf(store)};
    menu->playTexture = PairOf(play);
    menu->moreTexture = PairOf(more);
    menu->shareTexture = PairOf(share);
    menu->storeTexture = PairOf(store);
}

// Fills both p.showcase and p.bikeModels, and the chooser needs the two of them.
void BuildShowcase(MenuPanels& p, const Stage& stage) {
    p.showcase = GameObject::Create("BikeShowcase", stage.root->transform());
    p.showcase->transform()->setLocalPosition({6.3f, -2.9f, 3.f});
    p.showcase->transform()->setLocalScale({0.62f, 0.62f, 0.62f});
    const MeshPtr table = models::Cylinder(7.f, 0.6f, 32, {0.24f, 0.27f, 0.4f, 1});
    models::CreateModel("Turntable", table, {models::WorldMaterial()}, p.showcase->transform())
        ->transform()
        ->setLocalPosition({0, -0.3f, 0});
    const MeshPtr ring = models::Cylinder(7.3f, 0.25f, 32, {1.f, 0.55f, 0.12f, 1});
    models::CreateModel("TurntableRing", ring, {models::GlowMaterial()}, p.showcase->transform())
        ->transform()
        ->setLocalPosition({0, -0.45f, 0});
    GameObject* spinner = GameObject::Create("Spinner", p.showcase->transform());
    auto* spin = spinner->AddComponent<Spin>();
    spin->sway = 30.f;
    spin->baseYaw = 125.f;
    // Bikes are added in number order, which makes the position in p.bikeModels equal to the
    // bike's number.
    for (int i = 0; i < models::classicBikeCount(); ++i) {
        GameObject* bike = models::BuildClassicBike(i, spinner->transform());
        bike->setName("ShowBike" + std::to_string(i));
        bike->transform()->setLocalPosition({0, 0, 0.4f});
        // The rider is built on the bike's own "Seat" node, so it turns, shows and hides together
        // with its bike.
        models::BuildRider(RiderOutfit(i), bike->transform()->FindDeep("Seat"));
        // Sets the right state at once, so the turntable does not depend on ShowChosenBike having
        // run before the first picture.
        bike->SetActive(i == BIKESelection::BIKEIndex);
        p.bikeModels.push_back(bike);
    }
    // The list is copied here, so this has to stay after the loop; a bike added to p.bikeModels
    // later would not be switched.
    p.showcase->AddComponent<ShowChosenBike>()->models = p.bikeModels;
    // Comes last so that the table, the ring and the bikes already hang below the showcase when it
    // is put on the stage.
    OnStage(p.showcase);
}

// Needs the main panel and the showcase. Its links to the pop-up, the free coins and the worlds
// are made in BuildClassicMenuScene, as those panels themselves need p.chooser.
void BuildChooser(MenuPanels& p, const Stage& stage, GameObject* wallet) {
    Transform* s = stage.root->transform();
    p.chooser = Panel(s, "BikeChooser");
    Transform* c = p.chooser->transform();
    auto* chooser = AddScreen<BIKESelection>(p.chooser, stage);
    chooser->BIKESelectionMenu = p.chooser;
    chooser->menuObj = p.menu;
    chooser->garageObj = p.showcase;
    // These are the same objects ShowChosenBike switches, so a state that disagrees with BIKEIndex
    // lasts only until its next update.
    chooser->BIKEMeshObjs = p.bikeModels;
    Title(c, "Heading", "CHOOSE YOUR BIKE", {-5.6f, 5.5f, 0}, 1.05f);
    GameObject* info = Board(c, "InfoBoard", {-6.6f, 1.4f, 0.5f}, {9.4f, 5.6f}, kBoardBlue);
    Transform* it = info->transform();
    chooser->headingText = Text(it, "headingText", "", {0, 1.45f, 0}, 0.95f, kGoldText);
    chooser->BIKESpeedDisplayText = Text(it, "BIKESpeedDisplayText", "", {0, 0.05f, 0}, 0.7f);
    chooser->BIKEPriceDisplayText = Text(it, "BIKEPriceDisplayText", "", {0, -1.25f, 0}, 0.7f);
    // The arrows stand at x 1.1 and 11.5, whose middle is 6.3, the x of the showcase. Move the
    // three together to keep the bike between them.
    ButtonFace* prev =
        Button(c, "previous", DiscLook(Icon::Left, kButtonBlue, 160), {1.1f, -2.f, 0}, {2.2f, 2.2f});
    ButtonFace* next =
        Button(c, "next", DiscLook(Icon::Right, kButtonBlue, 160), {11.5f, -2.f, 0}, {2.2f, 2.2f});
    ButtonFace* play = Button(c, "play", PlateLook("RIDE", Icon::Play, kButtonGreen, 320, 112),
                              {-6.6f, -3.0f, 0}, {7.f, 2.4f});
    ButtonFace* buy = Button(c, "buyBIKE", PlateLook("BUY", Icon::Coin, kButtonOrange, 320, 112),
                             {-6.6f, -3.0f, 0}, {7.f, 2.4f});
    ButtonFace* free = Button(c, "freeCoins", PlateLook("FREE COINS", Icon::Coin, kButtonBlue, 320, 96),
                              {-6.6f, -5.5f, 0}, {6.f, 1.5f});
    ButtonFace* back = CornerButton(c, stage.camera, "back", DiscLook(Icon::Back, kButtonGrey, 160), {0, 1},
                                    {1.3f, -1.3f}, 1.9f);
    // RIDE and BUY share one place and one size, so just one of them should be active at a time.
    // The chooser therefore gets the button objects themselves, not only their renderers.
    chooser->playButton = play->gameObject();
    chooser->buyButton = buy->gameObject();
    chooser->buttonRenders = {RendererOf(prev), RendererOf(next), RendererOf(play),
                              RendererOf(buy),  RendererOf(back), RendererOf(free)};
    (void)wallet;
    p.chooser->SetActive(false);
}

// Has to follow BuildChooser, because the pop-up keeps a pointer to the chooser's panel.
void BuildPopUp(MenuPanels& p, const Stage& stage) {
    p.popUp = Panel(stage.root->transform(), "BuyPopUp");
    Transform* t = p.popUp->transform();
    Board(t, "Card", {-3.f, 0.3f, 0.3f}, {11.f, 7.4f}, kBoardDark);
    Title(t, "Title", "BUY THIS BIKE?", {-3.f, 2.9f, 0}, 1.f);
    Picture(t, "Coin", {-5.2f, 0.9f, 0}, {1.6f, 1.6f}, pictures::IconPicture(Icon::Coin));
    auto* pop = AddScreen<buyPopUP>(p.popUp, stage);
    pop->costText = Text(t, "costText", "", {-2.4f, 0.9f, 0}, 1.3f);
    pop->BIKESelectionMenu = p.chooser;
    pop->popUp = p.popUp;
    Button(t, "YES", PlateLook("YES", Icon::Check, kButtonGreen), {-5.6f, -1.9f, 0}, {4.4f, 1.9f});
    Button(t, "NO", PlateLook("NO", Icon::Cross, kButtonRed), {-0.4f, -1.9f, 0}, {4.4f, 1.9f});
    p.popUp->SetActive(false);
}

// Like the pop-up it copies p.chooser and so is built after it.
void BuildFreeCoins(MenuPanels& p, const Stage& stage) {
    p.freeCoins = Panel(stage.root->transform(), "FreeCoins");
    Transform* t = p.freeCoins->transform();
    Board(t, "Card", {-3.f, 0.3f, 0.3f}, {12.f, 8.f}, kBoardDark);
    Title(t, "Title", "FREE COINS", {-3.f, 3.2f, 0}, 1.1f);
    Text(t, "Line1", "Try another game of ours", {-3.f, 1.5f, 0}, 0.6f);
    Text(t, "Line2", "and come back for more rides!", {-3.f, 0.6f, 0}, 0.6f);
    auto* promo = AddScreen<freeCoinsADpromotion>(p.freeCoins, stage);
    promo->BIKESelectionMenu = p.chooser;
    promo->panel = p.freeCoins;
    Button(t, "Download", PlateLook("DOWNLOAD", Icon::Play, kButtonGreen, 320, 112), {-5.4f, -1.9f, 0},
           {4.8f, 1.9f});
    Button(t, "BACK", PlateLook("BACK", Icon::Back, kButtonGrey), {-0.6f, -1.9f, 0}, {4.f, 1.9f});
    p.freeCoins->SetActive(false);
}

void BuildStore(MenuPanels& p, const Stage& stage) {
    p.store = Panel(stage.root->transform(), "StorePanel");
    Transform* t = p.store->transform();
    // The card is 21 wide around x 0 and so reaches over the showcase at x 6.3, which is why the
    // store is the panel that hides the bikes.
    Board(t, "Card", {0, -0.2f, 0.5f}, {21.f, 11.6f}, kBoardDark);
    Title(t, "Title", "STORE", {0, 4.6f, 0}, 1.3f);
    auto* shop = AddScreen<PurchaseItems>(p.store, stage);
    shop->mainmenu = p.menu;
    shop->Storemenu = p.store;
    // The nitro card.
    GameObject* nitro = Board(t, "NitroCard", {-5.2f, -0.6f, 0.2f}, {9.2f, 8.4f}, kBoardBlue);
    Transform* n = nitro->transform();
    // The first of the disc's button pictures serves as a still image here; it is a picture, not a
    // button, and cannot be pressed.
    Picture(n, "NitroIcon", {-2.6f, 2.3f, -0.1f}, {2.6f, 2.6f},
            pictures::ButtonPictures(DiscLook(Icon::Nitro, {0.15f, 0.6f, 1.f, 1}, 160))[0]);
    Text(n, "Name", "NITRO", {1.4f, 2.8f, 0}, 0.9f);
    Text(n, "Owned", "REFILLS", {1.0f, 1.7f, 0}, 0.5f, {0.75f, 0.8f, 0.95f, 1});
    shop->NitrousCountTxt = Text(n, "NitrousCountTxt", "0", {2.9f, 1.7f, 0}, 0.7f, kGoldText);
    Text(n, "Line", "One more boost in every run", {0, 0.1f, 0}, 0.45f);
    // The price is plain text and is not read from the shop, so a change of the real price must be
    // made here too. The same holds for the magnet's price.
    Text(n, "Price", "200", {0.5f, -1.2f, 0}, 0.8f, kGoldText);
    Picture(n, "PriceCoin", {-0.9f, -1.2f, -0.1f}, {0.9f, 0.9f}, pictures::IconPicture(Icon::Coin));
    ButtonFace* buyN =
        Button(n, "BuyNitrous", PlateLook("BUY", Icon::Nitro, kButtonGreen), {0, -2.9f, 0}, {5.f, 1.8f});
    // The magnet card.
    GameObject* magnet = Board(t, "MagnetCard", {5.2f, -0.6f, 0.2f}, {9.2f, 8.4f}, kBoardBlue);
    Transform* mg = magnet->transform();
    Picture(mg, "MagnetIcon", {-2.6f, 2.3f, -0.1f}, {2.6f, 2.6f},
            pictures::ButtonPictures(DiscLook(Icon::Magnet, {0.9f, 0.2f, 0.22f, 1}, 160))[0]);
    Text(mg, "Name", "MAGNET", {1.4f, 2.8f, 0}, 0.9f);
    Text(mg, "Line", "Each level: one second longer", {0, 0.1f, 0}, 0.45f);
    // Four sockets at x 0.1, 1.05, 2.0 and 2.95. Each is 0.8 wide, which leaves a gap of 0.15
    // between neighbours.
    for (int k = 0; k < 4; ++k) {
        const float x = 0.1f + 0.95f * static_cast<float>(k);
        Board(mg, "Pip" + std::to_string(k + 1), {x, 1.6f, -0.5f}, {0.8f, 0.8f}, {0.2f, 0.22f, 0.3f, 1});
        // The green board is smaller and lies in front of the dark one, at -0.75 against -0.5.
        // Only the green ones are handed to the shop, so with one switched off its dark socket
        // still shows.
        shop->MagnetPower[static_cast<size_t>(k)] =
            Board(mg, "MagnetPower" + std::to_string(k + 1), {x, 1.6f, -0.75f}, {0.62f, 0.62f},
                  {0.3f, 0.9f, 0.35f, 1});
    }
    Text(mg, "Price", "1000", {0.6f, -1.2f, 0}, 0.8f, kGoldText);
    Picture(mg, "PriceCoin", {-1.1f, -1.2f, -0.1f}, {0.9f, 0.9f}, pictures::IconPicture(Icon::Coin));
    ButtonFace* buyM =
        Button(mg, "BuyMagnet", PlateLook("BUY", Icon::Magnet, kButtonGreen), {0, -2.9f, 0}, {5.f, 1.8f});
    ButtonFace* back =
        Button(t, "BackBtn", DiscLook(Icon::Back, kButtonGrey, 160), {-9.3f, 4.4f, -0.1f}, {1.8f, 1.8f});
    shop->BuyNitrousRender = RendererOf(buyN);
    shop->BuyMagnetRender = RendererOf(buyM);
    shop->BackRender = RendererOf(back);
    shop->BuyNitrousTexture = PairOf(buyN);
    shop->BuyMagnetTexture = PairOf(buyM);
    shop->BackTexture = PairOf(back);
    p.store->SetActive(false);
}

// Needs the three panels LinkPanels copies. The link onwards to the levels is made after
// BuildLevels.
void BuildWorlds(MenuPanels& p, const Stage& stage) {
    p.worlds = Panel(stage.root->transform(), "WorldSelection");
    Transform* t = p.worlds->transform();
    auto* sel = AddScreen<levelSelection>(p.worlds, stage);
    LinkPanels(*sel, p, p.worlds);
    Title(t, "Title", "CHOOSE A WORLD", {0, 5.6f, 0}, 1.25f);
    Board(t, "Backing", {-7.6f, -0.4f, 0.6f}, {8.f, 10.f}, kBoardBlue);
    // Colours, kWorldLabels and kWorlds are read with the same index, so a new or moved world has
    // to be changed in all three.
    const std::array<Vector4, 4> colours = {Vector4{0.35f, 0.62f, 0.9f, 1}, Vector4{0.45f, 0.45f, 0.6f, 1},
                                            Vector4{0.3f, 0.7f, 0.3f, 1}, Vector4{0.9f, 0.6f, 0.25f, 1}};
    for (size_t i = 0; i < kWorlds.size(); ++i) {
        // The buttons come at y 3.1, 0.9, -1.3 and -3.5; at a height of 1.8 that leaves 0.4
        // between them.
        const float y = 3.1f - 2.2f * static_cast<float>(i);
        Button(t, kWorlds[i].button, PlateLook(kWorldLabels[i], Icon::None, colours[i], 320, 96),
               {-7.6f, y, 0}, {6.6f, 1.8f});
        // All four dioramas stand in the same place and none is hidden here; levelSelection gets
        // them by world index so that it can show one.
        GameObject* preview = GameObject::Create("Envoriment" + std::to_string(i), t);
        preview->transform()->setLocalPosition({4.6f, -0.6f, 4.f});
        preview->transform()->setLocalEulerAngles({-28, 0, 0});
        preview->transform()->setLocalScale({0.78f, 0.78f, 0.78f});
        // The tilt sits on the outer node and the spin on this inner one, so the diorama turns
        // about its own tilted axis. At 18 degrees a second a full turn takes 20 seconds.
        GameObject* turn = GameObject::Create("Turn", preview->transform());
        turn->AddComponent<Spin>()->degreesPerSecond = 18.f;
        models::BuildWorldPreview(kWorlds[i].theme, turn->transform())
            ->transform()
            ->setLocalScale({1.05f, 1.05f, 1.05f});
        // The name is placed in the panel's coordinates and then moved under the preview with its
        // world position kept. So it appears and disappears with its diorama, yet takes on neither
        // the tilt nor the spin.
        Text(t, "PreviewName" + std::to_string(i), kWorldLabels[i], {4.6f, 3.7f, 0}, 0.9f)
            ->transform()
            ->SetParent(preview->transform(), true);
        OnStage(preview);
        sel->Envoriments[i] = preview;
    }
    Button(t, "dayLight", DiscLook(Icon::Star, {0.95f, 0.75f, 0.2f, 1}, 160), {10.6f, 2.3f, 0}, {1.5f, 1.5f});
    Button(t, "Sunny", DiscLook(Icon::Camera, {0.3f, 0.65f, 0.95f, 1}, 160), {10.6f, 0.5f, 0}, {1.5f, 1.5f});
    Button(t, "play", PlateLook("NEXT", Icon::Play, kButtonGreen, 320, 112), {4.6f, -5.5f, 0}, {6.4f, 2.2f});
    // "BACK" and "back" are two different buttons whose names differ only in case, so a comparison
    // of names has to respect it. At 1.3 and 3.5 with a size of 1.9 they stand 0.3 apart.
    CornerButton(t, stage.camera, "BACK", DiscLook(Icon::Back, kButtonGrey, 160), {0, 1}, {1.3f, -1.3f},
                 1.9f);
    CornerButton(t, stage.camera, "back", DiscLook(Icon::Home, kButtonGrey, 160), {0, 1}, {3.5f, -1.3f},
                 1.9f);
    p.worlds->SetActive(false);
}

// Built after the chooser like the worlds panel; the spinner it leads to is linked at the end,
// since it is built last.
void BuildLevels(MenuPanels& p, const Stage& stage) {
    p.levels = Panel(stage.root->transform(), "LevelSelection");
    Transform* t = p.levels->transform();
    auto* sel = AddScreen<SubLevelSelection>(p.levels, stage);
    LinkPanels(*sel, p, p.levels);
    Title(t, "Title", "SELECT LEVEL", {0, 5.6f, 0}, 1.25f);
    Board(t, "Backing", {0, -0.3f, 0.6f}, {20.6f, 9.8f}, kBoardBlue);
    for (int n = 1; n <= kLevelsPerWorld; ++n) {
        // Levels 1 to 4 fill the upper row at x -7.5, -2.5, 2.5 and 7.5, and 5 to 8 the lower one.
        // The grid holds eight: a ninth would get x -7.5 and y -2.5, right on top of level 5.
        const float x = -7.5f + 5.f * static_cast<float>((n - 1) % 4);
        const float y = (n <= 4) ? 1.9f : -2.5f;
        const std::string num = std::to_string(n);
        // Button names count from 1 and the arrays from 0, so "UL1" is entry 0.
        sel->UnLockedButton[static_cast<size_t>(n - 1)] =
            Button(t, "UL" + num, PlateLook(num, Icon::None, kButtonOrange, 200, 180), {x, y, 0},
                   {4.1f, 3.7f})
                ->gameObject();
        // The locked twin takes the same place, 0.05 further back. Both are left active here, and
        // SubLevelSelection has both arrays to choose from for each level.
        sel->LockedButton[static_cast<size_t>(n - 1)] =
            Button(t, "LL" + num, PlateLook("", Icon::Lock, kButtonGrey, 200, 180), {x, y, 0.05f},
                   {4.1f, 3.7f})
                ->gameObject();
    }
    Button(t, "dayLight", DiscLook(Icon::Star, {0.95f, 0.75f, 0.2f, 1}, 160), {11.2f, 4.4f, 0}, {1.4f, 1.4f});
    Button(t, "Sunny", DiscLook(Icon::Camera, {0.3f, 0.65f, 0.95f, 1}, 160), {11.2f, 2.7f, 0}, {1.4f, 1.4f});
    CornerButton(t, stage.camera, "BACK", DiscLook(Icon::Back, kButtonGrey, 160), {0, 1}, {1.3f, -1.3f},
                 1.9f);
    CornerButton(t, stage.camera, "back", DiscLook(Icon::Home, kButtonGrey, 160), {0, 1}, {3.5f, -1.3f},
                 1.9f);
    p.levels->SetActive(false);
}

void BuildSpinner(MenuPanels& p, const Stage& stage) {
    p.spinner = Panel(stage.root->transform(), "LoadingSpinner");
    Transform* t = p.spinner->transform();
    Board(t, "Card", {0, 0, 0.6f}, {12.f, 7.f}, kBoardDark);
    Title(t, "Title", "LOADING...", {0, 2.2f, 0}, 1.2f);
    auto* caption = p.spinner->AddComponent<LoadingCaption>();
    caption->text = Text(t, "Caption", "", {0, -2.4f, 0}, 0.6f);
    GameObject* axle = GameObject::Create("Axle", t);
    axle->transform()->setLocalPosition({0, -0.1f, 0});
    // The fixed quarter turn stays on the axle while LoadingSpin gets the tyre below it, so the
    // spin about x does not disturb the angle from which the tyre is seen.
    axle->transform()->setLocalEulerAngles({0, 90, 0});
    GameObject* tyre =
        models::CreateModel("Tyre", models::Wheel(1.5f, 0.9f), {models::WorldMaterial()}, axle->transform());
    OnStage(axle);
    auto* spin = p.spinner->AddComponent<LoadingSpin>();
    spin->spinner = tyre->transform();
    spin->rotationDirection = {-300.f, 0, 0};
    // Starting hidden also matters for the caption: its OnEnable writes the text when the panel is
    // switched on.
    p.spinner->SetActive(false);
}

}  // namespace

// Call order counts here: road and stage first, then the panels, then the links between them, then
// the ride, and the bend of the road after all of these.
void BuildClassicMenuScene() {
    // WriteReport leaves its section out unless this is set.
    GameState::Get().classic.played = true;
    const World* chosen = WorldOfScene(levelSelection::levelName);
    // If the stored name belongs to no classic world, the look of the first one is used. The false
    // makes BuildRoad destroy both finish objects, as this ride has no finish to place.
    Road road = BuildRoad(chosen ? chosen->theme : kWorlds[0].theme, false);

    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 1.05f;
    sun->transform()->setEulerAngles({42, -30, 0});

    // The ride's camera: from the right of the road, looking along it past the bike.
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 55.f;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 1600.f;
    camObj->AddComponent<AudioListener>();
    auto* rideCam = camObj->AddComponent<MenuBIKECamera>();
    // Behind and a little left of the bike, so it rides between the menu and the showcase.
    rideCam->OffectTypes = {{-10, 17, -34}, {12, 9, -24}, {0, 24, -40}, {0, 6, 10}};
    rideCam->camRotations = {{15, 12, 0}, {12, -26, 0}, {22, 0, 0}, {4, 0, 0}};
    // The stage has a camera of its own; this keeps the ride's camera from drawing the panels as
    // well.
    HideStageFrom(*cam);
    track::SetBackdropTarget(road.track, camObj->transform());

    SoundController* sounds = BuildSoundController();
    (void)sounds;
    GameObject* music = GameObject::Create("MenuMusic");
    AddClipPlayer(music, "music", true, 0.35f)->playOnAwake = true;

    GameObject* hudObj = GameObject::Create("HUD");
    hudObj->AddComponent<UIControl>();
    hudObj->AddComponent<UIControl_AI>();

    const Stage stage = MakeStage("ClassicStage");
    hudObj->GetComponent<UIControl_AI>()->UICamera = stage.camera;

    // The wallet, in the top right corner on every panel.
    GameObject* wallet = GameObject::Create("Wallet", stage.root->transform());
    auto* anchor = wallet->AddComponent<ViewportAnchor>();
    anchor->view = stage.camera;
    anchor->viewport = {1, 1};
    anchor->offset = {-3.2f, -1.1f};
    Board(wallet->transform(), "Pill", {0.4f, 0, 0.3f}, {5.f, 1.5f}, kBoardDark);
    Picture(wallet->transform(), "Coin", {-1.4f, 0, 0}, {1.2f, 1.2f}, pictures::IconPicture(Icon::Coin));
    auto* coins = wallet->AddComponent<TotalCoins>();
    coins->coinsTxt = Text(wallet->transform(), "coinsTxt", "0", {1.0f, 0, 0}, 0.8f, kGoldText);
    OnStage(wallet);

    MenuPanels p;
    // A builder moved ahead of one it depends on would copy a null pointer without any complaint.
    // The chooser needs the first two, the pop-up and free coins need the chooser, and the store
    // needs the main panel.
    BuildMainPanel(p, stage);
    BuildShowcase(p, stage);
    BuildChooser(p, stage, wallet);
    BuildPopUp(p, stage);
    BuildFreeCoins(p, stage);
    BuildStore(p, stage);
    BuildWorlds(p, stage);
    BuildLevels(p, stage);
    BuildSpinner(p, stage);
    auto* menu = p.menu->GetComponent<MainMenu>();
    // From here on come the links to panels that did not exist yet when the screen holding them
    // was built.
    menu->BIKESelection = p.chooser;
    menu->storeObject = p.store;
    auto* chooser = p.chooser->GetComponent<BIKESelection>();
    chooser->buyPopUp = p.popUp;
    // Despite its name this field gets the world selection, not the spinner; the spinner goes to
    // the level selection below.
    chooser->loadingLevelObj = p.worlds;
    chooser->freeCoinsObj = p.freeCoins;
    p.worlds->GetComponent<levelSelection>()->subLevels = p.levels;
    p.showcase->GetComponent<ShowChosenBike>()->hideOver = p.store;
    p.levels->GetComponent<SubLevelSelection>()->LadingSpin = p.spinner;

    // The ride behind the panels, with its odometer in the bottom right corner.
    GameObject* rideObj = GameObject::Create("MenuPlayController");
    auto* ride = rideObj->AddComponent<MenuPlayController>();
    ride->playerBIKEs = MenuBikeTemplates();
    ride->coinsParent = level::CoinFormations();
    ride->powerPickups = level::PowerUps();
    ride->trafficBikerEnemy = MenuRivalTemplates();
    ride->trafficPositions = {-15.f, 15.f, -22.5f, 22.5f, 0.f};
    GameObject* start = GameObject::Create("PlayerPosi");
    // StartPoint and the root of the road both use kDistanceOrigin as their z, so the bike starts
    // where the road does. Moving only one of them would break the count of metres.
    start->transform()->setPosition(StartPoint());
    ride->PlayerPosi = start->transform();
    GameObject* odometer = GameObject::Create("Odometer", stage.root->transform());
    auto* oa = odometer->AddComponent<ViewportAnchor>();
    oa->view = stage.camera;
    oa->viewport = {1, 0};
    oa->offset = {-2.6f, 1.05f};
    // A dark plate keeps the two counts readable over the road's white markings.
    Board(odometer->transform(), "Plate", {0.2f, 0.34f, 0.4f}, {3.2f, 2.f}, kBoardDark);
    ride->distanceText = Text(odometer->transform(), "distanceText", "", {0, 0, 0}, 0.55f, {1, 1, 1, 0.85f});
    ride->coinsText = Text(odometer->transform(), "coinsText", "", {0, 0.75f, 0}, 0.55f, kGoldText);
    ride->gameOverTxt =
        Text(odometer->transform(), "gameOverTxt", "", {-2.f, 1.6f, 0}, 0.6f, {1, 0.4f, 0.35f, 1});
    ride->gameEndMenu =
        Board(odometer->transform(), "RideOver", {-1.f, 0.4f, 0.3f}, {5.6f, 2.6f}, kBoardDark);
    // The text of gameOverTxt is a neighbour of this board, not its child, so hiding the board
    // does not hide it; it starts out empty instead.
    ride->gameEndMenu->SetActive(false);
    OnStage(odometer);
    // Added after the controller, on the same object, because its Start reads the playerObj the
    // controller provides.
    auto* rideStart = rideObj->AddComponent<MenuRideStart>();
    rideStart->ride = ride;
    rideStart->camera = rideCam;

    // Takes the list of bending materials as it is at this moment, so it stays behind everything
    // above that creates paints. It also takes the text material out again, which keeps the
    // panels' writing flat.
    BendWithRoad(road);
    // The built-in player joins in only if the running engine has the Autoplay system; without an
    // engine nothing is added.
    if (Engine* e = Engine::Current(); e && e->FindSystem<Autoplay>()) AddClassicMenuAutoplay(stage.camera);
}

}  // namespace tb

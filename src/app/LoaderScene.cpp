#include "app/LoaderScene.h"

#include <memory>

#include "app/AdsSetup.h"
#include "app/FrameworkPopups.h"
#include "app/Publisher.h"
#include "content/Theme.h"
#include "frontend/PageKit.h"
#include "level/StoreManager.h"
#include "monetization/AdManager.h"
#include "monetization/Ad_Configs.h"
#include "monetization/FadeEffectHandler.h"
#include "monetization/MoveTweenAnim.h"
#include "monetization/ToastHandler.h"
#include "monetization/UpdatePopHandler.h"
#include "monetization/XMLReader.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/RewardPopUps.h"

namespace tb {

using namespace ui::theme;

namespace {

// Canvases of the framework that stay over every scene: the loading screen until the menu has
// loaded, the update prompt, and the toast above everything.
constexpr int kLoadingOrder = 30;
constexpr int kUpdatePromptOrder = 90;
constexpr int kToastOrder = 100;

// The loading screen: the game's title over a dusk gradient, the bar and "Loading N%".
GameObject* BuildLoadingScreen(AdManager& manager) {
    GameObject* canvas = MakeSurvivingCanvas("Loading", kLoadingOrder);
    Transform* c = canvas->transform();
    ui::Image* bg = FullScreen(c, "Backdrop", {0.12f, 0.14f, 0.32f, 1});
    bg->gradientBottom = {0.3f, 0.3f, 0.4f, 1};
    Title(c, "Title", "THROTTLE BRAWL", {{900, 130}, {0, 70}}, 96);
    manager.LoadingBar = FillBar(c, "Progress", {{640, 30}, {0, -90}}, kOrange);
    manager.LoadingBar->fillAmount = 0;
    manager.LoadingTxt = Label(c, "LoadingTxt", "Loading 0%", {{400, 40}, {0, -40}}, 28, true, kMuted);
    // Said from the start when progress cannot be saved normally (a full disk, a read-only folder).
    if (const std::string notice = StoreManager::StoreNotice(); !notice.empty())
        Label(c, "StoreNotice", notice, {{1160, 44}, {0, -200}}, 28, true, kGold);
    canvas->SetActive(false);
    return canvas;
}

// The toast: a dark pill at the top edge, between the corners' buttons of the pages it may show
// over (the settings' social button, the coin balance); the bottom edge has buttons on several
// pages (the garage's TEST RIDE and PLAY, the settings' DONE). A long message takes two lines.
void BuildToast() {
    GameObject* canvas = MakeSurvivingCanvas("ToastCanvas", kToastOrder);
    GameObject* toast = Node(canvas->transform(), "Toast", {{480, 72}, {0, -46}, {0.5f, 1}});
    auto* group = toast->AddComponent<ui::CanvasGroup>();
    group->blocksRaycasts = false;
    ui::Image* pill =
        Panel(toast->transform(), "Pill", {{480, 72}, {0, 0}}, {0.05f, 0.06f, 0.11f, 0.92f}, 36);
    pill->raycastTarget = false;
    pill->outlineWidth = 2;
    pill->outlineColor = {1, 0.82f, 0.2f, 0.55f};
    ui::Text* text = Label(toast->transform(), "ToastTxt", "", {{444, 62}, {0, 0}}, 24, true);
    text->bestFit = true;
    text->minSize = 16;
    auto* handler = toast->AddComponent<ToastHandler>();
    handler->ToastTxt = text;
    handler->group = group;
}

// The update prompt: a panel over a dimmed screen with "later" and "update".
void BuildUpdatePrompt() {
    GameObject* canvas = MakeSurvivingCanvas("UpdatePopCanvas", kUpdatePromptOrder);
    GameObject* pop = Node(canvas->transform(), "UpdatePop", {{1280, 720}, {0, 0}});
    pop->GetComponent<ui::RectTransform>()->Stretch();
    auto* shade = FullScreen(pop->transform(), "Shade", {0, 0, 0, 0.62f})
                      ->gameObject()
                      ->AddComponent<FadeEffectHandler>();
    shade->fadeAmount = 0.62f;
    shade->fadeTime = 0.3f;
    Transform* panel = Panel(pop->transform(), "Panel", {{780, 440}, {0, 0}})->transform();
    panel->gameObject()->AddComponent<MoveTweenAnim>()->moveTime = 0.4f;
    Title(panel, "Title", "UPDATE AVAILABLE", {{700, 90}, {0, 150}}, 58);
    Label(panel, "Desc", "A new version of Throttle Brawl is in the store.\nUpdate now to keep riding.",
          {{680, 130}, {0, 30}}, 30, false, kMuted);
    auto* handler = pop->AddComponent<UpdatePopHandler>();
    pagekit::OnClick(MakeButton(panel, "Later", "LATER", {{280, 96}, {-170, -140}}, ButtonStyle::Secondary),
                     [handler] { handler->Close(); });
    pagekit::OnClick(MakeButton(panel, "Update", "UPDATE", {{280, 96}, {170, -140}}, ButtonStyle::Success),
                     [handler] { handler->UpdateClick(); });
}

}  // namespace

void BuildLoaderScene() {
    GameObject* camObj = GameObject::Create("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = {0.05f, 0.06f, 0.14f, 1};

    // The settings record ships with the game; loading it puts it back to its built-in values.
    auto configs = std::make_shared<Ad_Configs>();
    configs->OnLoaded();

    GameObject* root = GameObject::Create("AdManager");
    DontDestroyOnLoad(root);
    auto* manager = root->AddComponent<AdManager>();
    const std::string& storage = PublisherStorage();
    manager->M_Ad_Configs = configs;
    manager->m_publisher = AdEnums::e_publisher::Orchardpine;
    manager->Game_Category = AdEnums::GameCategory::Racing;
    manager->b_IslandScape = true;
    manager->RewardToWatchAnotherVideo = 0;
    manager->StorageBase = storage;
    manager->AllCommonUrl = storage + "allcomman.xml";
    manager->PromotionHosts = {storage, storage, storage, storage};
    manager->Loading = BuildLoadingScreen(*manager);
    root->AddComponent<XMLReader>();
    BuildAdvertising(root, storage);
    BuildRewardPopUps(*manager);

    BuildUpdatePrompt();
    BuildFrameworkPopups(root);
    BuildToast();
}

}  // namespace tb

// The menu page's buttons and hint on the screens players use: each fully on screen and none
// over another, down to a short phone screen of 1280 x 590; and what shows over every page (the
// frame-rate readout, the toast) kept off what the player reads and taps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "frontend/MenuPage.h"
#include "frontend/Monetization.h"
#include "frontend/SettingPage.h"
#include "frontend/StorePage.h"
#include "frontend/UIManager.h"
#include "level/GameSettings.h"
#include "level/StoreManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenOverlay.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using namespace tb;
namespace fs = std::filesystem;

namespace {

// A widget's box in pixels, from its laid-out rectangle.
ui::Rect PixelBox(const ui::UiNode& n) {
    ui::Rect box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vector2 corner : {Vector2{n.rect.xMin, n.rect.yMin}, Vector2{n.rect.xMax, n.rect.yMin},
                                 Vector2{n.rect.xMin, n.rect.yMax}, Vector2{n.rect.xMax, n.rect.yMax}}) {
        const Vector2 p = n.toPixels.Apply(corner);
        box.xMin = std::min(box.xMin, p.x);
        box.yMin = std::min(box.yMin, p.y);
        box.xMax = std::max(box.xMax, p.x);
        box.yMax = std::max(box.yMax, p.y);
    }
    return box;
}

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

bool Under(const GameObject* o, const GameObject* root) {
    for (const Transform* t = o->transform(); t; t = t->parent())
        if (t == root->transform()) return true;
    return false;
}

// Something drawn that a player would miss under an overlay: a visible picture or a text with
// words, short of a backdrop over most of the screen.
bool Shows(const ui::UiNode& n, const ui::Rect& box, int w, int h) {
    if (!n.graphic || n.alpha <= 0.01f || n.graphic->color.w <= 0.01f) return false;
    if (const auto* t = dynamic_cast<const ui::Text*>(n.graphic); t && t->text.empty()) return false;
    const float area = (box.xMax - box.xMin) * (box.yMax - box.yMin);
    return area < 0.6f * static_cast<float>(w) * static_cast<float>(h);
}

struct Size {
    int w, h;
};
constexpr Size kScreens[] = {{1280, 720}, {1280, 590}};

// At each screen size: what `overlay` (the object named so) covers among the things other than
// itself that show (or, with `buttonsOnly`, the buttons), by name.
std::vector<std::string> Covered(const char* overlay, bool buttonsOnly) {
    std::vector<std::string> out;
    for (const Size s : kScreens) {
        const std::vector<ui::UiNode>& nodes = ui::UiSystem::instance()->Layout(s.w, s.h);
        const ui::UiNode* over = nullptr;
        for (const ui::UiNode& n : nodes)
            if (n.object->name() == overlay) over = &n;
        if (!over) {
            out.push_back(std::string("(no ") + overlay + ")");
            continue;
        }
        const ui::Rect box = PixelBox(*over);
        for (const ui::UiNode& n : nodes) {
            if (Under(n.object, over->object) || Under(over->object, n.object)) continue;
            const ui::Rect other = PixelBox(n);
            const bool counts =
                buttonsOnly ? n.object->GetComponent<ui::Button>() != nullptr : Shows(n, other, s.w, s.h);
            if (counts && Overlap(box, other))
                out.push_back(n.object->name() + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
        }
        // The scene's own panels drawn in pixels from the top left (the free ride's help).
        if (!buttonsOnly)
            for (const gui::Rect& r : gui::LastFrame().boxes) {
                const float top = static_cast<float>(s.h) - r.y;
                if (Overlap(box, {r.x, top - r.height, r.x + r.width, top}))
                    out.push_back("a panel at " + std::to_string(s.w) + "x" + std::to_string(s.h));
            }
    }
    return out;
}

std::string Names(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& n : v) s += (s.empty() ? "" : ", ") + n;
    return s;
}

fs::path DataDir(const std::string& tag) {
    return fs::temp_directory_path() / ("tb-" + tag + "-" + std::to_string(::getpid()));
}

}  // namespace

TEST(MenuLayout, EveryButtonAndTheHintFitTheScreenWithoutCoveringEachOther) {
    const fs::path dir = fs::temp_directory_path() / ("tb-menu-layout-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        Options o;
        o.headless = true;
        o.scene = "Menu";
        o.seed = 2;
        o.dataDir = dir;
        Application app(o);
        ASSERT_TRUE(app.Boot());
        for (int i = 0; i < 4 * 60; ++i) app.StepHeadless();
        GameObject* page = GameObject::Find("MenuPage");
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->activeInHierarchy());
        const char* names[] = {"Play", "Levels", "Store", "Settings", "Classic", "Hint"};
        for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1280, 590}, std::pair{1920, 1080}}) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
            std::map<std::string, ui::Rect> boxes;
            for (const ui::UiNode& n : ui::UiSystem::instance()->Layout(w, h))
                for (const char* name : names)
                    if (n.object->name() == name && n.object->transform()->parent() == page->transform())
                        boxes[name] = PixelBox(n);
            ASSERT_EQ(boxes.size(), std::size(names));
            for (const auto& [name, box] : boxes) {
                SCOPED_TRACE(name);
                EXPECT_GE(box.xMin, 0.f);
                EXPECT_GE(box.yMin, 0.f);
                EXPECT_LE(box.xMax, static_cast<float>(w));
                EXPECT_LE(box.yMax, static_cast<float>(h));
                for (const auto& [other, otherBox] : boxes)
                    if (other < name) EXPECT_FALSE(Overlap(box, otherBox)) << "over " << other;
            }
        }
    }
    fs::remove_all(dir);
}

// The frame-rate readout is over every page and the toast over whatever page is open: on each of
// the menu's pages, the readout covers nothing shown and the toast (with the welcome gift's words)
// no button, on a 16:9 screen and a short phone one.
TEST(MenuLayout, TheFrameRateReadoutAndTheToastStayClearOfEveryPage) {
    const fs::path dir = DataDir("menu-overlays");
    fs::remove_all(dir);
    {
        Options o;
        o.headless = true;  // from the loader, which builds the toast
        o.offline = true;
        o.seed = 2;
        o.dataDir = dir;
        Application app(o);
        ASSERT_TRUE(app.Boot());
        GameSettings::SetShowFps(true);
        for (int i = 0; i < 8 * 60 && !(UIManager::Obj && UIManager::Obj->_menupage->isOpen()); ++i)
            app.StepHeadless();
        UIManager* ui = UIManager::Obj;
        ASSERT_NE(ui, nullptr);
        const auto step = [&](double seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60); ++i) app.StepHeadless();
        };
        step(3);  // the welcome gift's own toast has gone
        struct Visit {
            const char* page;
            void (UIManager::*open)();
        };
        for (const Visit v : {Visit{"MenuPage", &UIManager::ShowMenuPage},
                              Visit{"LevelSelectionPage", &UIManager::ShowLevelSelectionPage},
                              Visit{"SettingPage", &UIManager::ShowSettingPage},
                              Visit{"UpgradePage", &UIManager::ShowUpgradePage},
                              Visit{"StorePage", &UIManager::ShowStorePage}}) {
            SCOPED_TRACE(v.page);
            (ui->*v.open)();
            step(0.5);  // the card has sprung in
            EXPECT_EQ(Page::lastShown, v.page);
            EXPECT_EQ(Names(Covered("FpsPill", false)), "");
            Monetization::Toast(UIManager::GiftMessage());
            step(0.3);
            EXPECT_EQ(Names(Covered("Toast", true)), "");
            step(3);
        }
    }
    fs::remove_all(dir);
}

// In a ride the readout keeps off the coins, the health and nitro panel, the help and every button,
// in the level scene, a classic world and the free ride.
TEST(RideLayout, TheFrameRateReadoutCoversNothingOfTheRidesHud) {
    for (const char* scene : {"THEME_CITY", "CityGameplay", "FreeRide"}) {
        SCOPED_TRACE(scene);
        const fs::path dir = DataDir("ride-fps");
        fs::remove_all(dir);
        {
            Options o;
            o.headless = true;
            o.scene = scene;
            o.level = 1;
            o.seed = 4;
            o.dataDir = dir;
            Application app(o);
            ASSERT_TRUE(app.Boot());
            GameSettings::SetShowFps(true);
            for (int i = 0; i < 5 * 60; ++i) app.StepHeadless();  // the objective has gone
            EXPECT_EQ(Names(Covered("FpsPill", false)), "");
        }
        fs::remove_all(dir);
    }
}

// The store's card hides the page beneath it, and the balance shows once on the screen: the one
// in the corner, which the store keeps current too.
TEST(MenuLayout, TheStoreCardIsOpaqueAndTheBalanceShowsOnce) {
    const fs::path dir = DataDir("store-card");
    fs::remove_all(dir);
    {
        Options o;
        o.headless = true;
        o.scene = "Menu";
        o.dataDir = dir;
        Application app(o);
        ASSERT_TRUE(app.Boot());
        for (int i = 0; i < 10; ++i) app.StepHeadless();
        ASSERT_NE(UIManager::Obj, nullptr);
        UIManager::Obj->ShowStorePage();
        for (int i = 0; i < 30; ++i) app.StepHeadless();
        Transform* card = UIManager::Obj->_storepage->transform()->Find("Card");
        ASSERT_NE(card, nullptr);
        EXPECT_FLOAT_EQ(card->GetComponent<ui::Image>()->color.w, 1.f);
        const std::string balance = std::to_string(StoreManager::GET_COINS());
        std::vector<std::string> shown;
        for (const ui::UiNode& n : ui::UiSystem::instance()->Layout(1280, 720))
            if (const auto* t = dynamic_cast<const ui::Text*>(n.graphic);
                t && t->text == balance && n.alpha > 0)
                shown.push_back(n.object->transform()->parent()->name() + "/" + n.object->name());
        EXPECT_EQ(shown.size(), 1u) << Names(shown);
    }
    fs::remove_all(dir);
}

// A headless run asked for a phone's 1280 x 590 lays its pages out for that screen, so a tap
// recorded there lands on the button under it.
TEST(MenuLayout, AHeadlessRunOfAGivenSizeTakesTapsWhereThatScreenShowsTheButtons) {
    const fs::path dir = DataDir("headless-size");
    fs::remove_all(dir);
    {
        Options o;
        o.headless = true;
        o.scene = "Menu";
        o.dataDir = dir;
        o.width = 1280;
        o.height = 590;
        Application app(o);
        ASSERT_TRUE(app.Boot());
        for (int i = 0; i < 30; ++i) app.StepHeadless();
        ASSERT_NE(UIManager::Obj, nullptr);
        ASSERT_TRUE(UIManager::Obj->_menupage->isOpen());
        Vector2 at{-1, -1};
        for (const ui::UiNode& n : ui::UiSystem::instance()->Layout(1280, 590))
            if (n.object->name() == "Settings" &&
                n.object->transform()->parent() == UIManager::Obj->_menupage->transform()) {
                const ui::Rect box = PixelBox(n);
                at = {(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
            }
        ASSERT_GE(at.x, 0.f);
        auto* input = app.engine().FindSystem<input::InputSystem>();
        ASSERT_NE(input, nullptr);
        input->OnMouseMove(at, {0, 0});
        input->OnMouseButton(0, true, at);
        app.StepHeadless();
        input->OnMouseButton(0, false, at);
        for (int i = 0; i < 3; ++i) app.StepHeadless();
        EXPECT_TRUE(UIManager::Obj->_settingpage->isOpen());
    }
    fs::remove_all(dir);
}

// The classic menu scene driven through the pointer, as a player would: its 3D buttons picked by
// the ray through the pointer within its reach, their pressed pictures, and the one-time gift.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Application.h"
#include "frontend/BIKESelection.h"
#include "frontend/MainMenu.h"
#include "frontend/levelSelection.h"
#include "level/ButtonPictures.h"
#include "level/GameState.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/TextMesh.h"
#include "platform/input/InputSystem.h"

using namespace tb;
namespace fs = std::filesystem;

namespace {

struct ClassicMenu {
    fs::path dir;
    std::unique_ptr<Application> app;
    input::InputSystem* input = nullptr;

    explicit ClassicMenu(const std::string& tag, bool fresh = true)
        : dir(fs::temp_directory_path() / ("tb-classic-" + tag + "-" + std::to_string(::getpid()))) {
        if (fresh) fs::remove_all(dir);
        Start();
    }
    ~ClassicMenu() {
        app.reset();
        fs::remove_all(dir);
    }
    void Start() {
        app.reset();
        Options o;
        o.headless = true;
        o.seed = 3;
        o.dataDir = dir;
        o.scene = "MainMenu";
        app = std::make_unique<Application>(o);
        EXPECT_TRUE(app->Boot());
        input = app->engine().FindSystem<input::InputSystem>();
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->StepHeadless();
    }
    const std::string& scene() { return app->engine().scenes().activeScene().name; }
    SettingsStore& store() { return app->store(); }
    static MainMenu* Menu() {
        GameObject* g = GameObject::Find("MainMenuPanel");
        return g ? g->GetComponent<MainMenu>() : nullptr;
    }
    static Camera* Stage() { return Menu() ? Menu()->uiCamera : nullptr; }
    static bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }
    static Vector3 PointAt(const std::string& button) {
        GameObject* b = GameObject::Find(button);
        EXPECT_NE(b, nullptr) << button;
        return b && Stage() ? Stage()->WorldToScreenPoint(b->transform()->position()) : Vector3(-1, -1, 0);
    }
    // Presses and releases the pointer on a button, a frame each.
    void Tap(const std::string& button) {
        const Vector3 p = PointAt(button);
        const Vector2 at{p.x, p.y};
        input->OnMouseMove(at, {0, 0});
        input->OnMouseButton(0, true, at);
        Frames(1);
        input->OnMouseButton(0, false, at);
        Frames(2);
    }
    void SetCoins(int coins) {
        store().SetInt("TotalCoins", coins);
        Frames(1);
    }
    static std::string Text(const char* name) {
        GameObject* g = GameObject::Find(name);
        auto* t = g ? g->GetComponent<TextMesh>() : nullptr;
        return t ? t->text : "<none>";
    }
};

}  // namespace

TEST(ClassicMenu, TheRayThroughThePointerPicksAButtonByItsNameWithinItsReach) {
    ClassicMenu run("pick");
    ASSERT_EQ(run.scene(), "MainMenu");
    MainMenu* menu = ClassicMenu::Menu();
    ASSERT_NE(menu, nullptr);
    for (const char* name : {"Play", "Store", "more", "Share", "RateUs", "exitClassic"})
        EXPECT_EQ(menu->NameAt(ClassicMenu::PointAt(name)), name);
    // Beside the panel the ray meets only the ride's road, which is not on the buttons' layers.
    EXPECT_EQ(menu->NameAt({1100, 300, 0}), "");
    // Out of the ray's reach a button is not picked.
    menu->rayLength = 1.f;
    EXPECT_EQ(menu->NameAt(ClassicMenu::PointAt("Play")), "");
    menu->rayLength = ClassicScreen::kRayLength;

    // A press shows the pressed picture until the release.
    GameObject* play = GameObject::Find("Play");
    auto* face = play->GetComponent<ButtonFace>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->shown(), 0);
    const Vector3 p = ClassicMenu::PointAt("Play");
    run.input->OnMouseMove({p.x, p.y}, {0, 0});
    run.input->OnMouseButton(0, true, {p.x, p.y});
    run.Frames(1);
    EXPECT_EQ(face->shown(), 1);
    run.input->OnMouseButton(0, false, {p.x, p.y});
    run.Frames(2);
    EXPECT_EQ(face->shown(), 0);
    EXPECT_TRUE(ClassicMenu::Shown("BikeChooser"));
    EXPECT_FALSE(ClassicMenu::Shown("MainMenuPanel"));
}

TEST(ClassicMenu, TheNitroGiftIsGivenOnTheFirstStartOnly) {
    ClassicMenu run("gift");
    EXPECT_EQ(run.store().GetFloat("GiveNitrousGift"), 1.f);
    EXPECT_EQ(run.store().GetFloat("NitrousGift"), 10.f);
    run.store().SetFloat("NitrousGift", 3.f);
    run.Start();
    EXPECT_EQ(run.store().GetFloat("GiveNitrousGift"), 1.f);
    EXPECT_EQ(run.store().GetFloat("NitrousGift"), 3.f);
}

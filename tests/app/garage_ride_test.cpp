// The garage's test ride and its turntable view: the bike on show taken out on the free-ride
// track and back, and the showroom camera turned round the bike by a drag.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/Application.h"
#include "app/FreeRideScene.h"
#include "app/FreeRideSession.h"
#include "app/GarageOrbit.h"
#include "bike/MotorControl.h"
#include "bike/OrbitCamera.h"
#include "content/Models.h"
#include "frontend/UIManager.h"
#include "frontend/UpgradePage.h"
#include "level/GameState.h"
#include "level/Page.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"

using namespace tb;
namespace fs = std::filesystem;

namespace {

// Boots the real application without a window on its menu scene, with a data folder of its own,
// and lets each test step it frame by frame. The tests act through the page objects, button clicks
// and raw pointer events, then run frames so that the engine can respond before anything is
// checked. Scene objects are found through static lookups, so whatever belongs to a scene has to
// be fetched again after a scene change.
struct Garage {
    fs::path dir;
    std::unique_ptr<Application> app;
    // The process id keeps test processes running side by side out of each other's folders, and
    // the removal clears leftovers, so no saved settings leak in. A failed boot is only recorded
    // here, because a constructor cannot use the ASSERT macros.
    Garage() {
        dir = fs::temp_directory_path() / ("tb-garage-ride-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Options o;
        o.headless = true;
        o.scene = "Menu";
        o.seed = 4;
        o.dataDir = dir;
        app = std::make_unique<Application>(o);
        EXPECT_TRUE(app->Boot());
        Seconds(3.5);  // the menu's start-up wait
    }
    // The application goes first, so that it is gone before its folder is deleted. The input state
    // is static and outlives it, hence the reset for the next test.
    ~Garage() {
        app.reset();
        Input::Reset();
        fs::remove_all(dir);
    }
    // Sixty steps make a second. Adding 0.5 rounds to the nearest frame: 1.0 / 60 gives 1.5, cut
    // to one frame, where a product just under 1 would otherwise give none.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) app->StepHeadless();
    }
    const std::string& scene() const { return app->engine().scenes().activeScene().name; }
    // Null if either the object or its button component is missing, so callers assert before they
    // click.
    static ui::Button* ButtonNamed(const char* name) {
        GameObject* g = GameObject::Find(name);
        return g ? g->GetComponent<ui::Button>() : nullptr;
    }
    static Transform* Camera() { return GameObject::FindWithTag("MainCamera")->transform(); }
};

TEST(GarageTestRide, RidesTheBikeOnShowInItsPaintAndComesBackToIt) {
    Garage g;
    ASSERT_EQ(g.scene(), "Menu");
    ASSERT_NE(UIManager::Obj, nullptr);
    UIManager::Obj->ShowUpgradePage();
    g.Seconds(0.5);
    UpgradePage* page = UpgradePage::instance;
    ASSERT_NE(page, nullptr);
    page->Next();
    page->Next();
    page->Next();
    g.Seconds(1);
    // Bike 3 is on show while bike 0 stays the selected one, which lets the later checks tell the
    // two apart.
    ASSERT_EQ(page->Index, 3);
    ui::Button* ride = Garage::ButtonNamed("TestRide");
    ASSERT_NE(ride, nullptr);
    ride->Click();
    g.Seconds(1);

    ASSERT_EQ(g.scene(), kFreeRideScene);
    ASSERT_NE(FreeRideSession::instance, nullptr);
    const MotorControl* motor = FreeRideSession::instance->motor;
    ASSERT_NE(motor, nullptr);
    const Transform* body = motor->transform()->FindDeep("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial(), models::BikePaint(3))
        << "the paint of the bike on show";
    // A reference bike, built only to compare meshes. The ridden body was found under the motor,
    // so this second "Body" cannot be mistaken for it.
    GameObject* onShow = models::BuildBike(3, nullptr, models::GarageBikeKind(3));
    EXPECT_EQ(body->gameObject()->GetComponent<MeshRenderer>()->mesh,
              onShow->transform()->FindDeep("Body")->gameObject()->GetComponent<MeshRenderer>()->mesh)
        << "the shape of the bike on show (" << models::BikeKindName(models::GarageBikeKind(3)) << ")";
    Destroy(onShow);
    EXPECT_EQ(UpgradePage::SelecetedBikeNo, 0) << "a test ride does not choose the bike";

    ui::Button* back = Garage::ButtonNamed("Garage");
    ASSERT_NE(back, nullptr);
    back->Click();
    g.Seconds(1);
    ASSERT_EQ(g.scene(), "Menu");
    EXPECT_EQ(Page::lastShown, "UpgradePage");
    // Fetched anew, since the earlier page pointer dates from before the menu scene was left.
    ASSERT_NE(UpgradePage::instance, nullptr);
    EXPECT_EQ(UpgradePage::instance->Index, 3) << "back on the bike ridden";
    EXPECT_EQ(GameState::Get().testRideBike, -1);
}

TEST(GarageTestRide, ADragOverTheShowroomTurnsTheCameraRoundTheBike) {
    Garage g;
    const Vector3 home = Garage::Camera()->position();
    const Quaternion homeRotation = Garage::Camera()->rotation();
    auto* turn = Garage::Camera()->gameObject()->GetComponent<GarageOrbit>();
    ASSERT_NE(turn, nullptr);
    EXPECT_FALSE(turn->orbiting()) << "idle on the title page";

    UIManager::Obj->ShowUpgradePage();
    g.Seconds(1);
    ASSERT_TRUE(turn->orbiting());
    // Opening the garage keeps its built view.
    EXPECT_LT(glm::length(Garage::Camera()->position() - home), 0.05f);
    // The dot product of two unit directions is the cosine of their angle; 0.9999 allows about 0.8
    // degrees.
    EXPECT_GT(glm::dot(Garage::Camera()->forward(), homeRotation * Vector3{0, 0, 1}), 0.9999f);

    // A drag: pressed over the showroom (headless has no widgets to hit), then moved sideways.
    input::InputSystem* in = input::InputSystem::instance();
    ASSERT_NE(in, nullptr);
    const Vector2 at{900, 300};
    in->OnMouseButton(0, true, at);
    g.Seconds(1.0 / 60);
    for (int i = 0; i < 30; ++i) {
        // The pointer's position stays put and only the movement counts: 30 frames of 30 add up to
        // 900 sideways.
        in->OnMouseMove(at, {30, 0});
        g.Seconds(1.0 / 60);
    }
    in->OnMouseButton(0, false, at);
    g.Seconds(1);
    auto* orbit = Garage::Camera()->gameObject()->GetComponent<OrbitCamera>();
    const Vector3 bike = UpgradePage::instance->MainBike->position();
    // Height is left out: an offset of 3 in x and 4 in z gives 5 at any y.
    const auto flatDistance = [&](const Vector3& p) {
        return glm::length(Vector2{p.x - bike.x, p.z - bike.z});
    };
    EXPECT_GT(glm::length(Garage::Camera()->position() - home), 5.f) << "turned round";
    EXPECT_NEAR(flatDistance(Garage::Camera()->position()), flatDistance(home), 0.2f)
        << "at the same distance";
    // Still aimed the same way relative to the bike: the bike keeps its place on screen.
    const Vector3 toBike = glm::normalize(orbit->TargetLookAt->position() - Garage::Camera()->position());
    const Vector3 homeToBike = glm::normalize(orbit->TargetLookAt->position() - home);
    // Equal cosines mean an equal angle between the view and the line to the target, so the camera
    // need not look straight at it.
    EXPECT_NEAR(glm::dot(Garage::Camera()->forward(), toBike),
                glm::dot(homeRotation * Vector3{0, 0, 1}, homeToBike), 1e-3f);

    // Zoom in with the wheel, within the limit.
    in->OnMouseWheel(3.f);
    g.Seconds(1.0 / 60);
    g.Seconds(1);
    EXPECT_LT(orbit->Distance, orbit->startingDistance - 1.f);
    EXPECT_GE(orbit->Distance, orbit->DistanceMin - 1e-3f);

    // Leaving the garage puts the camera back.
    UIManager::Obj->ShowMenuPage();
    g.Seconds(1);
    EXPECT_FALSE(turn->orbiting());
    // Tighter than the tolerance on opening, and it must hold after both the drag and the zoom.
    EXPECT_LT(glm::length(Garage::Camera()->position() - home), 1e-3f);
}

}  // namespace

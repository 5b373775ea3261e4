// A wheel's collider is fitted to its mesh; the mesh may already have been drawn (the garage
// shows the same models) and handed its vertices to the renderer: the fit is the same.
#include <gtest/gtest.h>

#include <cstdlib>

#include "bike/MotorControl.h"
#include "platform/Camera.h"
#include "platform/EngineFixture.h"
#include "platform/GlTestWindow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace {

using namespace tb;

TEST(WheelFit, IsTheSameAfterTheWheelsMeshWasDrawn) {
    constexpr int kW = 64, kH = 36;
    std::string error;
    auto window = tbtest::OpenHiddenWindow(kW, kH, &error);
    if (!window) GTEST_SKIP() << "no GL context can be created here: " << error;
    RenderSettings::Reset();
    tbtest::EngineFixture fx;
    Renderer renderer(MakeGlBackend(true, window->desktopGl()));
    renderer.SetTargetSize(kW, kH);
    fx.engine.AddSystem(&renderer);
    GameObject* camObj = GameObject::Create("Camera");
    camObj->transform()->setPosition({0, 0, -4});
    camObj->AddComponent<Camera>();

    MeshBuilder b;
    b.Cylinder({0, 0, 0}, 0.34f, 0.34f, 0.12f, 16, {0.1f, 0.1f, 0.1f, 1}, true, 0);
    const MeshPtr tyre = b.Build("tyre");
    GameObject* wheel = GameObject::Create("Wheel");
    GameObject* drawn = GameObject::Create("Tyre", wheel->transform());
    drawn->transform()->setLocalPosition({0.02f, 0, 0});
    drawn->AddComponent<MeshRenderer>(tyre, MakeMaterial("tyre", {1, 1, 1, 1}, Shading::Lit));
    const float fitted = MotorControl::FittedWheelRadius(*wheel->transform());
    ASSERT_GT(fitted, 0.3f);

    fx.Frames(1);
    ASSERT_TRUE(tyre->verticesHeldByBackend());
    EXPECT_EQ(MotorControl::FittedWheelRadius(*wheel->transform()), fitted);
    fx.engine.RemoveSystem(&renderer);
    RenderSettings::Reset();
}

}  // namespace

// A mesh built once hands its vertex array to the GL backend at its first draw; the vertices
// come back, unchanged, for readers on the CPU and before the context goes, and the mesh draws
// again on a new context. Shader programs outlive the driver's compiler being let go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "EngineFixture.h"
#include "GlTestWindow.h"
#include "platform/Camera.h"
#include "platform/render/GlProgram.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace {

using namespace tb;

bool SameBytes(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vertex)) == 0;
}

class MeshMemory : public ::testing::Test {
  protected:
    static constexpr int kW = 64, kH = 36;

    void SetUp() override {
        RenderSettings::Reset();
        if (!Open()) GTEST_SKIP() << "no GL context can be created here";
        GameObject* camObj = GameObject::Create("Camera");
        camObj->transform()->setPosition({0, 0, -5});
        Camera* cam = camObj->AddComponent<Camera>();
        cam->backgroundColor = {0, 0, 1, 1};
    }
    void TearDown() override {
        Close();
        RenderSettings::Reset();
    }
    bool Open() {
        std::string error;
        window_ = tbtest::OpenHiddenWindow(kW, kH, &error);
        if (!window_) return false;
        renderer_ = std::make_unique<Renderer>(MakeGlBackend(true, window_->desktopGl()));
        renderer_->SetTargetSize(kW, kH);
        fx_.engine.AddSystem(renderer_.get());
        return true;
    }
    void Close() {
        if (renderer_) fx_.engine.RemoveSystem(renderer_.get());
        renderer_.reset();
        window_.reset();
    }
    // One channel (0 red, 1 green) of the middle pixel after one frame.
    int Middle(int channel) {
        fx_.Frames(1);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer_->backend().ReadPixels(px, w, h));
        if (w != kW || h != kH) return -1;
        return px[(static_cast<size_t>(kH / 2) * kW + kW / 2) * 4 + static_cast<size_t>(channel)];
    }
    int MiddleRed() { return Middle(0); }
    MeshPtr Shown(MeshPtr mesh) {
        GameObject* g = GameObject::Create("Shown");
        g->AddComponent<MeshRenderer>(mesh, MakeMaterial("red", {1, 0, 0, 1}, Shading::Unlit));
        return mesh;
    }
    static MeshPtr Box() {
        MeshBuilder b;
        b.RoundedBox({0, 0, 0}, {1.5f, 1.2f, 1}, 0.2f, {1, 1, 1, 1});
        return b.Build("box");
    }

    tbtest::EngineFixture fx_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(MeshMemory, ABuiltMeshGivesItsArrayAwayOnceDrawnAndReadsBackTheSameVertices) {
    const MeshPtr box = Shown(Box());
    const std::vector<Vertex> built = box->vertices;
    const Bounds bounds = box->bounds();
    ASSERT_FALSE(built.empty());
    EXPECT_GT(MiddleRed(), 240);
    EXPECT_TRUE(box->verticesHeldByBackend());
    EXPECT_EQ(box->vertices.capacity(), 0u);
    EXPECT_EQ(box->indices.size(), built.size());  // indices stay: draw ranges, counts
    EXPECT_EQ(box->triangleCount(), built.size() / 3);
    EXPECT_EQ(box->bounds().extents, bounds.extents);

    EXPECT_TRUE(SameBytes(box->ReadVertices(), built));
    EXPECT_FALSE(box->verticesHeldByBackend());
    EXPECT_GT(MiddleRed(), 240);  // still drawn, from the same buffer
    // A copy made while the backend holds the vertices gets them too.
    const MeshPtr other = Shown(Box());
    MiddleRed();
    ASSERT_TRUE(other->verticesHeldByBackend());
    const Mesh copy = *other;
    EXPECT_TRUE(SameBytes(copy.vertices, built));
}

TEST_F(MeshMemory, AMeshChangedAfterItsFirstDrawIsRefilledAndKeepsItsArray) {
    const MeshPtr box = Shown(Box());
    EXPECT_GT(MiddleRed(), 240);
    ASSERT_TRUE(box->verticesHeldByBackend());
    // Refilled with a box moved out of view: the draw follows the new vertices.
    MeshBuilder b;
    b.Box({20, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    const MeshPtr moved = b.Build("moved");
    box->vertices = moved->vertices;
    box->indices = moved->indices;
    box->MarkChanged();
    EXPECT_FALSE(box->verticesHeldByBackend());
    EXPECT_LT(MiddleRed(), 20);
    EXPECT_EQ(box->vertices.size(), moved->vertices.size());  // changed meshes keep theirs
    EXPECT_FALSE(box->verticesHeldByBackend());
}

TEST_F(MeshMemory, HeldVerticesComeBackBeforeTheContextGoesAndDrawOnTheNextOne) {
    const MeshPtr box = Shown(Box());
    const std::vector<Vertex> built = box->vertices;
    EXPECT_GT(MiddleRed(), 240);
    ASSERT_TRUE(box->verticesHeldByBackend());
    Shown(Box());
    MiddleRed();
    EXPECT_EQ(Mesh::heldMeshCount(), 2u);
    Close();
    EXPECT_EQ(Mesh::heldMeshCount(), 0u);
    EXPECT_TRUE(SameBytes(box->vertices, built));
    ASSERT_TRUE(Open());
    EXPECT_GT(MiddleRed(), 240);
    EXPECT_TRUE(box->verticesHeldByBackend());
}

TEST_F(MeshMemory, AMeshDestroyedWhileHeldLeavesTheHeldOnes) {
    MeshPtr a = Box(), b = Box();
    GameObject* ga = GameObject::Create("A");
    ga->AddComponent<MeshRenderer>(a, MakeMaterial("red", {1, 0, 0, 1}, Shading::Unlit));
    Shown(b);
    MiddleRed();
    ASSERT_EQ(Mesh::heldMeshCount(), 2u);
    DestroyImmediate(ga);
    fx_.Frames(1);
    a.reset();  // its renderer is gone: the last owner lets go
    EXPECT_EQ(Mesh::heldMeshCount(), 1u);
    EXPECT_TRUE(b->verticesHeldByBackend());
    EXPECT_FALSE(b->ReadVertices().empty());
}

TEST_F(MeshMemory, ProgramsBuiltBeforeAndAfterTheCompilerIsLetGoBothDraw) {
    const MeshPtr box = Shown(Box());
    EXPECT_GT(MiddleRed(), 240);  // builds the unlit program
    // Let go only after a quiet spell with no builds, and once.
    int released = 0, swaps = 0;
    while (!released && swaps < 100) released += gl::AfterSwap(), ++swaps;
    EXPECT_EQ(released, 1);
    EXPECT_GE(swaps, 2);
    EXPECT_FALSE(gl::AfterSwap());
    EXPECT_GT(MiddleRed(), 240);  // the linked program outlives its compiler
    // A kind of material not drawn yet needs the compiler again: it comes back.
    EXPECT_LT(Middle(1), 20);
    GameObject* g = GameObject::Create("Green");
    MeshBuilder b;
    b.Box({0, 0, -1}, {0.5f, 0.5f, 0.5f}, {1, 1, 1, 1});
    MaterialPtr glow = MakeMaterial("green glow", {0, 1, 0, 1}, Shading::Unlit);
    glow->blend = BlendMode::Additive;
    g->AddComponent<MeshRenderer>(b.Build("near"), glow);
    EXPECT_GT(Middle(1), 200);  // the glow, from the new program
    EXPECT_GT(Middle(0), 240);  // over the red box, from the first
}

}  // namespace

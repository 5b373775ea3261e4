// Frame time and draw calls of the showcase at 1280x720 through the GL backend, offscreen
// (on this machine: Mesa llvmpipe). Each iteration is one whole engine frame, waited for.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Autoplay.h"
#include "app/Install.h"
#include "app/LevelScene.h"
#include "app/MenuScene.h"
#include "app/ShowcaseScene.h"
#include "content/CachedBox.h"
#include "frontend/LevelselectionPage.h"
#include "frontend/UIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlatformHooks.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/text/FontAtlas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiBatch.h"
#include "platform/ui/UiRendererGL.h"
#include "platform/ui/UiSystem.h"
#include "track/LoopManager.h"

namespace {

using namespace tb;

enum Scene { kShowcase, kLevel, kMenu };

// A hidden 1280x720 window with no vsync, the screen sized to it; null (and the benchmark
// skipped) where no GL context can be made.
std::unique_ptr<Window> OpenBenchWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    Window::Config cfg;
    cfg.hidden = true;
    cfg.vsync = false;
    auto window = Window::Open(cfg, &error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return nullptr;
    }
    Screen::SetSize(1280, 720);
    return window;
}

// Processor time of every thread of the process (the software rasterizer's included).
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Iterations the benchmark ran, at least one (for per-iteration counters).
double Iterations(const benchmark::State& state) {
    return static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

// The game as a headless run that takes a picture: it draws its widgets and overlays with GL like
// a window does, here into the bench's 1280x720 window (the picture itself is never written).
// With `autoplay` the built-in rider rides.
struct BenchGame {
    OwnedSystems owned;  // outlives the engine
    Engine engine;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Autoplay> rider;

    BenchGame(const Window& window, bool autoplay) {
        Options options;
        options.headless = true;
        options.screenshotFile = "unused.png";
        options.autoplay = autoplay;
        InstallServices(engine, options, owned);
        renderer = std::make_unique<Renderer>(MakeGlBackend(true, window.desktopGl()));
        renderer->SetTargetSize(1280, 720);
        engine.AddSystem(renderer.get());
        InstallPhysics(engine, options, owned);
        if (autoplay) {
            rider = std::make_unique<Autoplay>(engine.FindSystem<input::InputSystem>());
            engine.AddSystem(rider.get());
        }
    }
    ~BenchGame() {
        if (rider) engine.RemoveSystem(rider.get());
        engine.RemoveSystem(renderer.get());
    }
    void LoadLevel(int level, int theme) {
        LevelselectionPage::CurrentLevel = level;
        LoopManager::ThemeIndex = theme;
        engine.scenes().Register("THEME_CITY", BuildLevelScene);
        engine.scenes().LoadNow(engine, 0);
    }
    void LoadMenu() {
        engine.scenes().Register("Menu", BuildMenuScene);
        engine.scenes().LoadNow(engine, 0);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
};

// state.range(0): 1 with the UI canvases and overlays drawn over the 3D frame, 0 for the 3D pass
// alone;
// state.range(1): the scene (the showcase, a level ridden for a while with its HUD on top, or the
// menu scene on its title page).
void BM_Frame(benchmark::State& state) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    BenchGame game(*window, false);
    if (state.range(1) == kLevel)
        game.LoadLevel(2, 2);
    else if (state.range(1) == kMenu)
        game.LoadMenu();
    else
        BuildShowcaseScene();
    if (state.range(0) == 0) hooks::ClearAll();
    // Uploads and warm-up; a level is ridden past its objective into traffic first.
    game.Frames(state.range(1) == kLevel ? 60 * 12 : 10);
    Renderer& renderer = *game.renderer;
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) {
        game.engine.Frame(1.0 / 60.0);
        renderer.backend().Finish();
    }
    state.counters["cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpu0) * 1000.0 / Iterations(state);
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
    state.counters["visible"] = renderer.stats().visibleRenderers;
    state.counters["culled"] = renderer.stats().culledRenderers;
}
BENCHMARK(BM_Frame)
    ->Args({1, kShowcase})
    ->Args({0, kShowcase})
    ->Args({1, kLevel})
    ->Args({1, kMenu})
    ->Args({0, kMenu})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// A level ridden by the built-in rider, at 1280x720: state.range(0) 1 with the HUD and the
// overlays, 0 for the world alone; state.range(1) the level (1-15). Processor time of all threads
// per frame is the cpu_ms_per_frame counter; the wall time per iteration is the frame rate the
// machine could reach with nothing holding it to the display's refresh.
// `still`: after the ride up to the traffic, every iteration draws that same frame again (no
// game update), so the drawing alone is timed and every iteration does the same work.
void RideAndDraw(benchmark::State& state, bool still) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    BenchGame game(*window, true);
    const int level = static_cast<int>(state.range(1));
    game.LoadLevel(level, level % 3);
    if (state.range(0) == 0) hooks::ClearAll();
    // Past the start and the objective, into the traffic and the rivals.
    game.Frames(60 * 15);
    Renderer& renderer = *game.renderer;
    int drawCalls = 0;
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) {
        if (still)
            renderer.Render();
        else
            game.engine.Frame(1.0 / 60.0);
        renderer.backend().Finish();
        drawCalls += renderer.stats().drawCalls;
    }
    state.counters["cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpu0) * 1000.0 / Iterations(state);
    state.counters["draw_calls_mean"] = drawCalls / Iterations(state);
    state.counters["triangles"] = renderer.stats().triangles;
}
void BM_WorldFrame(benchmark::State& state) {
    RideAndDraw(state, false);
}
BENCHMARK(BM_WorldFrame)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 15})
    ->Args({1, 15})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// Where the UI's pixels go, 1280x720: state.range(0) the scene (kMenu: the title page; kLevel:
// level 1 ridden by the built-in rider for 15 s, HUD on top). The scene is brought to a frame,
// then its UI batch alone is drawn over and over (each draw waited for). Counters: processor time
// of all threads per UI draw, the area drawn by each kind of run (thousands of pixels; shape =
// rounded boxes' masked edges, rings and soft shadows) and the runs of each kind.
void BM_UiPixels(benchmark::State& state) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    const bool level = state.range(0) == kLevel;
    BenchGame game(*window, level);
    if (level)
        game.LoadLevel(1, 1);
    else
        game.LoadMenu();
    game.Frames(level ? 60 * 15 : 30);
    Renderer& renderer = *game.renderer;
    auto* ui = game.engine.FindSystem<ui::UiSystem>();
    ui::UiBatch batch;
    if (ui) ui->BuildBatch(1280, 720, batch);
    ui::UiPixelTally tally;
    ui::UiRendererGL gl;
    ui::UiRendererGL::SetTally(&tally);
    gl.Draw(batch, 1280, 720);
    ui::UiRendererGL::SetTally(nullptr);
    renderer.backend().Finish();
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) {
        gl.Draw(batch, 1280, 720);
        renderer.backend().Finish();
    }
    state.counters["cpu_ms_per_draw"] = (ProcessCpuSeconds() - cpu0) * 1000.0 / Iterations(state);
    static const char* kKinds[ui::UiPixelTally::kKinds] = {"plain", "glyph",          "picture",
                                                           "shape", "shaped_picture", "edge"};
    double all = 0;
    for (size_t k = 0; k < ui::UiPixelTally::kKinds; ++k) {
        if (!tally.runs[k]) continue;
        state.counters[std::string("kpx_") + kKinds[k]] = tally.pixels[k] / 1000.0;
        state.counters[std::string("runs_") + kKinds[k]] = tally.runs[k];
        state.counters[std::string("tris_") + kKinds[k]] = tally.triangles[k];
        all += tally.pixels[k];
    }
    state.counters["kpx_all"] = all / 1000.0;
}
BENCHMARK(BM_UiPixels)->Arg(kMenu)->Arg(kLevel)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Opens a menu page from the title page: 0 the title page, 1 the garage, 2 the level selection, 3
// the store over the title page, 4 the settings.
void OpenMenuPage(int page) {
    UIManager* pages = UIManager::Obj;
    if (!pages) return;
    switch (page) {
        case 1:
            pages->ShowUpgradePage();
            break;
        case 2:
            pages->ShowLevelSelectionPage();
            break;
        case 3:
            pages->ShowStorePage();
            break;
        case 4:
            pages->ShowSettingPage();
            break;
        default:
            break;
    }
}

// The menu's pages at 1280x720, each opened from the title page and left to settle:
// state.range(0) 0 the title page, 1 the garage, 2 the level selection, 3 the store over the
// title page, 4 the settings. Each iteration is one whole engine frame, waited for. Counters:
// processor time of all threads per frame and the UI batch's pixels (thousands) and runs.
void BM_MenuPage(benchmark::State& state) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    BenchGame game(*window, false);
    game.LoadMenu();
    game.Frames(10);
    OpenMenuPage(static_cast<int>(state.range(0)));
    game.Frames(120);
    Renderer& renderer = *game.renderer;
    if (auto* ui = game.engine.FindSystem<ui::UiSystem>()) {
        ui::UiBatch batch;
        ui->BuildBatch(1280, 720, batch);
        ui::UiPixelTally tally;
        ui::UiRendererGL gl;
        ui::UiRendererGL::SetTally(&tally);
        gl.Draw(batch, 1280, 720);
        ui::UiRendererGL::SetTally(nullptr);
        static const char* kKinds[ui::UiPixelTally::kKinds] = {"plain", "glyph",          "picture",
                                                               "shape", "shaped_picture", "edge"};
        double px = 0, runs = 0;
        for (size_t k = 0; k < ui::UiPixelTally::kKinds; ++k) {
            px += tally.pixels[k];
            runs += tally.runs[k];
            if (tally.runs[k]) state.counters[std::string("kpx_") + kKinds[k]] = tally.pixels[k] / 1000.0;
        }
        state.counters["ui_kpx"] = px / 1000.0;
        state.counters["ui_runs"] = runs;
    }
    renderer.backend().Finish();
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) {
        game.engine.Frame(1.0 / 60.0);
        renderer.backend().Finish();
    }
    state.counters["cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpu0) * 1000.0 / Iterations(state);
    state.counters["draw_calls"] = renderer.stats().drawCalls;
}
BENCHMARK(BM_MenuPage)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

namespace {
// What one pixel of each kind of UI run costs the rasterizer: four full-screen layers of it,
// drawn and waited for. state.range(0): the kind (0 plain, 1 glyph, 2 picture, 3 rounded-box mask; see
// UiShading), state.range(1): 1 for an opaque colour, 0 for a see-through one.
void BM_UiKindCost(benchmark::State& state) {
    using namespace tb::ui;
    auto window = OpenBenchWindow(state);
    if (!window) return;
    ui::UiBatch batch;
    const auto* atlas = text::FontAtlas::Get(text::FontStyle::Regular);
    const Rect full{0, 0, 1280, 720};
    const int kind = static_cast<int>(state.range(0));
    const Vector4 col{0.2f, 0.3f, 0.4f, state.range(1) ? 1.f : 0.5f};
    // A screen-sized picture drawn pixel for pixel, the way a kept picture of a whole page is.
    auto picture = std::make_shared<Texture>(1280, 720);
    picture->repeat = false;
    picture->smooth = false;
    for (int l = 0; l < 4; ++l) {
        if (kind == 0) batch.Quad(Affine{}, full, {col, col, 0, 0, false});
        if (kind == 1)
            batch.Glyph(Affine{}, atlas, full,
                        {atlas->whiteU(), atlas->whiteV(), atlas->whiteU(), atlas->whiteV()}, col);
        if (kind == 2) batch.Quad(Affine{}, full, {col, col, 0, 0, false}, picture.get());
        if (kind == 3) {
            batch.SetClip({-10, -10, 2000, 2000});
            batch.Quad(Affine{}, full, {col, col, 30, 0, true});
            batch.ClearClip();
        }
    }
    ui::UiRendererGL gl;
    gl.Draw(batch, 1280, 720);
    glFinish();
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) {
        gl.Draw(batch, 1280, 720);
        glFinish();
    }
    state.counters["ns_per_px"] = (ProcessCpuSeconds() - cpu0) * 1e9 / Iterations(state) / (4 * 1280 * 720);
}
BENCHMARK(BM_UiKindCost)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond)->MinTime(1.0);

// What one run (draw call) of the UI costs apart from its pixels: 400 small quads stacked on
// the same 24x24 pixels, alternating plain and glyph shading every state.range(0) quads, so the
// same pixels are drawn in 400 / range(0) runs (stacked, so no run can be merged past another).
void BM_UiRunCost(benchmark::State& state) {
    using namespace tb::ui;
    auto window = OpenBenchWindow(state);
    if (!window) return;
    ui::UiBatch batch;
    const auto* atlas = text::FontAtlas::Get(text::FontStyle::Regular);
    const int group = static_cast<int>(state.range(0));
    const Vector4 col{0.2f, 0.3f, 0.4f, 0.5f};
    for (int i = 0; i < 400; ++i) {
        const Rect r{100, 100, 124, 124};
        if ((i / group) % 2 == 0)
            batch.Quad(Affine{}, r, {col, col, 0, 0, false});
        else
            batch.Glyph(Affine{}, atlas, r,
                        {atlas->whiteU(), atlas->whiteV(), atlas->whiteU(), atlas->whiteV()}, col);
    }
    ui::UiRendererGL gl;
    gl.Draw(batch, 1280, 720);
    glFinish();
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) {
        gl.Draw(batch, 1280, 720);
        glFinish();
    }
    state.counters["cpu_ms_per_draw"] = (ProcessCpuSeconds() - cpu0) * 1000.0 / Iterations(state);
    state.counters["runs"] = static_cast<double>(batch.commands().size());
}
BENCHMARK(BM_UiRunCost)->Arg(200)->Arg(20)->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// What a UI pixel costs by the size of the quads that cover it: the whole 1280x720 screen in
// see-through plain quads of state.range(0) pixels a side (one run; the quads tile the screen).
void BM_UiQuadSize(benchmark::State& state) {
    using namespace tb::ui;
    auto window = OpenBenchWindow(state);
    if (!window) return;
    ui::UiBatch batch;
    const auto side = static_cast<float>(state.range(0));
    const Vector4 col{0.2f, 0.3f, 0.4f, 0.5f};
    for (float y = 0; y < 720; y += side)
        for (float x = 0; x < 1280; x += side)
            batch.Quad(Affine{}, {x, y, std::min(x + side, 1280.f), std::min(y + side, 720.f)},
                       {col, col, 0, 0, false});
    ui::UiRendererGL gl;
    gl.Draw(batch, 1280, 720);
    glFinish();
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) {
        gl.Draw(batch, 1280, 720);
        glFinish();
    }
    state.counters["ns_per_px"] = (ProcessCpuSeconds() - cpu0) * 1e9 / Iterations(state) / (1280 * 720);
    state.counters["quads"] = static_cast<double>(batch.indices().size() / 6);
}
BENCHMARK(BM_UiQuadSize)->Arg(1280)->Arg(64)->Arg(24)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same ride's frame drawn again and again: the same arguments as BM_WorldFrame.
void BM_WorldStill(benchmark::State& state) {
    RideAndDraw(state, true);
}
BENCHMARK(BM_WorldStill)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 15})
    ->Args({1, 15})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

namespace {
// Which widgets of the level-1 HUD make its UI pixels and runs (the same frame as BM_UiPixels's
// level case). Counters: the HUD's pixels per kind of run, and the runs of the whole batch. With
// TB_UI_WIDGETS=1 in the environment it also prints one line per widget (its path, the pixels it
// adds to each kind, the runs it starts) and the batch's run sequence to stderr.
struct WidgetShare {
    std::string path;
    double px[tb::ui::UiPixelTally::kKinds] = {};
    int runs = 0;
};

std::string WidgetPath(const GameObject* o) {
    std::string path = o->name();
    for (const Transform* t = o->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

double TriangleArea(const ui::UiVertex& a, const ui::UiVertex& b, const ui::UiVertex& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
}

void WidgetTable(benchmark::State& state, BenchGame& game) {
    auto* ui = game.engine.FindSystem<ui::UiSystem>();
    if (!ui) {
        state.SkipWithError("no UI system");
        return;
    }
    ui::UiBatch batch;
    std::vector<WidgetShare> shares;
    std::vector<size_t> indexEnd;  // where each widget's indices end in the batch
    for (auto _ : state) {
        batch.Clear();
        shares.clear();
        indexEnd.clear();
        for (const ui::UiNode& n : ui->Layout(1280, 720)) {
            if (!n.graphic || n.alpha <= 0.001f) continue;
            if (n.clipped)
                batch.SetClip(n.clip);
            else
                batch.ClearClip();
            n.graphic->Populate(batch, {n.rect, n.toPixels, n.alpha});
            shares.push_back({WidgetPath(n.object)});
            indexEnd.push_back(batch.indices().size());
        }
        benchmark::DoNotOptimize(batch.indices().data());
    }
    const auto& v = batch.vertices();
    const auto& idx = batch.indices();
    double kinds[ui::UiPixelTally::kKinds] = {};
    size_t w = 0;
    for (const ui::UiDrawCommand& cmd : batch.commands()) {
        const auto kind = static_cast<size_t>(cmd.shading);
        while (w < indexEnd.size() && indexEnd[w] <= cmd.first) ++w;
        if (w < shares.size()) ++shares[w].runs;
        size_t at = w;
        for (uint32_t i = cmd.first; i + 2 < cmd.first + cmd.count; i += 3) {
            while (at < indexEnd.size() && indexEnd[at] <= i) ++at;
            const double a = TriangleArea(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
            if (at < shares.size() && kind < ui::UiPixelTally::kKinds) shares[at].px[kind] += a;
            if (kind < ui::UiPixelTally::kKinds) kinds[kind] += a;
        }
    }
    static const char* kKinds[ui::UiPixelTally::kKinds] = {"plain", "glyph", "picture",
                                                           "shape", "shpic", "edge"};
    for (size_t k = 0; k < ui::UiPixelTally::kKinds; ++k)
        if (kinds[k] > 0) state.counters[std::string("kpx_") + kKinds[k]] = kinds[k] / 1000.0;
    state.counters["runs"] = static_cast<double>(batch.commands().size());
    static bool printed = false;
    if (!std::getenv("TB_UI_WIDGETS") || printed) return;
    printed = true;
    std::fprintf(stderr, "%-64s %8s %8s %8s %8s %8s %8s %4s\n", "widget", "plain", "glyph", "picture",
                 "shape", "shpic", "edge", "runs");
    for (const WidgetShare& s : shares)
        std::fprintf(stderr, "%-64s %8.0f %8.0f %8.0f %8.0f %8.0f %8.0f %4d\n", s.path.c_str(), s.px[0],
                     s.px[1], s.px[2], s.px[3], s.px[4], s.px[5], s.runs);
    std::fprintf(stderr, "runs:");
    for (const ui::UiDrawCommand& cmd : batch.commands())
        std::fprintf(stderr, " %c", "pgisxe"[static_cast<size_t>(cmd.shading) % 6]);
    std::fprintf(stderr, "\n");
}

void BM_HudWidgets(benchmark::State& state) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    BenchGame game(*window, true);
    game.LoadLevel(1, 1);
    game.Frames(60 * 15);
    WidgetTable(state, game);
}
BENCHMARK(BM_HudWidgets)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// The same table for the menu's pages (state.range(0) as in BM_MenuPage).
void BM_MenuWidgets(benchmark::State& state) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    BenchGame game(*window, false);
    game.LoadMenu();
    game.Frames(10);
    OpenMenuPage(static_cast<int>(state.range(0)));
    game.Frames(120);
    WidgetTable(state, game);
}
BENCHMARK(BM_MenuWidgets)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

namespace {
// The HUD's look drawn live and from its kept pictures over the same frame of a ride (state.range
// (0): the level, range(1): the screen's height at a width of 1280), and how far the two differ:
// the counters give the pixels that differ at all and by more than 2 and 8 levels, and the largest
// difference. With TB_UI_SHOT=prefix both frames are written as prefix-live.ppm and prefix-kept.ppm.
void LiveAgainstKept(benchmark::State& state, BenchGame& game, ui::UiSystem& system, int height);

void BM_HudLook(benchmark::State& state) {
    const int height = static_cast<int>(state.range(1));
    auto window = OpenBenchWindow(state);
    if (!window) return;
    Screen::SetSize(1280, height);
    BenchGame game(*window, true);
    game.renderer->SetTargetSize(1280, height);
    game.LoadLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) % 3);
    game.Frames(60 * 12);
    auto* ui = game.engine.FindSystem<ui::UiSystem>();
    if (!ui) {
        state.SkipWithError("no UI system");
        return;
    }
    LiveAgainstKept(state, game, *ui, height);
    Screen::SetSize(1280, 720);
}
BENCHMARK(BM_HudLook)
    ->Args({1, 720})
    ->Args({8, 720})
    ->Args({8, 590})
    ->Args({15, 720})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The same for the menu's pages over their backdrops (state.range(0) as in BM_MenuPage), at
// 1280x720.
void BM_MenuLook(benchmark::State& state) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    BenchGame game(*window, false);
    game.LoadMenu();
    game.Frames(10);
    OpenMenuPage(static_cast<int>(state.range(0)));
    game.Frames(120);
    auto* ui = game.engine.FindSystem<ui::UiSystem>();
    if (!ui) {
        state.SkipWithError("no UI system");
        return;
    }
    LiveAgainstKept(state, game, *ui, 720);
}
BENCHMARK(BM_MenuLook)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

void LiveAgainstKept(benchmark::State& state, BenchGame& game, ui::UiSystem& system, int height) {
    ui::UiSystem* ui = &system;
    hooks::ClearAll();  // the world alone; the UI is drawn here
    Renderer& renderer = *game.renderer;
    ui::UiRendererGL gl;
    // Live: every box as its own pieces, the layers it keeps drawn with it.
    ui::UiBatch live, kept;
    for (const ui::UiNode& n : ui->Layout(1280, height)) {
        if (!n.graphic || n.alpha <= 0.001f) continue;
        const ui::DrawContext ctx{n.rect, n.toPixels, n.alpha};
        if (n.clipped)
            live.SetClip(n.clip);
        else
            live.ClearClip();
        if (const auto* box = dynamic_cast<const ui::CachedBox*>(n.graphic)) {
            box->Image::Populate(live, ctx);
            for (const ui::Image* layer : box->layers)
                for (const ui::UiNode& l : ui->nodes())
                    if (l.object == layer->gameObject() && l.alpha > 0.001f)
                        layer->Image::Populate(live, {l.rect, l.toPixels, l.alpha});
        } else {
            n.graphic->Populate(live, ctx);
        }
    }
    ui->BuildBatch(1280, height, kept);
    ui->BuildBatch(1280, height, kept);
    std::vector<uint8_t> frames[2];
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            renderer.Render();
            gl.Draw(k ? kept : live, 1280, height);
            renderer.backend().Finish();
            int w = 0, h = 0;
            renderer.backend().ReadPixels(frames[k], w, h);
        }
    }
    double differ = 0, over2 = 0, over8 = 0, worst = 0;
    for (size_t i = 0; i + 3 < frames[0].size() && frames[0].size() == frames[1].size(); i += 4) {
        int d = 0;
        for (size_t k = 0; k < 3; ++k)
            d = std::max(d, std::abs(int{frames[0][i + k]} - int{frames[1][i + k]}));
        differ += d > 0;
        over2 += d > 2;
        over8 += d > 8;
        worst = std::max(worst, static_cast<double>(d));
    }
    state.counters["px_differ"] = differ;
    state.counters["px_over2"] = over2;
    state.counters["px_over8"] = over8;
    state.counters["worst"] = worst;
    if (const char* prefix = std::getenv("TB_UI_SHOT")) {
        for (int k = 0; k < 2; ++k) {
            FILE* f = std::fopen((std::string(prefix) + (k ? "-kept.ppm" : "-live.ppm")).c_str(), "wb");
            if (!f) continue;
            std::fprintf(f, "P6 %d %d 255\n", 1280, height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < 1280; ++x)
                    std::fwrite(&frames[k][(static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)) * 4], 1,
                                3, f);
            std::fclose(f);
        }
    }
}

}  // namespace

namespace {
// What one pixel of a UI picture costs the rasterizer: four full-screen layers of a 1280x720
// picture drawn texel for pixel. state.range(0): 1 linear filtering, 0 nearest; state.range(1):
// 1 an opaque picture, 0 a see-through one.
void BM_UiPictureCost(benchmark::State& state) {
    using namespace tb::ui;
    auto window = OpenBenchWindow(state);
    if (!window) return;
    Texture picture(1280, 720);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x)
            picture.SetPixel(
                x, y,
                {0.2f + 0.5f * static_cast<float>(x) / 1280.f, 0.3f, 0.4f, state.range(1) ? 1.f : 0.5f});
    picture.smooth = state.range(0) != 0;
    picture.repeat = false;
    ui::UiBatch batch;
    const Vector4 white{1, 1, 1, 1};
    for (int l = 0; l < 4; ++l)
        batch.Quad(Affine{}, {0, 0, 1280, 720}, {white, white, 0, 0, false}, &picture);
    ui::UiRendererGL gl;
    gl.Draw(batch, 1280, 720);
    glFinish();
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) {
        gl.Draw(batch, 1280, 720);
        glFinish();
    }
    state.counters["ns_per_px"] = (ProcessCpuSeconds() - cpu0) * 1e9 / Iterations(state) / (4 * 1280 * 720);
}
BENCHMARK(BM_UiPictureCost)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->MinTime(1.0);

// What a UI draw costs whatever it draws: one small see-through quad, drawn and waited for.
void BM_UiDrawFixed(benchmark::State& state) {
    using namespace tb::ui;
    auto window = OpenBenchWindow(state);
    if (!window) return;
    ui::UiBatch batch;
    const Vector4 col{0.2f, 0.3f, 0.4f, 0.5f};
    batch.Quad(Affine{}, {100, 100, 104, 104}, {col, col, 0, 0, false});
    ui::UiRendererGL gl;
    gl.Draw(batch, 1280, 720);
    glFinish();
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) {
        gl.Draw(batch, 1280, 720);
        glFinish();
    }
    state.counters["cpu_ms_per_draw"] = (ProcessCpuSeconds() - cpu0) * 1000.0 / Iterations(state);
}
BENCHMARK(BM_UiDrawFixed)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}  // namespace

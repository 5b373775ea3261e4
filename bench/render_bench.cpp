// Frame time and draw calls of the showcase at 1280x720 through the GL backend, offscreen
// (on this machine: Mesa llvmpipe). Each iteration is one whole engine frame, waited for.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/Application.h"
#include "app/Autoplay.h"
#include "app/Install.h"
#include "app/LevelScene.h"
#include "app/MenuScene.h"
#include "app/ShowcaseScene.h"
#include "frontend/LevelselectionPage.h"
#include "platform/Engine.h"
#include "platform/PlatformHooks.h"
#include "platform/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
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

// state.range(0): 1 with the UI canvases and overlays drawn over the 3D frame, 0 for the 3D pass
// alone;
// state.range(1): the scene (the showcase, a level ridden for a while with its HUD on top, or the
// menu scene on its title page).
void BM_Frame(benchmark::State& state) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    Options options;
    options.headless = true;
    // A run that takes a picture draws its widgets and overlays with GL like a window does (the
    // picture itself is never written here).
    options.screenshotFile = "unused.png";
    OwnedSystems owned;
    {
        Engine engine;
        InstallServices(engine, options, owned);
        Renderer renderer(MakeGlBackend(true, window->desktopGl()));
        renderer.SetTargetSize(1280, 720);
        engine.AddSystem(&renderer);
        InstallPhysics(engine, options, owned);
        if (state.range(1) == kLevel) {
            LevelselectionPage::CurrentLevel = 2;
            LoopManager::ThemeIndex = 2;
            engine.scenes().Register("THEME_CITY", BuildLevelScene);
            engine.scenes().LoadNow(engine, 0);
        } else if (state.range(1) == kMenu) {
            engine.scenes().Register("Menu", BuildMenuScene);
            engine.scenes().LoadNow(engine, 0);
        } else {
            BuildShowcaseScene();
        }
        if (state.range(0) == 0) hooks::ClearAll();
        // Uploads and warm-up; a level is ridden past its objective into traffic first.
        const int warm = state.range(1) == kLevel ? 60 * 12 : 10;
        for (int i = 0; i < warm; ++i) engine.Frame(1.0 / 60.0);
        const double cpu0 = ProcessCpuSeconds();
        for (auto _ : state) {
            engine.Frame(1.0 / 60.0);
            renderer.backend().Finish();
        }
        state.counters["cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpu0) * 1000.0 /
                                             static_cast<double>(std::max<int64_t>(state.iterations(), 1));
        state.counters["draw_calls"] = renderer.stats().drawCalls;
        state.counters["triangles"] = renderer.stats().triangles;
        state.counters["visible"] = renderer.stats().visibleRenderers;
        state.counters["culled"] = renderer.stats().culledRenderers;
        engine.RemoveSystem(&renderer);
    }
    owned.clear();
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
void BM_WorldFrame(benchmark::State& state) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    Options options;
    options.headless = true;
    options.screenshotFile = "unused.png";
    options.autoplay = true;
    OwnedSystems owned;
    {
        Engine engine;
        InstallServices(engine, options, owned);
        Renderer renderer(MakeGlBackend(true, window->desktopGl()));
        renderer.SetTargetSize(1280, 720);
        engine.AddSystem(&renderer);
        InstallPhysics(engine, options, owned);
        Autoplay rider(engine.FindSystem<input::InputSystem>());
        engine.AddSystem(&rider);
        const int level = static_cast<int>(state.range(1));
        LevelselectionPage::CurrentLevel = level;
        LoopManager::ThemeIndex = level % 3;
        engine.scenes().Register("THEME_CITY", BuildLevelScene);
        engine.scenes().LoadNow(engine, 0);
        if (state.range(0) == 0) hooks::ClearAll();
        // Past the start and the objective, into the traffic and the rivals.
        for (int i = 0; i < 60 * 15; ++i) engine.Frame(1.0 / 60.0);
        int drawCalls = 0;
        const double cpu0 = ProcessCpuSeconds();
        for (auto _ : state) {
            engine.Frame(1.0 / 60.0);
            renderer.backend().Finish();
            drawCalls += renderer.stats().drawCalls;
        }
        const auto n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
        state.counters["cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpu0) * 1000.0 / n;
        state.counters["draw_calls_mean"] = drawCalls / n;
        state.counters["triangles"] = renderer.stats().triangles;
        engine.RemoveSystem(&rider);
        engine.RemoveSystem(&renderer);
    }
    owned.clear();
}
BENCHMARK(BM_WorldFrame)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 15})
    ->Args({1, 15})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace

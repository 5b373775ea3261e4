#include "app/Application.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <tuple>

#include "app/Autoplay.h"
#include "app/ClassicStart.h"
#include "app/FpsCounter.h"
#include "app/Identity.h"
#include "app/Install.h"
#include "app/Scenes.h"
#include "frontend/LevelselectionPage.h"
#include "frontend/UpgradePage.h"
#include "level/GameSettings.h"
#include "level/GameState.h"
#include "monetization/AdsReport.h"
#include "monetization/MonetizationReport.h"
#include "platform/Engine.h"
#include "platform/FrameTimeHistogram.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Report.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppServices.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/WebAddress.h"
#include "rewards/RewardsReport.h"
#include "track/LoopManager.h"
#include "track/SceneryAssembler.h"

namespace tb {

namespace fs = std::filesystem;

namespace {
constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr double kMostSeconds = 1e7;  // some 116 days: far past any real run, short of overflow

std::optional<int> Refuse(const std::string& flag, const std::string& value, const std::string& why) {
    std::cerr << "throttle-brawl: " << flag << " " << value << ": " << why << "\n";
    return 2;
}

// A file the run will write: refused now, before the run, when it plainly cannot be made.
std::string CannotWrite(const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) return "it is a folder";
    if (fs::exists(file, ec)) return access(file.c_str(), W_OK) == 0 ? "" : std::strerror(errno);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return "its folder " + folder.string() + " does not exist";
    return access(folder.c_str(), W_OK | X_OK) == 0 ? "" : std::strerror(errno);
}
}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App app{"Throttle Brawl"};
    // --seconds and --seed are read as text and checked here, so that what does not fit is
    // refused with a message rather than bent into something else.
    std::string seconds, seed;
    std::string dataDir;
    int level = 0, bike = -1;
    const int lastBike = static_cast<int>(UpgradePage::speedBike.size()) - 1;  // the garage's bikes
    app.add_flag("--headless", o.headless, "Run with no window and no audio device at 60 frames a second");
    app.add_option("--seconds", seconds,
                   "Stop after this many seconds of game time (above 0, at most 10000000)")
        ->type_name("NUMBER");
    app.add_option("--seed", seed, "Seed of the random generator, 0 to 18446744073709551615")
        ->type_name("UINT");
    app.add_option("--scene", o.scene, "Start at this scene instead of the loader");
    app.add_option("--level", level, "Level to play, 1 to 15")->check(CLI::Range(1, 15));
    app.add_option("--bike", bike, "Garage bike to ride, 0 to " + std::to_string(lastBike))
        ->check(CLI::Range(0, lastBike));
    app.add_flag("--autoplay", o.autoplay, "Let the built-in rider play");
    app.add_option("--input", o.inputFile, "Replay input recorded with --record");
    app.add_option("--record", o.recordFile, "Record every frame's input to this file");
    app.add_option("--screenshot", o.screenshotFile, "Write the last rendered frame as PNG");
    CLI::Option* width =
        app.add_option("--width", o.width, "Width of the window (or of a headless run's screen) in pixels")
            ->check(CLI::Range(320, 7680));
    CLI::Option* height =
        app.add_option("--height", o.height, "Height of the window (or of a headless run's screen) in pixels")
            ->check(CLI::Range(240, 4320));
    app.add_option("--data-dir", dataDir, "Where the settings store lives");
    app.add_flag("--report", o.report, "Print a JSON summary of the run on standard output");
    app.add_flag("--verbose", o.verbose, "Also log every contact, blow and close call");
    app.add_flag("--uncapped", o.uncapped,
                 "Show a window's frames as fast as the machine allows (no vsync, no pacing)");
    app.add_option("--publisher", o.publisher,
                   "The publisher's storage: file:///folder/ or http(s)://host[:port]/path/")
        ->check([](const std::string& v) {
            return web::NormalizeBase(v) ? std::string() : "not a file:// folder or an http(s) address";
        });
    app.add_flag("--offline", o.offline, "Run as a device without network");
    app.add_option("--ads", o.ads,
                   "Advertisements: watch videos to the end, close everything at once, or none load")
        ->check(CLI::IsMember({"watch", "close", "none"}));
    app.add_option("--analytics", o.analytics, "Post analytics events to this http(s) address")
        ->check([](const std::string& v) {
            return AppServices::IsOpenableAddress(v) ? std::string() : "not an http(s) address";
        });
    app.add_option("--clock-offset", o.clockOffsetHours,
                   "Hours added to the local time the game reads (may be negative or fractional)");
    int world = 0;
    app.add_option("--world", world, "Classic world to ride, 1 to 4 (with --level 1 to 8)")
        ->check(CLI::Range(1, 4));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    o.windowSizeGiven = width->count() > 0 || height->count() > 0;
    if (!seconds.empty()) {
        char* end = nullptr;
        const double s = std::strtod(seconds.c_str(), &end);
        if (end == seconds.c_str() || *end != '\0' || !std::isfinite(s) || s <= 0 || s > kMostSeconds)
            return Refuse("--seconds", seconds, "must be a number of seconds above 0 and at most 10000000");
        o.seconds = s;
    }
    if (!seed.empty()) {
        uint64_t v = 0;
        const auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), v);
        if (ec != std::errc() || end != seed.data() + seed.size())
            return Refuse("--seed", seed, "must be a whole number from 0 to 18446744073709551615");
        o.seed = v;
    }
    if (!o.inputFile.empty()) {
        input::InputReplay check;
        std::string why;
        if (!check.Open(o.inputFile, kRecordingHeader, &why)) return Refuse("--input", o.inputFile, why);
    }
    for (const auto& [flag, file] :
         {std::pair{"--record", &o.recordFile}, {"--screenshot", &o.screenshotFile}})
        if (!file->empty())
            if (const std::string why = CannotWrite(*file); !why.empty()) return Refuse(flag, *file, why);
    if (world > 0) o.world = world;
    if (const std::string err = CheckClassicOptions(o, level); !err.empty()) {
        std::cerr << "throttle-brawl: " << err << "\n";
        return 2;
    }
    if (level > 0) o.level = level;
    if (bike >= 0) o.bike = bike;
    o.dataDir = dataDir;
    if (!o.publisher.empty()) o.publisher = *web::NormalizeBase(o.publisher);
    return std::nullopt;
}

Application::Application(Options o) : opt_(std::move(o)) {
    AppServices::SetIdentity(kGameIdentity);
}

Application::~Application() {
    engine_.reset();   // scene objects may still write settings while they go
    systems_.clear();  // the renderer's GL objects go while the context is still there
    window_.reset();
    Analytics::Close();
    track::BakeSceneryOnlyForDrawing(false);
    Prefs::Use(nullptr);
    LocalClock::RunFrom(std::nullopt);
}

bool Application::Boot() {
    Random::Seed(opt_.seed);
    // Without a window the screen is the size asked for from the start, so the pages are laid out
    // and recorded taps land as on a device of that size, not only in the saved picture.
    if (opt_.headless) Screen::SetSize(opt_.width, opt_.height);
    const std::filesystem::path dir =
        opt_.dataDir.empty() ? DefaultDataDirectory(kGameIdentity.organisation, kGameIdentity.fileName)
                             : opt_.dataDir;
    store_ = std::make_unique<SqliteSettingsStore>(dir / "settings.db");
    Prefs::Use(store_.get());
    // Reminders: the schedule file in the data folder, and desktop notifications where a user
    // systemd runs (never from a headless run).
    notifications_ = std::make_unique<DesktopNotifications>(DesktopNotifications::Config{
        .scheduleFile = dir / "notifications.json",
        .unitPrefix = kGameIdentity.fileName + "-reminder-",
        .appName = kGameIdentity.productName,
        .icon = kGameIdentity.fileName,
        .allowSystemd = !opt_.headless,
    });
    NotificationService::Use(notifications_.get());
    // A new run of the game: every in-memory value starts from its process-start value.
    GameState::Get().Reset();
    // The player's controls, volumes and full screen, as they left them.
    GameSettings::Apply();
    MonetizationReport::Reset();
    AdsReport::Reset();
    Analytics::Open(dir, opt_.analytics);
    RewardsReport::Reset();
    LocalClock::SetOffsetHours(opt_.clockOffsetHours);
    // A headless run is repeatable: its clock starts at a fixed instant and moves with the run.
    LocalClock::RunFrom(opt_.headless ? std::optional(LocalClock::kRunClockStart) : std::nullopt);
    // Nothing is drawn headless until a picture is taken: the roadside scenery waits until then.
    track::BakeSceneryOnlyForDrawing(opt_.headless);
    if (IsClassicStart(opt_)) {
        StartClassicWorld(opt_);
    } else if (opt_.level) {
        // What choosing the level on the level selection page does.
        LevelselectionPage::CurrentLevel = *opt_.level;
        LoopManager::ThemeIndex = *opt_.level % 3;
    }
    if (opt_.bike) UpgradePage::SelecetedBikeNo = *opt_.bike;

    engine_ = std::make_unique<Engine>();
    InstallPhysics(*engine_, opt_, systems_);
    InstallServices(*engine_, opt_, systems_);
    if (auto* input = engine_->FindSystem<input::InputSystem>()) {
        for (const auto& [flag, file, why] : {std::tuple{"--input", opt_.inputFile, input->replayError()},
                                              std::tuple{"--record", opt_.recordFile, input->recordError()}})
            if (!why.empty()) {
                std::cerr << "throttle-brawl: " << flag << " " << file << ": " << why << "\n";
                return false;
            }
    }
    // Headless runs draw with the null backend: only what the visibility callbacks need is culled,
    // so the game behaves the same; a window or a screenshot switches to GL.
    auto renderer = std::make_unique<Renderer>();
    renderer_ = renderer.get();
    renderer_->SetVisibilityOnlyWhenNull(opt_.headless);
    engine_->AddSystem(renderer_);
    systems_.push_back(std::move(renderer));
    auto fps = std::make_unique<FpsCounter>();
    engine_->AddSystem(fps.get());
    systems_.push_back(std::move(fps));
    if (opt_.autoplay) {
        // Last, so it looks at each frame once everything (visibility included) has run.
        auto rider = std::make_unique<Autoplay>(engine_->FindSystem<input::InputSystem>());
        engine_->AddSystem(rider.get());
        systems_.push_back(std::move(rider));
    }
    RegisterScenes(engine_->scenes());
    int first = 0;
    if (!opt_.scene.empty()) {
        first = engine_->scenes().BuildIndexOf(opt_.scene);
        if (first < 0) {
            log::Error("there is no scene '{}'", opt_.scene);
            return false;
        }
    }
    engine_->scenes().LoadNow(*engine_, first);
    return true;
}

void Application::StepHeadless() {
    engine_->Frame(kHeadlessFrame);
}

std::string Application::ReportJson() const {
    Report::collecting.Raise(nullptr);
    Report::SetSection("monetization", MonetizationReport::Json());
    Report::SetSection("ads", AdsReport::Json());
    Report::SetSection("rewards", RewardsReport::Json());
    classic::WriteReport();
    if (renderer_ && !renderer_->backend().isNull())
        Report::SetPerf("draw_calls", int64_t{renderer_->stats().drawCalls});
    return Report::ToJson(engine_->scenes().activeScene().name, Time::frameCount(), Time::timeAsDouble(),
                          *store_);
}

int Application::Run() {
    return opt_.headless ? RunHeadless() : RunWindowed();
}

int Application::RunHeadless() {
    if (!Boot()) return 1;
    const double seconds = opt_.seconds.value_or(10.0);
    const auto frames = static_cast<int64_t>(std::llround(seconds / kHeadlessFrame));
    const bool picture = !opt_.screenshotFile.empty();
    // Simulation time of every frame, for the report's median and 99th percentile.
    FrameTimeHistogram frameMicros;
    using Clock = std::chrono::steady_clock;
    // Only the last frame is drawn for real, so a headless run with a picture stays fast.
    for (int64_t i = 0; i < frames; ++i) {
        if (picture && i + 1 == frames && !RenderHeadlessPicture())
            log::Error("---------- no picture: no GL here");
        const auto t0 = Clock::now();
        StepHeadless();
        if (opt_.report)
            frameMicros.Add(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        // The game quit (the exit prompt's "yes"): the run ends as a windowed one would.
        if (AppServices::quitRequested()) break;
    }
    if (frameMicros.count() > 0) {
        Report::SetPerf("frame_us_median", frameMicros.Quantile(0.5));
        Report::SetPerf("frame_us_p99", frameMicros.Quantile(0.99));
    }
    bool written = FinishRecording();
    if (picture && !WriteScreenshot()) written = false;
    if (opt_.report) std::cout << ReportJson() << std::flush;
    return written ? 0 : 1;
}

bool Application::FinishRecording() {
    auto* input = engine_ ? engine_->FindSystem<input::InputSystem>() : nullptr;
    std::string why;
    if (!input || input->FinishRecording(&why)) return true;
    std::cerr << "throttle-brawl: --record " << opt_.recordFile << ": " << why << "\n";
    return false;
}

bool Application::RenderHeadlessPicture() {
    std::string error;
    Window::Config cfg;
    cfg.title = kGameIdentity.productName;
    cfg.width = opt_.width;
    cfg.height = opt_.height;
    cfg.hidden = true;
    cfg.vsync = false;
    window_ = Window::Open(cfg, &error);
    if (!window_) {
        log::Error("---------- {}", error);
        return false;
    }
    Screen::SetSize(cfg.width, cfg.height);
    renderer_->SetTargetSize(cfg.width, cfg.height);
    renderer_->SetBackend(MakeGlBackend(true, window_->desktopGl()));
    track::BakeWaitingScenery();
    return true;
}

bool Application::WriteScreenshot() {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string why = "the frame could not be read";
    if (!renderer_ || !renderer_->backend().ReadPixels(rgba, w, h) ||
        !WritePng(opt_.screenshotFile, rgba, w, h, &why)) {
        std::cerr << "throttle-brawl: --screenshot " << opt_.screenshotFile << ": " << why << "\n";
        return false;
    }
    return true;
}

int Application::RunWindowed() {
    std::string error;
    Window::Config cfg;
    cfg.title = kGameIdentity.productName;
    cfg.width = opt_.width;
    cfg.height = opt_.height;
    cfg.vsync = !opt_.uncapped;
    window_ = Window::Open(cfg, &error);
    if (!window_) {
        std::cerr << "throttle-brawl: " << error << "\n";
        return 1;
    }
    if (!Boot()) return 1;
    renderer_->SetBackend(MakeGlBackend(false, window_->desktopGl()));
    // A frame that would look like the one on screen is neither drawn nor shown.
    renderer_->SetSkipUnchangedFrames(true);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    double dt = kHeadlessFrame;  // the first frame has no measured length yet
    // Wall time between shown frames (the swaps), for the report.
    FrameTimeHistogram frameTimes;
    auto lastSwap = start;
    bool written = true;
    for (;;) {
        const bool quit = !window_->PumpEvents();
        if (window_->TakeFullscreenToggled()) GameSettings::SetFullScreen(window_->fullscreen());
        if (!quit) window_->WaitWhileAway(100);
        const auto now = Clock::now();
        if (now != start) dt = std::chrono::duration<double>(now - last).count();
        last = now;
        const double elapsed = std::chrono::duration<double>(now - start).count();
        const bool final = quit || (opt_.seconds && elapsed >= *opt_.seconds);
        if (window_->TakeExposed() || final) renderer_->RequestFullFrame();
        engine_->Frame(dt > 0 ? dt : kHeadlessFrame);
        // The back buffer is read before the swap, while it still holds this frame.
        if (final && !opt_.screenshotFile.empty() && !WriteScreenshot()) written = false;
        if (renderer_->presented()) {
            window_->Swap();
            if (opt_.report) {
                const auto swapped = Clock::now();
                if (Time::frameCount() > 1)
                    frameTimes.Add(std::chrono::duration<double, std::micro>(swapped - lastSwap).count());
                lastSwap = swapped;
            }
        }
        if (final) break;
        if (!opt_.uncapped) window_->PaceFrame();
    }
    if (!FinishRecording()) written = false;
    if (opt_.report) {
        ReportRenderedFrames(frameTimes);
        std::cout << ReportJson() << std::flush;
    }
    return written ? 0 : 1;
}

void Application::ReportRenderedFrames(const FrameTimeHistogram& frameTimes) {
    if (frameTimes.count() == 0) return;
    const double totalUs = frameTimes.total();
    Report::SetPerf("render_ms_median", frameTimes.Quantile(0.5) / 1000.0);
    Report::SetPerf("render_ms_p99", frameTimes.Quantile(0.99) / 1000.0);
    Report::SetPerf("fps", totalUs > 0 ? 1e6 * static_cast<double>(frameTimes.count()) / totalUs : 0.0);
}

}  // namespace tb

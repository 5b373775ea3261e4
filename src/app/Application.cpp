#include "app/Application.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>

#include "app/Install.h"
#include "app/Scenes.h"
#include "frontend/LevelselectionPage.h"
#include "frontend/UpgradePage.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Report.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"

namespace tb {

namespace {
constexpr double kHeadlessFrame = 1.0 / 60.0;
}

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App app{"Throttle Brawl"};
    double seconds = -1;
    std::string dataDir;
    int level = 0, bike = -1;
    app.add_flag("--headless", o.headless, "Run with no window and no audio device at 60 frames a second");
    app.add_option("--seconds", seconds, "Stop after this many seconds of game time");
    app.add_option("--seed", o.seed, "Seed of the random generator");
    app.add_option("--scene", o.scene, "Start at this scene instead of the loader");
    app.add_option("--level", level, "Level to play, 1 to 15")->check(CLI::Range(1, 15));
    app.add_option("--bike", bike, "Garage bike to ride, 0 to 9")->check(CLI::Range(0, 14));
    app.add_flag("--autoplay", o.autoplay, "Let the built-in rider play");
    app.add_option("--input", o.inputFile, "Replay input recorded with --record");
    app.add_option("--record", o.recordFile, "Record every frame's input to this file");
    app.add_option("--screenshot", o.screenshotFile, "Write the last rendered frame as PNG");
    app.add_option("--data-dir", dataDir, "Where the settings store lives");
    app.add_flag("--report", o.report, "Print a JSON summary of the run on standard output");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (seconds >= 0) o.seconds = seconds;
    if (level > 0) o.level = level;
    if (bike >= 0) o.bike = bike;
    o.dataDir = dataDir;
    return std::nullopt;
}

Application::Application(Options o) : opt_(std::move(o)) {}

Application::~Application() {
    engine_.reset();  // scene objects may still write settings while they go
    Prefs::Use(nullptr);
}

bool Application::Boot() {
    Random::Seed(opt_.seed);
    const std::filesystem::path dir = opt_.dataDir.empty() ? DefaultDataDirectory() : opt_.dataDir;
    store_ = std::make_unique<SqliteSettingsStore>(dir / "settings.db");
    Prefs::Use(store_.get());
    if (opt_.level) LevelselectionPage::CurrentLevel = *opt_.level;
    if (opt_.bike) UpgradePage::SelecetedBikeNo = *opt_.bike;

    engine_ = std::make_unique<Engine>();
    InstallPhysics(*engine_, opt_, systems_);
    InstallServices(*engine_, opt_, systems_);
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

void Application::StepHeadless() { engine_->Frame(kHeadlessFrame); }

std::string Application::ReportJson() const {
    return Report::ToJson(engine_->scenes().activeScene().name, Time::frameCount(), Time::timeAsDouble(), *store_);
}

int Application::Run() {
    if (!opt_.headless) {
        std::cerr << "throttle-brawl: the windowed mode is not built yet; run with --headless\n";
        return 2;
    }
    if (!Boot()) return 1;
    const double seconds = opt_.seconds.value_or(10.0);
    const auto frames = static_cast<int64_t>(std::llround(seconds / kHeadlessFrame));
    for (int64_t i = 0; i < frames; ++i) StepHeadless();
    if (opt_.report) std::cout << ReportJson() << std::flush;
    return 0;
}

}  // namespace tb

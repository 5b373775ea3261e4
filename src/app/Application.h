#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tb {

class DesktopNotifications;

class Engine;
class FrameTimeHistogram;
class EngineSystem;
class Renderer;
class SettingsStore;
class Window;

struct Options {
    bool headless = false;
    std::optional<double> seconds;  // stop after this much game time (headless) or real time
    uint64_t seed = 1;
    std::string scene;         // start scene instead of build index 0
    std::optional<int> level;  // 1..15
    std::optional<int> bike;   // garage bike, 0-based
    std::optional<int> world;  // classic world 1..4; --level is then its level, 1..8
    bool autoplay = false;
    std::string inputFile, recordFile, screenshotFile;
    int width = 1280, height = 720;  // the window, or the headless picture
    bool windowSizeGiven = false;    // --width or --height on the command line
    std::filesystem::path dataDir;   // empty: the user's data directory
    bool report = false;
    bool verbose = false;  // the log's debug lines too (every contact and close call)
    // A window's frames are drawn and shown as fast as the machine allows: no vsync and no
    // pacing to the display's refresh (for measuring what the machine could reach).
    bool uncapped = false;
    // The publisher's storage: "file:///folder/" or "http(s)://host[:port]/path/"; empty: the
    // storage shipped with the game.
    std::string publisher;
    bool offline = false;  // the device has no network
    // Advertisements in scripted runs: "watch" (videos play to their end), "close" (everything is
    // closed at once, so videos pay nothing), "none" (nothing ever loads); "" lets the viewer
    // decide as a player would.
    std::string ads;
    std::string analytics;        // where analytics batches are posted; "" never posts
    double clockOffsetHours = 0;  // added to the local time the game reads
};

// Parses the command line; returns an exit code when the program should stop right away.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

class Application {
  public:
    explicit Application(Options o);
    ~Application();
    int Run();
    Renderer* renderer() const { return renderer_; }

    Engine& engine() { return *engine_; }
    SettingsStore& store() { return *store_; }
    // Sets up the store, the engine and its servers and loads the first scene; Run does this
    // itself, tests call it and then step frames.
    bool Boot();
    // Runs one headless frame (1/60 s); used by Run and by tests.
    void StepHeadless();
    std::string ReportJson() const;

  private:
    int RunWindowed();
    int RunHeadless();
    // Draws the coming frame with GL into an offscreen target and writes it as the screenshot.
    bool RenderHeadlessPicture();
    // False, after a message, when the picture or the input recording asked for was not written.
    bool WriteScreenshot();
    bool FinishRecording();
    // The windowed run\'s shown-frame times (between swaps) into the report\'s perf object.
    static void ReportRenderedFrames(const FrameTimeHistogram& frameTimes);

    Options opt_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<DesktopNotifications> notifications_;  // the reminders' service
    std::unique_ptr<Window> window_;                       // the GL context outlives every system that draws
    std::vector<std::unique_ptr<EngineSystem>> systems_;   // outlive the engine's last frame
    std::unique_ptr<Engine> engine_;
    Renderer* renderer_ = nullptr;
};

}  // namespace tb

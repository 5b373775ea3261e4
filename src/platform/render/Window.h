#pragma once
// The SDL window with its GL context. Game code never sees it; the application's main loop
// pumps events, and the renderer draws into whatever context is current.
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tb {

class Window {
  public:
    struct Config {
        std::string title;
        int width = 1280, height = 720;
        bool hidden = false;  // a context just for pictures (headless screenshots)
        bool vsync = true;
    };
    // Opens the window and a GLES 3.0 context (a desktop 3.3 core context only if ES is refused).
    // Returns nullptr and fills `error` when no context can be made at all.
    static std::unique_ptr<Window> Open(const Config& config, std::string* error);
    ~Window();

    // Reads every pending event, hands each to the platform event sinks, toggles full screen on
    // F11, keeps Screen's size current and tells AppServices whether the game has the player's
    // focus. False once the user asked to quit.
    bool PumpEvents();
    // While the window is minimised or the app is in the background: waits up to `milliseconds`
    // for an event, so an unseen game does not spin.
    void WaitWhileAway(int milliseconds);
    void Swap();
    // Ends a pass of the main loop: where vsync does not hold frames back (or no frame was shown)
    // it sleeps what is left of one refresh of the display, so a window never spins faster than
    // the screen can show (60 Hz where SDL cannot tell the display's rate). After a couple of
    // seconds without any input it holds frames to AppServices::idleFrameRate() where one is set.
    void PaceFrame();
    double refreshRate() const { return refreshHz_; }
    // True once after the window was uncovered or resized: what it showed needs drawing again.
    bool TakeExposed() { return std::exchange(exposed_, false); }
    void SetFullscreen(bool on);
    bool fullscreen() const;  // as the window is now, whoever switched it
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
    // True once after F11 switched full screen (so the setting can follow the key).
    bool TakeFullscreenToggled() { return std::exchange(toggled_, false); }
    int drawableWidth() const;
    int drawableHeight() const;
    bool desktopGl() const { return desktopGl_; }
    const std::string& driver() const { return driver_; }

  private:
    Window() = default;
    void UpdateScreenSize();
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    bool toggled_ = false;
    bool hasFocus_ = true, minimized_ = false, background_ = false;
    bool desktopGl_ = false;
    bool exposed_ = false;
    double refreshHz_ = 60;
    std::chrono::steady_clock::time_point lastPace_{};
    std::chrono::steady_clock::time_point lastInput_ = std::chrono::steady_clock::now();
    std::string driver_;
};

// Writes RGBA8 pixels (rows from the top) as a PNG. False, after a log line, on failure, with the
// reason in `why` when given (every write is checked: a full disk is a failure, not a picture).
bool WritePng(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height,
              std::string* why = nullptr);

}  // namespace tb

#pragma once
// What the game asks of the operating system: its own version and names, opening a web address,
// quitting, going to the background, keeping the screen awake, full screen, and the spinning
// activity indicator.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Notification.h"

namespace tb {

// Who the application is to the system; set once by the application as it starts.
struct AppIdentity {
    std::string identifier;    // reverse-domain application id
    std::string productName;   // the name people see (window title, dialogs)
    std::string organisation;  // the maker's folder for application data
    std::string fileName;      // short lower-case name for folders and file headers
};

class AppServices {
  public:
    static std::string version();  // "0.1.0"
    static void SetIdentity(AppIdentity identity) { identity_ = std::move(identity); }
    static const AppIdentity& identity() { return identity_; }
    static std::string identifier() { return identity_.identifier; }
    static std::string productName() { return identity_.productName; }
    // The folder the running program was started from (empty when the system does not say).
    static std::filesystem::path executableDirectory();

    // True when the address is an absolute http or https address with a host and nothing that
    // could be read as a second command or argument.
    static bool IsOpenableAddress(std::string_view url);
    // Opens an http(s) address in the browser (or the store's page). Anything else is refused
    // with a log line and false; nothing ever goes through a shell.
    static bool OpenURL(std::string_view url);
    // Where opened addresses go; the default hands them to the system browser. Headless runs
    // and tests replace it so no browser starts.
    using UrlOpener = std::function<bool(const std::string&)>;
    static void SetUrlOpener(UrlOpener opener);
    static const std::string& lastOpenedUrl() { return last_; }

    // Asks the main loop to end after the current frame.
    static void Quit();
    static bool quitRequested() { return quit_; }
    static void ClearQuit() { quit_ = false; }

    // Android's "move task to back": on the desktop the window is minimised.
    static void MoveToBackground();

    // Whether the player is with the game: false while the window is out of focus or minimised,
    // or the app is in the background on a phone. The window reports the changes; a change
    // raises `focusChanged` (sender null) before the next frame runs.
    struct FocusArgs : EventArgs {
        bool focused = true;
    };
    static inline Notification<FocusArgs> focusChanged;
    static void SetFocused(bool focused);
    static bool focused() { return focused_; }

    // Screen sleep time-out: -1 keeps the screen on (never sleep), anything else uses the system's.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static void SetSleepTimeout(int timeout);
    static int sleepTimeout() { return sleepTimeout_; }

    // At most this many frames a second while the player has touched nothing for a little while
    // (a page whose only motion is decoration, such as the menu's backdrop); 0: no such cap.
    // Any key, pointer, touch or controller input brings the display's own rate back at once.
    static void SetIdleFrameRate(double hz) { idleFrameRate_ = hz > 0 ? hz : 0; }
    static double idleFrameRate() { return idleFrameRate_; }

    static void SetFullScreen(bool on);
    static bool fullScreen();

    // A small spinner drawn on top of the UI while some waiting goes on.
    static void ShowActivityIndicator(bool show) { activity_ = show; }
    static bool activityIndicatorShown() { return activity_; }

  private:
    static inline bool quit_ = false;
    static inline bool activity_ = false;
    static inline bool fullScreen_ = false;
    static inline bool focused_ = true;
    static inline int sleepTimeout_ = kSystemSetting;
    static inline double idleFrameRate_ = 0;
    static inline std::string last_;
    static inline AppIdentity identity_;
};

}  // namespace tb

#pragma once
// Local notifications: reminders the system shows at a time when the game may not be running.
// The game cancels its whole set and schedules a fresh one; the service delivers them on its own.
//
// On the desktop the set is always written to a schedule file in the data folder. Where the user
// runs a systemd user manager, each reminder also becomes a transient timer
// (`systemd-run --user --on-active=...`) that shows a desktop notification with the game's name
// and icon when it fires; every timer's unit name starts with the game's prefix, so the next
// start can stop them all. Programs are started directly with fixed argument lists, never
// through a shell.
#include <array>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tb {

struct LocalNotification {
    int id = 0;
    double delayHours = 0;
    std::string title;
    std::string message;
    // How a phone presents it; the desktop shows title, message and the game's icon.
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string smallIcon = "icon_bell";
    std::array<float, 4> smallIconColor{0, 0.5f, 0, 1};
    std::string largeIcon = "app_icon";
    std::string ticker = "Ticker";
};

class NotificationService {
  public:
    virtual ~NotificationService() = default;
    // Removes every reminder this game scheduled before (also those of earlier runs).
    virtual void CancelAll() = 0;
    virtual void Schedule(const LocalNotification& n) = 0;
    // How reminders reach the player: "systemd" (desktop notifications from user timers) or
    // "file-only" (kept in the schedule file, not delivered).
    virtual std::string delivery() const = 0;

    static NotificationService* Current() { return current_; }
    static void Use(NotificationService* s) { current_ = s; }

  private:
    static inline NotificationService* current_ = nullptr;
};

class DesktopNotifications : public NotificationService {
  public:
    struct Config {
        std::filesystem::path scheduleFile;  // notifications.json in the data folder
        std::string unitPrefix;              // "<game>-reminder-": every timer's name starts so
        std::string appName;                 // shown as the sender
        std::string icon;                    // the icon's name in the desktop's icon theme
        bool allowSystemd = true;            // false: file only (headless runs)
    };
    // Runs one program with its arguments (argv[0] an absolute path); returns its exit status.
    using Runner = std::function<int(const std::vector<std::string>& argv)>;

    // Without a runner, programs are spawned directly (posix_spawn, no shell) on a worker thread
    // so the start of the game does not wait for them.
    explicit DesktopNotifications(Config config, Runner runner = {});
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    void CancelAll() override;
    void Schedule(const LocalNotification& n) override;
    std::string delivery() const override { return systemd_ ? "systemd" : "file-only"; }

    const std::vector<LocalNotification>& scheduled() const { return scheduled_; }
    // The programs' command lines (exposed for tests).
    std::vector<std::string> ScheduleCommand(const LocalNotification& n) const;
    std::vector<std::string> CancelCommand() const;
    // Waits until every queued command has run.
    void Flush();

    // Whether a systemd user manager answers for this user (its private socket exists).
    static bool UserSystemdRuns();
    // The absolute path of a program found on PATH, or "" when there is none.
    static std::string FindProgram(const std::string& name);
    // A unit name fragment: letters, digits and '-' only.
    static std::string UnitSafe(const std::string& s);

  private:
    void WriteScheduleFile() const;
    void Queue(std::vector<std::string> argv);
    void WorkerLoop();

    Config config_;
    Runner runner_;
    bool systemd_ = false;
    std::string systemdRun_, systemctl_, notifySend_;
    std::vector<LocalNotification> scheduled_;
    long long scheduledAt_ = 0;  // Unix seconds of the last CancelAll

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::vector<std::string>> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace tb

/*
 * Keeps a list of reminders, mirrors it to a JSON file and, where systemd can be used, turns each
 * entry into a systemd-run command. The constructor decides once whether commands are issued; then
 * CancelAll and Schedule update the list, hand a command to Queue and rewrite the file. Queue
 * passes commands to a worker thread, or to a runner the caller supplied. CancelAll has to come
 * before the first Schedule, because it sets the time that due times are counted from. The mutex
 * guards only the queue and its flags, so the list belongs to one thread.
 */
#include "platform/services/LocalNotifications.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/Log.h"
#include "platform/Report.h"

extern char** environ;

namespace tb {

namespace fs = std::filesystem;

namespace {

// Blocks until the child ends and gives its exit status, or -1 when it could not be started, could
// not be waited for or was killed by a signal. The pointers in args borrow from argv, which must
// stay unchanged until posix_spawn returns.
int Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number instead of setting errno, and it does no PATH search,
    // so args[0] must already be a full path.
    if (const int err = posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ); err != 0) {
        log::Error("---------- could not start {}: {}", argv[0], std::generic_category().message(err));
        return -1;
    }
    int status = 0;
    // A signal can interrupt the wait; giving up then would leave the child as a zombie, so only
    // other errors end the loop.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long long NowUnix() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

bool DesktopNotifications::UserSystemdRuns() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    std::error_code ec;
    // The error_code overload makes an unreadable path count as "not there" instead of throwing.
    return fs::exists(fs::path(runtime) / "systemd" / "private", ec);
}

std::string DesktopNotifications::FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    // A name with a slash is a path already and would bypass the search, so it is refused.
    if (!path || name.empty() || name.find('/') != std::string::npos) return "";
    std::string_view rest(path);
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        // The last entry has no colon after it; emptying the rest there is what ends the loop.
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (dir.empty() || dir.front() != '/') continue;  // a relative PATH entry is not trusted
        const fs::path candidate = fs::path(dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return "";
}

// Drops other characters rather than replacing them: "My Game_1-" becomes "MyGame1-". A '*' or '.'
// therefore never reaches the pattern that CancelCommand builds from the prefix.
std::string DesktopNotifications::UnitSafe(const std::string& s) {
    std::string out;
    for (const char c : s)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') out += c;
    return out;
}

DesktopNotifications::DesktopNotifications(Config config, Runner runner)
    : config_(std::move(config)), runner_(std::move(runner)) {
    config_.unitPrefix = UnitSafe(config_.unitPrefix);
    // With an empty prefix CancelCommand would ask for "*.timer" and stop every timer the user
    // has.
    if (config_.unitPrefix.empty()) config_.unitPrefix = "game-reminder-";
    // Tested before the runner, so a config that forbids systemd issues no command even when a
    // runner was given.
    if (!config_.allowSystemd) {
        log::Info("reminders: kept in {} but not delivered (no desktop session in this run)",
                  config_.scheduleFile.string());
        return;
    }
    if (runner_) {
        // A given runner stands for the system (tests): the programs are assumed present.
        systemdRun_ = "/usr/bin/systemd-run";
        systemctl_ = "/usr/bin/systemctl";
        notifySend_ = "/usr/bin/notify-send";
        systemd_ = true;
        return;
    }
    systemdRun_ = FindProgram("systemd-run");
    systemctl_ = FindProgram("systemctl");
    notifySend_ = FindProgram("notify-send");
    // The first check that fails supplies the reason for the log; nullptr means everything needed
    // is present.
    const char* missing = !UserSystemdRuns()    ? "no systemd user manager runs here"
                          : systemdRun_.empty() ? "systemd-run is not installed"
                          : systemctl_.empty()  ? "systemctl is not installed"
                          : notifySend_.empty() ? "notify-send (libnotify) is not installed"
                                                : nullptr;
    if (missing) {
        log::Info("reminders: kept in {} but not delivered ({})", config_.scheduleFile.string(), missing);
        return;
    }
    systemd_ = true;
    runner_ = Spawn;
    // Started last, since the loop reads runner_ without a lock and must find it already set.
    worker_ = std::thread([this] { WorkerLoop(); });
    log::Info("reminders: delivered by systemd user timers ({}*)", config_.unitPrefix);
}

DesktopNotifications::~DesktopNotifications() {
    {
        // stop_ changes under the mutex so the worker cannot miss it between testing its condition
        // and going to sleep. The join then waits until the commands still queued have run, so a
        // reminder set just before exit is not lost.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    if (Current() == this) Use(nullptr);
}

std::vector<std::string> DesktopNotifications::CancelCommand() const {
    // systemctl matches the pattern itself against the loaded units; no shell sees it.
    return {systemctl_,
            "--user",
            "--quiet",
            "stop",
            config_.unitPrefix + "*.timer",
            config_.unitPrefix + "*.service"};
}

// The first "--" ends systemd-run's own options; what follows is the command the timer starts.
// --collect unloads the unit afterwards even if it failed, which frees its name for a later run.
std::vector<std::string> DesktopNotifications::ScheduleCommand(const LocalNotification& n) const {
    // Hours become whole seconds: 1.5 gives 5400. Zero, negative and tiny delays are raised to 1.
    const long long seconds = std::max(1LL, std::llround(n.delayHours * 3600.0));
    // The id makes the unit name unique, so two live reminders must not share one.
    const std::string unit = config_.unitPrefix + std::to_string(n.id);
    std::vector<std::string> argv = {systemdRun_,
                                     "--user",
                                     "--quiet",
                                     "--collect",
                                     "--unit=" + unit,
                                     "--description=" + config_.appName + " reminder",
                                     "--on-active=" + std::to_string(seconds) + "s",
                                     "--timer-property=AccuracySec=1min",
                                     "--",
                                     notifySend_,
                                     "--app-name=" + config_.appName,
                                     "--icon=" + config_.icon,
                                     "--urgency=normal"};
    if (n.sound) argv.push_back("--hint=string:sound-name:message-new-instant");
    // "--" ends notify-send's options, so a text starting with '-' stays text.
    argv.insert(argv.end(), {"--", n.title, n.message});
    return argv;
}

void DesktopNotifications::CancelAll() {
    scheduled_.clear();
    // The base for the due times in the file; reminders added later in the same set still count
    // from here.
    scheduledAt_ = NowUnix();
    // Commands run in the order queued, so this stop is over before the timers of the new set are
    // created and cannot remove them.
    if (systemd_) Queue(CancelCommand());
    WriteScheduleFile();
}

void DesktopNotifications::Schedule(const LocalNotification& n) {
    scheduled_.push_back(n);
    if (systemd_) Queue(ScheduleCommand(n));
    // The whole file is rewritten for each reminder, so it matches the list after every call.
    WriteScheduleFile();
}

void DesktopNotifications::Queue(std::vector<std::string> argv) {
    // The worker exists only when no runner was given. Callers check systemd_ first, which
    // guarantees that runner_ is set here.
    if (!worker_.joinable()) {
        // A given runner runs at once, on the caller's thread.
        if (runner_(argv) != 0) log::Error("---------- reminder command failed: {}", argv[0]);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(argv));
    }
    wake_.notify_one();
}

void DesktopNotifications::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The predicate covers spurious wakeups and commands queued before the thread got here.
        // Because the queue is tested after waking, stop_ ends the loop only once it is empty.
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping with nothing left to do
        std::vector<std::string> argv = std::move(queue_.front());
        queue_.pop_front();
        // Set before the lock is released; otherwise Flush could see an empty queue while its last
        // command is still running.
        busy_ = true;
        // The command runs unlocked so that Queue does not hold up the game while a program runs.
        lock.unlock();
        // Stopping reminders that are not there is no failure; scheduling that fails is.
        const int status = runner_(argv);
        // Index 3 is "stop" in CancelCommand and "--collect" in ScheduleCommand, so changing the
        // order of either list changes what gets logged.
        if (status != 0 && argv.size() > 3 && argv[3] != "stop")
            log::Error("---------- reminder timer could not be set (status {})", status);
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

void DesktopNotifications::Flush() {
    std::unique_lock lock(mutex_);
    // Without a worker the queue stays empty and busy_ false, so this returns at once.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void DesktopNotifications::WriteScheduleFile() const {
    if (config_.scheduleFile.empty()) return;
    std::string json = "{\n  \"app\": " + Report::Escape(config_.appName) +
                       ",\n  \"delivery\": " + Report::Escape(delivery()) +
                       ",\n  \"scheduled_at\": " + std::to_string(scheduledAt_) + ",\n  \"reminders\": [";
    for (size_t i = 0; i < scheduled_.size(); ++i) {
        const LocalNotification& n = scheduled_[i];
        // Example: a base of 1000 and a delay of 0.5 hours give 1000 + 1800 = 2800.
        const long long due = scheduledAt_ + std::llround(n.delayHours * 3600.0);
        json += std::string(i ? "," : "") + "\n    {\"id\": " + std::to_string(n.id) +
                ", \"hours\": " + Report::Number(n.delayHours) + ", \"due\": " + std::to_string(due) +
                ", \"title\": " + Report::Escape(n.title) + ", \"message\": " + Report::Escape(n.message) +
                "}";
    }
    json += "\n  ]\n}\n";
    // Written beside and renamed over, so a reader never sees half a file.
    std::error_code ec;
    // An error here is not reported by itself; it shows when the temporary file cannot be written.
    fs::create_directories(config_.scheduleFile.parent_path(), ec);
    const fs::path tmp = config_.scheduleFile.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << json;
        // Flushing brings out write errors before the rename, so on failure the previous schedule
        // file stays in place. The enclosing block closes the stream before the file is moved.
        if (!out.flush()) {
            log::Error("---------- could not write {}", tmp.string());
            return;
        }
    }
    fs::rename(tmp, config_.scheduleFile, ec);
    if (ec) log::Error("---------- could not write {}: {}", config_.scheduleFile.string(), ec.message());
}

}  // namespace tb

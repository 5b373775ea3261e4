#pragma once
// The analytics service: events as JSON lines appended to `analytics.jsonl` in the game's data
// folder, and, only when an endpoint is configured, posted there in batches. Lines not yet
// posted are kept (`analytics.pending.jsonl`) and posted again at the next start; nothing is
// ever sent without an endpoint.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace tb {

class Analytics {
  public:
    // Where the lines go and where batches are posted ("" never posts). Until opened, events are
    // only logged.
    static void Open(const std::filesystem::path& folder, std::string endpoint = {});
    static void Close();
    static bool isOpen() { return !folder_.empty(); }
    static const std::filesystem::path& folder() { return folder_; }

    // The service is there and can take events.
    static bool CheckDependencies() { return true; }
    // Appends one event line: {"event": name, "at": UTC time, ...params}.
    static void LogEvent(const std::string& name, const nlohmann::json& params = nlohmann::json::object());
    static int eventsLogged() { return logged_; }
    // This installation's identifier, made once at random and kept in `install-id` beside the
    // lines (for this run only while no folder is open). It is the anonymous sign-in of the remote
    // configuration and goes with every event; it is never derived from the player or device.
    static std::string InstallId();

    // Posts what is pending to the endpoint in one batch (a JSON array); keeps it when the post
    // fails. Returns the number of lines posted. Blocking: called at start and on a worker.
    static int PostPending();

  private:
    static inline std::filesystem::path folder_;
    static inline std::string endpoint_;
    static inline int logged_ = 0;
    static inline std::string installId_;
};

}  // namespace tb

#pragma once
// What the run report tells of the monetization framework: the "monetization" object of --report.
// The controller, the document reader and the toast and update pop-ups note their events here.
#include <deque>
#include <map>
#include <optional>
#include <string>

namespace tb {

struct MonetizationReport {
    static inline std::map<std::string, int> pageCounts;    // RunActions calls by page name
    static inline std::deque<std::string> toasts;           // the last ten shown, oldest first
    static inline std::optional<double> menuLoadStartedAt;  // game seconds
    static inline bool updatePromptOpened = false;

    static void NoteToast(const std::string& text) {
        toasts.push_back(text);
        while (toasts.size() > 10) toasts.pop_front();
    }
    static void Reset() {
        pageCounts.clear();
        toasts.clear();
        menuLoadStartedAt.reset();
        updatePromptOpened = false;
    }
    // The object's JSON text, from the controller when it is there (else the values of a run
    // without one).
    static std::string Json();
};

}  // namespace tb

#pragma once
// What the run report tells of the monetization framework: the "monetization" object of --report.
// The controller, the document reader and the toast and update pop-ups note their events here.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tb {

struct MonetizationReport {
    static inline std::map<std::string, int> pageCounts;    // RunActions calls by page name
    static inline std::deque<std::string> toasts;           // the last ten shown, oldest first
    static inline std::optional<double> menuLoadStartedAt;  // game seconds
    static inline bool updatePromptOpened = false;
    static inline bool menuAdShown = false;
    static inline int exitPopupOpened = 0;
    static inline int shareCount = 0;
    static inline std::vector<std::string> socialFollowed;  // service names, first follow order
    static inline std::vector<int> notificationsScheduled;  // delays in hours
    static inline std::string notificationsDelivery;        // "systemd", "file-only"; "" none

    static void NoteToast(const std::string& text) {
        toasts.push_back(text);
        while (toasts.size() > 10) toasts.pop_front();
    }
    static void NoteFollowed(const std::string& service) {
        for (const std::string& s : socialFollowed)
            if (s == service) return;
        socialFollowed.push_back(service);
    }
    static void Reset() {
        pageCounts.clear();
        toasts.clear();
        menuLoadStartedAt.reset();
        updatePromptOpened = false;
        menuAdShown = false;
        exitPopupOpened = 0;
        shareCount = 0;
        socialFollowed.clear();
        notificationsScheduled.clear();
        notificationsDelivery.clear();
    }
    // The object's JSON text, from the controller when it is there (else the values of a run
    // without one).
    static std::string Json();
};

}  // namespace tb

#pragma once
// The run summary printed by --report. Systems add fields to the "level" and "perf" objects;
// the top-level keys (scene, frames, game_seconds, store, level, perf) are a stable contract.
// Further top-level objects (sections) come between "level" and "perf", one line each.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/Notification.h"

namespace tb {

class SettingsStore;

class Report {
  public:
    using Value = std::variant<bool, int64_t, double, std::string>;
    static void SetLevel(const std::string& key, Value v) { level_[key] = std::move(v); }
    static void SetPerf(const std::string& key, Value v) { perf_[key] = std::move(v); }
    static const std::map<std::string, Value>& level() { return level_; }
    static const std::map<std::string, Value>& perf() { return perf_; }
    // A top-level object given as its JSON text (built with Escape and Number).
    static void SetSection(const std::string& key, std::string json) { sections_[key] = std::move(json); }
    static const std::map<std::string, std::string>& sections() { return sections_; }
    static void Clear() {
        level_.clear();
        perf_.clear();
        sections_.clear();
    }

    // Raised right before the report is written, so systems can put in their final figures.
    static inline Notification<EventArgs> collecting;

    static std::string ToJson(const std::string& scene, int64_t frames, double gameSeconds,
                              const SettingsStore& store);
    static std::string Escape(const std::string& s);
    static std::string Number(double d);  // "null" for infinities and NaN

  private:
    static inline std::map<std::string, Value> level_;
    static inline std::map<std::string, Value> perf_;
    static inline std::map<std::string, std::string> sections_;
};

}  // namespace tb

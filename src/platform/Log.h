#pragma once
// The diagnostic log: information and error lines, written through spdlog, and debug lines (the
// ride's chatter: every contact, blow and close call) that only a verbose run shows.
#include <spdlog/spdlog.h>

#include <string_view>

namespace tb::log {

// quiet: only warnings and errors (headless runs); verbose: debug lines too, whatever `quiet` says.
// Every line goes to stderr, so stdout stays free for the report.
void Init(bool quiet, bool verbose = false);
void Debug(std::string_view line);
// Information lines on (as the log was started) or off; error lines are always written.
void SetInfoLines(bool on);
void Info(std::string_view line);
void Error(std::string_view line);

template <typename... A>
void Debug(spdlog::format_string_t<A...> fmt, A&&... args) {
    spdlog::debug(fmt, std::forward<A>(args)...);
}
template <typename... A>
void Info(spdlog::format_string_t<A...> fmt, A&&... args) {
    spdlog::info(fmt, std::forward<A>(args)...);
}
template <typename... A>
void Error(spdlog::format_string_t<A...> fmt, A&&... args) {
    spdlog::error(fmt, std::forward<A>(args)...);
}

}  // namespace tb::log

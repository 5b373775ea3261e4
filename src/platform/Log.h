#pragma once
// The diagnostic log: information and error lines, written through spdlog.
#include <spdlog/spdlog.h>

#include <string_view>

namespace tb::log {

void Init(bool quiet);  // quiet: headless runs keep stdout for the report, so lines go to stderr
void Info(std::string_view line);
void Error(std::string_view line);

template <typename... A>
void Info(spdlog::format_string_t<A...> fmt, A&&... args) {
    spdlog::info(fmt, std::forward<A>(args)...);
}
template <typename... A>
void Error(spdlog::format_string_t<A...> fmt, A&&... args) {
    spdlog::error(fmt, std::forward<A>(args)...);
}

}  // namespace tb::log

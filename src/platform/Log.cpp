/*
 * Sets up one stderr logger as spdlog's default and sends every line through it. The level picked
 * at start is remembered, so information lines can be silenced and later restored to it.
 */
#include "platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace tb::log {

namespace {
spdlog::level::level_enum startLevel = spdlog::level::info;
}

void Init(bool quiet, bool verbose) {
    // Every line goes to stderr so stdout stays free for the JSON report.
    auto logger = spdlog::stderr_color_mt("tb");
    logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    // verbose is tested first, so it wins when both flags are set.
    startLevel = verbose ? spdlog::level::debug : quiet ? spdlog::level::warn : spdlog::level::info;
    logger->set_level(startLevel);
    spdlog::set_default_logger(logger);
}

void Debug(std::string_view line) {
    spdlog::debug("{}", line);
}

void SetInfoLines(bool on) {
    // The higher level is the stricter one: a run started at warn stays at warn, and error lines
    // pass either way.
    spdlog::set_level(on ? startLevel : std::max(startLevel, spdlog::level::warn));
}

void Info(std::string_view line) {
    spdlog::info("{}", line);
}
void Error(std::string_view line) {
    spdlog::error("{}", line);
}

}  // namespace tb::log

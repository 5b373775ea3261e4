/*
 * Builds the run report as JSON text by joining strings. ToJson writes the run's figures, then the
 * stored settings, the level values, the extra sections and the performance values. Strings and
 * keys go through Escape and floating-point numbers through Number, which keep the text valid
 * JSON.
 */
#include "platform/Report.h"

#include <cmath>
#include <cstdio>

#include "platform/SettingsStore.h"

namespace tb {

std::string Report::Escape(const std::string& s) {
    std::string out = "\"";
    // The unsigned type matters: as negative chars, bytes from 0x80 up would pass the
    // control-character test below. They are copied as they are, so UTF-8 text survives.
    for (const unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string Report::Number(double d) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(d)) return "null";
    char buf[64];
    // Nine significant digits are enough to restore any float exactly, but a double can lose
    // digits: 1234567890.5 is written as 1.23456789e+09.
    std::snprintf(buf, sizeof buf, "%.9g", d);
    return buf;
}

namespace {

std::string ToJsonValue(const Report::Value& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const int64_t* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (const double* d = std::get_if<double>(&v)) return Report::Number(*d);
    return Report::Escape(std::get<std::string>(v));
}

// The map iterates in key order, so equal contents give the same text.
std::string JsonObject(const std::map<std::string, Report::Value>& m) {
    std::string out = "{";
    bool first = true;
    for (const auto& [k, v] : m) {
        out += (first ? "" : ", ") + Report::Escape(k) + ": " + ToJsonValue(v);
        first = false;
    }
    return out + "}";
}
}  // namespace

std::string Report::ToJson(const std::string& scene, int64_t frames, double gameSeconds,
                           const SettingsStore& store) {
    std::string out = "{\n";
    out += "  \"scene\": " + Escape(scene) + ",\n";
    out += "  \"frames\": " + std::to_string(frames) + ",\n";
    out += "  \"game_seconds\": " + Number(gameSeconds) + ",\n";
    out += "  \"store\": {";
    bool first = true;
    for (const auto& [k, v] : store.Entries()) {
        out += (first ? "" : ", ") + Escape(k) + ": ";
        if (const int* i = std::get_if<int>(&v))
            out += std::to_string(*i);
        else if (const float* f = std::get_if<float>(&v))
            out += Number(*f);
        else
            out += Escape(std::get<std::string>(v));
        first = false;
    }
    out += "},\n";
    out += "  \"level\": " + JsonObject(level_) + ",\n";
    // Section text is inserted unescaped, so it must already be a complete JSON value. Each
    // section ends in a comma, which is valid because the perf object always follows.
    for (const auto& [k, json] : sections_) out += "  " + Escape(k) + ": " + json + ",\n";
    out += "  \"perf\": " + JsonObject(perf_) + "\n";
    out += "}\n";
    return out;
}

}  // namespace tb

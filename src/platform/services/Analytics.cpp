/*
 * Turns game events into JSON lines and delivers them by way of files. LogEvent writes an event to
 * the log, to a lasting file in the open folder and, when an endpoint is set, to a second file
 * that acts as the posting queue. PostPending sends that queue as one JSON array and deletes it
 * only after a 2xx answer. Open sets the folder and endpoint before posting leftovers; Close posts
 * before clearing them, because PostPending does nothing without both.
 */
#include "platform/services/Analytics.h"

#include <curl/curl.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/Log.h"
#include "platform/services/DateTime.h"

namespace tb {

namespace fs = std::filesystem;

namespace {
constexpr const char* kLines = "analytics.jsonl";
constexpr const char* kPending = "analytics.pending.jsonl";
constexpr long kPostTimeoutMs = 5000;

bool Append(const fs::path& file, const std::string& line) {
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Flushing before the stream is tested brings buffered write errors, such as a full disk, into
    // the returned result.
    out.flush();
    return static_cast<bool>(out);
}
}  // namespace

std::string Analytics::InstallId() {
    if (!installId_.empty()) return installId_;
    const fs::path file = folder_.empty() ? fs::path() : folder_ / "install-id";
    if (!file.empty()) {
        std::ifstream in(file);
        std::string id;
        // Only the form written below is accepted, 32 lower-case hex digits; an empty or damaged
        // file leads to a new identifier that replaces it.
        if (in >> id && id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos)
            return installId_ = id;
    }
    // Not the game's seeded generator: the identifier must differ between installations.
    std::random_device rd;
    char buf[33];
    // Four 8-digit groups start at offsets 0, 8, 16 and 24. Each terminating zero is overwritten
    // by the next group, and the last lands in buf[32], hence 33 bytes.
    for (int i = 0; i < 4; ++i) std::snprintf(buf + 8 * i, 9, "%08x", static_cast<unsigned>(rd()));
    installId_ = buf;
    if (!file.empty()) {
        std::error_code ec;
        fs::create_directories(folder_, ec);
        std::ofstream out(file, std::ios::trunc);
        out << installId_ << '\n';
    }
    return installId_;
}

void Analytics::Open(const fs::path& folder, std::string endpoint) {
    folder_ = folder;
    // Forgets the cached identifier so that the next InstallId reads the one kept in the new
    // folder.
    installId_.clear();
    endpoint_ = std::move(endpoint);
    logged_ = 0;
    if (!endpoint_.empty()) PostPending();
}

void Analytics::Close() {
    PostPending();
    folder_.clear();
    endpoint_.clear();
}

void Analytics::LogEvent(const std::string& name, const nlohmann::json& params) {
    nlohmann::json line = params.is_object() ? params : nlohmann::json::object();
    // Set after the parameters are copied, so these three keys replace parameters of the same
    // name.
    line["event"] = name;
    line["install"] = InstallId();
    line["at"] = DateTime::UtcNow().ToString();
    const std::string text = line.dump();
    log::Info("analytics: {}", text);
    ++logged_;
    if (folder_.empty()) return;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!Append(folder_ / kLines, text))
        log::Error("analytics: cannot write {}", (folder_ / kLines).string());
    if (!endpoint_.empty() && !Append(folder_ / kPending, text))
        log::Error("analytics: cannot keep the line for posting");
}

int Analytics::PostPending() {
    if (folder_.empty() || endpoint_.empty()) return 0;
    const fs::path pending = folder_ / kPending;
    std::ifstream in(pending, std::ios::binary);
    if (!in) return 0;
    nlohmann::json batch = nlohmann::json::array();
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions off, a line that is not valid JSON, such as one cut short, is skipped:
        // three lines with one broken give a batch of two.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) batch.push_back(j);
    }
    // Windows does not delete a file that is still open, so it is closed before the removal below.
    in.close();
    if (batch.empty()) return 0;
    const std::string body = batch.dump();
    CURL* curl = curl_easy_init();
    if (!curl) return 0;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, endpoint_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps only the pointer, so `body` must live until the transfer ends.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kPostTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Without a write function libcurl prints the answer to stdout; returning s * n reports it as
    // consumed.
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t s, size_t n, void*) { return s * n; });
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // An HTTP error such as 404 still gives CURLE_OK here, so the status is tested too.
    if (rc != CURLE_OK || status < 200 || status >= 300) {
        log::Error("analytics: posting {} events failed ({}); kept for the next start", batch.size(),
                   rc != CURLE_OK ? curl_easy_strerror(rc) : "status " + std::to_string(status));
        return 0;
    }
    std::error_code ec;
    fs::remove(pending, ec);
    log::Info("analytics: posted {} events", batch.size());
    return static_cast<int>(batch.size());
}

}  // namespace tb

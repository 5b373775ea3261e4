/*
 * Settles which storage address the run uses and keeps it in one function-local string shared by
 * the chooser and the reader. An address from the options is taken as given; otherwise candidate
 * folders are probed. Choosing has to come first, because a reader before that gets an empty
 * string.
 */
#include "app/Publisher.h"

#include <filesystem>
#include <system_error>

#include "app/Application.h"
#include "app/Identity.h"
#include "platform/Log.h"
#include "platform/services/AppServices.h"
#include "platform/services/WebAddress.h"

#ifndef TB_SOURCE_DIR
#define TB_SOURCE_DIR ""
#endif

namespace tb {

namespace {
std::string& Chosen() {
    static std::string base;
    return base;
}

std::string ShippedStorage() {
    namespace fs = std::filesystem;
    const fs::path exe = AppServices::executableDirectory();
    std::vector<fs::path> candidates;
    if (!exe.empty()) {
        candidates.push_back(exe / "data" / "publisher");
        candidates.push_back(exe / ".." / "data" / "publisher");
        candidates.push_back(exe / ".." / "share" / kGameIdentity.fileName / "publisher");
    }
    if (*TB_SOURCE_DIR) candidates.push_back(fs::path(TB_SOURCE_DIR) / "data" / "publisher");
    // Order is priority: the first folder holding allcomman.xml wins, so a copy near the program
    // beats the source tree.
    for (const fs::path& c : candidates) {
        std::error_code ec;
        if (!fs::is_regular_file(c / "allcomman.xml", ec)) continue;
        // If resolving fails, ec is set and the unresolved path is used.
        const fs::path folder = fs::weakly_canonical(c, ec);
        return web::FileAddress((ec ? c : folder).string());
    }
    log::Error("---------- the publisher's storage shipped with the game was not found");
    return "";
}
}  // namespace

std::string ChoosePublisherStorage(const Options& options) {
    Chosen() = options.publisher.empty() ? ShippedStorage() : options.publisher;
    return Chosen();
}

const std::string& PublisherStorage() {
    return Chosen();
}

}  // namespace tb

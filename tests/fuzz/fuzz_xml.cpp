// The XML reader of downloaded documents: whatever the text, parsing ends with a document (whole
// or the part read before a fault) whose elements and attributes can be walked.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/xml/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tb::xml::Parsed parsed = tb::xml::Parse(text);
    FUZZ_CHECK(parsed.ok || !parsed.error.empty());
    // The names the game's documents use, looked up the way their reader does (and a short one
    // that random text is likely to make).
    for (const char* root : {"GameData", "games", "a"}) {
        const tb::xml::Node n = parsed.document.child(root);
        if (!n) continue;
        FUZZ_CHECK(n.name() == root);
        for (const char* attr : {"AdStartLvl", "Version", "GiftInLvls", "Eimg", "mgImgLink0", "b"})
            if (const auto a = n.attribute(attr)) FUZZ_CHECK(a->size() <= text.size());
        for (const char* child : {"WatchToUnlockPop", "moregames", "a"}) {
            const tb::xml::Node c = n.child(child);
            if (c) FUZZ_CHECK(c.name() == child);
        }
    }
    return 0;
}

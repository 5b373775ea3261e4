// The input recording read with --input: whatever the file holds, the replay reads frames until
// the first line that is not one and then ends; every frame line it accepts writes back to a line
// that reads as the same frame.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/input/InputRecording.h"

namespace {
constexpr const char* kHeader = "throttle-brawl input 1";

// One scratch file for the whole run, removed at its end.
std::string TempFile() {
    static char name[] = "/tmp/tb-fuzz-recording-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return "";
    close(fd);
    std::atexit([] { unlink(name); });
    return name;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Each line on its own, as the replay decodes it.
    for (size_t start = 0; start <= bytes.size();) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string line(bytes.substr(start, end - start));
        if (const auto frame = tb::input::DecodeFrame(line)) {
            const std::string written = tb::input::EncodeFrame(7, *frame);
            const auto again = tb::input::DecodeFrame(written);
            FUZZ_CHECK(again.has_value());
            FUZZ_CHECK(tb::input::EncodeFrame(7, *again) == written);
        }
        start = end + 1;
    }

    // The whole file through the replay, once as it is and once behind the header it expects.
    static const std::string file = TempFile();
    FUZZ_CHECK(!file.empty());
    for (const bool withHeader : {false, true}) {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        FUZZ_CHECK(f != nullptr);
        if (withHeader) std::fprintf(f, "%s\n", kHeader);
        std::fwrite(data, 1, size, f);
        std::fclose(f);
        tb::input::InputReplay replay;
        std::string why;
        if (!replay.Open(file, kHeader, &why)) {
            FUZZ_CHECK(!why.empty() && !replay.isOpen());
            continue;
        }
        int64_t frames = 0;
        while (replay.Next()) FUZZ_CHECK(++frames <= static_cast<int64_t>(size));
        FUZZ_CHECK(replay.framesRead() == frames);
    }
    return 0;
}

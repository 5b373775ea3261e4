#include "platform/input/InputRecording.h"

#include <cinttypes>
#include <cstdlib>
#include <sstream>

#include "platform/Log.h"

namespace tb::input {

namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
static_assert(kKeys <= 64, "key masks are 64 bits wide");

uint64_t Mask(const std::array<bool, kKeys>& a) {
    uint64_t m = 0;
    for (size_t i = 0; i < kKeys; ++i)
        if (a[i]) m |= uint64_t{1} << i;
    return m;
}
void Unmask(uint64_t m, std::array<bool, kKeys>& a) {
    for (size_t i = 0; i < kKeys; ++i) a[i] = (m >> i) & 1u;
}
unsigned Bits3(const std::array<bool, 3>& a) {
    return (a[0] ? 1u : 0u) | (a[1] ? 2u : 0u) | (a[2] ? 4u : 0u);
}
void Unbits3(unsigned m, std::array<bool, 3>& a) {
    for (size_t i = 0; i < 3; ++i) a[i] = (m >> i) & 1u;
}

void Put(std::string& out, float f) {
    char buf[40];
    std::snprintf(buf, sizeof buf, " %a", static_cast<double>(f));
    out += buf;
}

bool Get(std::istringstream& in, float& f) {
    std::string tok;
    if (!(in >> tok)) return false;
    char* end = nullptr;
    f = std::strtof(tok.c_str(), &end);
    return end && *end == '\0';
}

bool GetHex(std::istringstream& in, uint64_t& v) {
    std::string tok;
    if (!(in >> tok)) return false;
    char* end = nullptr;
    v = std::strtoull(tok.c_str(), &end, 16);
    return end && *end == '\0';
}

}  // namespace

void AppendFrame(std::string& out, int64_t frame, const InputState& s) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%" PRId64 " %" PRIx64 " %" PRIx64 " %" PRIx64, frame, Mask(s.held),
                  Mask(s.down), Mask(s.up));
    out += buf;
    for (float f : {s.acceleration.x, s.acceleration.y, s.acceleration.z, s.horizontal, s.vertical, s.mouseX,
                    s.mouseY, s.scroll, s.pointer.x, s.pointer.y})
        Put(out, f);
    std::snprintf(buf, sizeof buf, " %u %x %x %x %zu", (s.jumpHeld ? 1u : 0u) | (s.jumpDown ? 2u : 0u),
                  Bits3(s.mouseHeld), Bits3(s.mouseDown), Bits3(s.mouseUp), s.touches.size());
    out += buf;
    for (const Touch& t : s.touches) {
        std::snprintf(buf, sizeof buf, " %d", t.fingerId);
        out += buf;
        Put(out, t.position.x);
        Put(out, t.position.y);
        std::snprintf(buf, sizeof buf, " %d", static_cast<int>(t.phase));
        out += buf;
    }
}

std::string EncodeFrame(int64_t frame, const InputState& s) {
    std::string out;
    AppendFrame(out, frame, s);
    return out;
}

std::optional<InputState> DecodeFrame(const std::string& line) {
    std::istringstream in(line);
    InputState s;
    int64_t frame = 0;
    uint64_t held = 0, down = 0, up = 0;
    if (!(in >> frame) || !GetHex(in, held) || !GetHex(in, down) || !GetHex(in, up)) return std::nullopt;
    Unmask(held, s.held);
    Unmask(down, s.down);
    Unmask(up, s.up);
    float* floats[] = {&s.acceleration.x, &s.acceleration.y, &s.acceleration.z, &s.horizontal, &s.vertical,
                       &s.mouseX,         &s.mouseY,         &s.scroll,         &s.pointer.x,  &s.pointer.y};
    for (float* f : floats)
        if (!Get(in, *f)) return std::nullopt;
    unsigned jump = 0;
    uint64_t mh = 0, md = 0, mu = 0;
    size_t touches = 0;
    if (!(in >> jump) || !GetHex(in, mh) || !GetHex(in, md) || !GetHex(in, mu) || !(in >> touches) ||
        touches > 32)
        return std::nullopt;
    s.jumpHeld = jump & 1u;
    s.jumpDown = jump & 2u;
    Unbits3(static_cast<unsigned>(mh), s.mouseHeld);
    Unbits3(static_cast<unsigned>(md), s.mouseDown);
    Unbits3(static_cast<unsigned>(mu), s.mouseUp);
    for (size_t i = 0; i < touches; ++i) {
        Touch t;
        int phase = 0;
        if (!(in >> t.fingerId) || !Get(in, t.position.x) || !Get(in, t.position.y) || !(in >> phase) ||
            phase < 0 || phase > static_cast<int>(TouchPhase::Canceled))
            return std::nullopt;
        t.phase = static_cast<TouchPhase>(phase);
        s.touches.push_back(t);
    }
    return s;
}

namespace {
// One line without its newline; empty at the end of the file.
std::string ReadLine(std::FILE* f) {
    std::string line;
    for (int c = std::fgetc(f); c != EOF && c != '\n'; c = std::fgetc(f)) line += static_cast<char>(c);
    return line;
}
}  // namespace

InputRecorder::~InputRecorder() {
    Close();
}

bool InputRecorder::Open(const std::string& path, const std::string& header) {
    Close();
    f_ = std::fopen(path.c_str(), "w");
    if (!f_) {
        log::Error("---------- cannot write the input recording '{}'", path);
        return false;
    }
    std::fprintf(f_, "%s\n", header.c_str());
    return true;
}

void InputRecorder::Write(int64_t frame, const InputState& s) {
    if (!f_) return;
    const std::string line = EncodeFrame(frame, s);
    std::fprintf(f_, "%s\n", line.c_str());
}

void InputRecorder::Close() {
    if (f_) std::fclose(f_);
    f_ = nullptr;
}

InputReplay::~InputReplay() {
    if (f_) std::fclose(f_);
}

bool InputReplay::Open(const std::string& path, const std::string& header) {
    f_ = std::fopen(path.c_str(), "r");
    if (!f_) {
        log::Error("---------- cannot read the input recording '{}'; playing without it", path);
        return false;
    }
    const std::string first = ReadLine(f_);
    if (header.empty() || first.rfind(header, 0) != 0) {
        log::Error("---------- '{}' is not an input recording; playing without it", path);
        std::fclose(f_);
        f_ = nullptr;
        return false;
    }
    return true;
}

std::optional<InputState> InputReplay::Next() {
    if (!f_) return std::nullopt;
    const std::string line = ReadLine(f_);
    if (line.empty()) return std::nullopt;
    auto s = DecodeFrame(line);
    if (!s) {
        log::Error("---------- broken line {} in the input recording; the replay ends here", frames_ + 2);
        std::fclose(f_);
        f_ = nullptr;
        return std::nullopt;
    }
    ++frames_;
    return s;
}

}  // namespace tb::input

/*
 * Turns an InputState into one line of text and back, and writes and reads files of such lines.
 * The recorder encodes each frame and keeps its first failure, which ends the writing and is what
 * Close reports. The replay checks the header once, then decodes a line per call until the file
 * ends or a line is broken. AppendFrame, SameFrameLine and DecodeFrame each list the same fields,
 * so a field added to one has to be added to all three.
 */
#include "platform/input/InputRecording.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "platform/Log.h"

namespace tb::input {

namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
static_assert(kKeys <= 64, "key masks are 64 bits wide");

// Bit i stands for the key whose KeyCode value is i, so renumbering the codes changes what an
// existing recording means.
uint64_t Mask(const std::array<bool, kKeys>& a) {
    uint64_t m = 0;
    for (size_t i = 0; i < kKeys; ++i)
        if (a[i]) m |= uint64_t{1} << i;
    return m;
}
void Unmask(uint64_t m, std::array<bool, kKeys>& a) {
    for (size_t i = 0; i < kKeys; ++i) a[i] = (m >> i) & 1u;
}
// Buttons 0 and 2 together give 1 | 4 = 5.
unsigned Bits3(const std::array<bool, 3>& a) {
    return (a[0] ? 1u : 0u) | (a[1] ? 2u : 0u) | (a[2] ? 4u : 0u);
}
void Unbits3(unsigned m, std::array<bool, 3>& a) {
    for (size_t i = 0; i < 3; ++i) a[i] = (m >> i) & 1u;
}

void Put(std::string& out, float f) {
    AppendHexFloat(out, f);
}

// A recording holds only finite numbers; "nan" or "inf" is a broken line.
bool Get(std::istringstream& in, float& f) {
    std::string tok;
    if (!(in >> tok)) return false;
    char* end = nullptr;
    f = std::strtof(tok.c_str(), &end);
    // The number must use up the whole token, so one with letters stuck to its end is refused
    // rather than cut short.
    return end && *end == '\0' && std::isfinite(f);
}

bool GetHex(std::istringstream& in, uint64_t& v) {
    std::string tok;
    if (!(in >> tok)) return false;
    char* end = nullptr;
    v = std::strtoull(tok.c_str(), &end, 16);
    return end && *end == '\0';
}

}  // namespace

// Takes the float apart by its bits: sign, 8 exponent bits with a bias of 127, 23 fraction bits.
// For -0.75 the stored exponent is 126, so exp is -1, and the fraction 0x400000 shifted left once
// is 0x800000: the text is " -0x1.8p-1".
void AppendHexFloat(std::string& out, float f) {
    if (!std::isfinite(f)) {  // never in a recording; printf words them
        char buf[16];
        std::snprintf(buf, sizeof buf, " %a", static_cast<double>(f));
        out += buf;
        return;
    }
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    char buf[24];
    size_t n = 0;
    buf[n++] = ' ';
    if (bits >> 31) buf[n++] = '-';
    buf[n++] = '0';
    buf[n++] = 'x';
    uint32_t mant = bits & 0x7fffffu;
    int exp = static_cast<int>((bits >> 23) & 0xffu);
    // Zero has no leading 1 to write. Its sign is already out, so -0 becomes "-0x0p+0" and stays
    // distinct from +0.
    if (exp == 0 && mant == 0) {
        buf[n++] = '0';
        exp = 0;
    } else {
        if (exp == 0) {  // a float too small for its own exponent is a plain double: normalise
            exp = -126;
            // Each shift doubles the mantissa and lowers the exponent to match, until the leading
            // 1 reaches bit 23. The smallest float has mantissa 1 and takes 23 shifts, from -126
            // to -149, giving "0x1p-149".
            while (!(mant & 0x800000u)) {
                mant <<= 1;
                --exp;
            }
            mant &= 0x7fffffu;
        } else {
            exp -= 127;
        }
        buf[n++] = '1';
        // The 23 fraction bits as a double's 52 (six hex digits), trailing zeros dropped.
        uint32_t frac = mant << 1;  // 24 bits: six whole hex digits
        if (frac) {
            buf[n++] = '.';
            static constexpr char kHex[] = "0123456789abcdef";
            // Each digit is cleared from frac once written, so the loop stops at the last digit
            // that isn't zero. At shift 0 the mask is 0, which ends it before the shift can go
            // negative.
            for (int shift = 20; frac; shift -= 4) {
                buf[n++] = kHex[(frac >> shift) & 0xfu];
                frac &= (1u << shift) - 1u;
            }
        }
    }
    buf[n++] = 'p';
    buf[n++] = exp < 0 ? '-' : '+';
    unsigned e = static_cast<unsigned>(exp < 0 ? -exp : exp);
    // The largest exponent magnitude is 149, so three digits are enough; they come out lowest
    // first and are copied in reverse.
    char digits[4];
    size_t d = 0;
    do {
        digits[d++] = static_cast<char>('0' + e % 10);
        e /= 10;
    } while (e);
    while (d) buf[n++] = digits[--d];
    out.append(buf, n);
}

namespace {
// " <v>" in decimal or lowercase hex, as printf's %d / %x would write it (the line is made every
// frame for the digest, so it skips printf).
void PutUnsigned(std::string& out, uint64_t v, unsigned base, bool space = true) {
    static constexpr char kDigits[] = "0123456789abcdef";
    char buf[24];
    // Digits are filled in from the end of the buffer, which spares a reversal. The loop body runs
    // at least once, so 0 is written as "0".
    size_t n = sizeof buf;
    do {
        buf[--n] = kDigits[v % base];
        v /= base;
    } while (v);
    if (space) out += ' ';
    out.append(buf + n, sizeof buf - n);
}
void PutSigned(std::string& out, int64_t v, bool space = true) {
    if (space) out += ' ';
    if (v < 0) out += '-';
    // The magnitude in unsigned arithmetic, so the most negative value has one too.
    const uint64_t m = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    PutUnsigned(out, m, 10, false);
}
}  // namespace

// The order of the fields is the format: DecodeFrame reads them by position, with nothing naming
// them. The frame number opens the line without a space before it.
void AppendFrame(std::string& out, int64_t frame, const InputState& s) {
    PutSigned(out, frame, false);
    PutUnsigned(out, Mask(s.held), 16);
    PutUnsigned(out, Mask(s.down), 16);
    PutUnsigned(out, Mask(s.up), 16);
    for (float f : {s.acceleration.x, s.acceleration.y, s.acceleration.z, s.horizontal, s.vertical, s.mouseX,
                    s.mouseY, s.scroll, s.pointer.x, s.pointer.y})
        Put(out, f);
    // Bit 0 is held and bit 1 is pressed this frame, so the first frame of a jump writes 3.
    PutUnsigned(out, (s.jumpHeld ? 1u : 0u) | (s.jumpDown ? 2u : 0u), 10);
    PutUnsigned(out, Bits3(s.mouseHeld), 16);
    PutUnsigned(out, Bits3(s.mouseDown), 16);
    PutUnsigned(out, Bits3(s.mouseUp), 16);
    PutUnsigned(out, s.touches.size(), 10);
    for (const Touch& t : s.touches) {
        PutSigned(out, t.fingerId);
        Put(out, t.position.x);
        Put(out, t.position.y);
        PutSigned(out, static_cast<int>(t.phase));
    }
}

namespace {
// Compares bits, not values: 0 and -0 are equal to == but make different lines.
bool SameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}
}  // namespace

bool SameFrameLine(const InputState& a, const InputState& b) {
    if (a.held != b.held || a.down != b.down || a.up != b.up || a.jumpHeld != b.jumpHeld ||
        a.jumpDown != b.jumpDown || a.mouseHeld != b.mouseHeld || a.mouseDown != b.mouseDown ||
        a.mouseUp != b.mouseUp || a.touches.size() != b.touches.size())
        return false;
    const float fa[] = {a.acceleration.x, a.acceleration.y, a.acceleration.z, a.horizontal, a.vertical,
                        a.mouseX,         a.mouseY,         a.scroll,         a.pointer.x,  a.pointer.y};
    const float fb[] = {b.acceleration.x, b.acceleration.y, b.acceleration.z, b.horizontal, b.vertical,
                        b.mouseX,         b.mouseY,         b.scroll,         b.pointer.x,  b.pointer.y};
    if (std::memcmp(fa, fb, sizeof fa) != 0) return false;
    for (size_t i = 0; i < a.touches.size(); ++i) {
        const Touch &x = a.touches[i], &y = b.touches[i];
        if (x.fingerId != y.fingerId || x.phase != y.phase || !SameFloat(x.position.x, y.position.x) ||
            !SameFloat(x.position.y, y.position.y))
            return false;
    }
    return true;
}

std::string EncodeFrame(int64_t frame, const InputState& s) {
    std::string out;
    AppendFrame(out, frame, s);
    return out;
}

std::optional<InputState> DecodeFrame(const std::string& line) {
    std::istringstream in(line);
    InputState s;
    // Read only to step past it; the replay goes by the order of the lines, not by their numbers.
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
    // The count is bounded before the loop trusts it, so a damaged number can't ask for a huge
    // list.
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
        // The phase is checked while it is still an int, so no value outside the enum gets through
        // the cast below.
        if (!(in >> t.fingerId) || !Get(in, t.position.x) || !Get(in, t.position.y) || !(in >> phase) ||
            phase < 0 || phase > static_cast<int>(TouchPhase::Canceled))
            return std::nullopt;
        t.phase = static_cast<TouchPhase>(phase);
        s.touches.push_back(t);
    }
    return s;
}

namespace {
// One line without its newline; empty at the end of the file. A line longer than `limit` is
// returned cut at limit + 1 characters, which no reader accepts.
std::string ReadLine(std::FILE* f, size_t limit) {
    std::string line;
    for (int c = std::fgetc(f); c != EOF && c != '\n'; c = std::fgetc(f)) {
        line += static_cast<char>(c);
        if (line.size() > limit) break;
    }
    return line;
}
}  // namespace

InputRecorder::~InputRecorder() {
    Close();
}

// Has to be called right after the failing call, while errno still belongs to it. Later failures
// leave the first reason in place and log nothing more.
bool InputRecorder::Failed(const char* what) {
    if (error_.empty()) {
        error_ = std::string(what) + ": " + std::strerror(errno);
        log::Error("---------- the input recording '{}' could not be written ({})", path_, error_);
    }
    return false;
}

// Ends any recording still open before the new path and a blank error replace its own. After a
// failed Open the error stays set, so a later Close returns false as well.
bool InputRecorder::Open(const std::string& path, const std::string& header, std::string* why) {
    Close();
    path_ = path;
    error_.clear();
    f_ = std::fopen(path.c_str(), "w");
    // The header is flushed at once, so a device that takes nothing (a full disk) is found now.
    if (!f_ || std::fprintf(f_, "%s\n", header.c_str()) < 0 || std::fflush(f_) != 0) {
        Failed(f_ ? "the header" : "the file cannot be made");
        if (why) *why = error_;
        if (f_) std::fclose(f_);
        f_ = nullptr;
        return false;
    }
    return true;
}

void InputRecorder::Write(int64_t frame, const InputState& s) {
    if (!f_ || !error_.empty()) return;
    const std::string line = EncodeFrame(frame, s);
    if (std::fprintf(f_, "%s\n", line.c_str()) < 0) Failed("a frame");
}

bool InputRecorder::Close(std::string* why) {
    if (f_) {
        // Writes are buffered, so a full disk may show only here. The file is closed even when the
        // flush fails.
        if (std::fflush(f_) != 0) Failed("the last frames");
        if (std::fclose(f_) != 0) Failed("closing it");
        f_ = nullptr;
    }
    // Closing again touches no file and gives the same verdict, so the destructor may follow an
    // explicit Close.
    if (why && !error_.empty()) *why = error_;
    return error_.empty();
}

InputReplay::~InputReplay() {
    if (f_) std::fclose(f_);
}

bool InputReplay::Open(const std::string& path, const std::string& header, std::string* why) {
    // Each refusal ends here, so a failed Open leaves no file open and isOpen() false.
    const auto refuse = [&](const std::string& reason) {
        if (why)
            *why = reason;
        else
            log::Error("---------- the input recording '{}' cannot be replayed ({}); playing without it",
                       path, reason);
        if (f_) std::fclose(f_);
        f_ = nullptr;
        return false;
    };
    if (f_) std::fclose(f_);
    f_ = nullptr;
    frames_ = 0;
    std::error_code ec;
    // On some systems fopen opens a folder for reading and only the reads fail, which would give a
    // misleading reason.
    if (std::filesystem::is_directory(path, ec)) return refuse("it is a folder");
    f_ = std::fopen(path.c_str(), "r");
    if (!f_) return refuse(std::strerror(errno));
    const std::string first = ReadLine(f_, kMaxLine);
    // rfind from position 0 tests whether the line starts with the header. An empty header would
    // match any file, so it is refused.
    if (header.empty() || first.rfind(header, 0) != 0 || first.size() > kMaxLine)
        return refuse("it is not an input recording of this game");
    return true;
}

std::optional<InputState> InputReplay::Next() {
    if (!f_) return std::nullopt;
    const std::string line = ReadLine(f_, kMaxLine);
    // AppendFrame never makes an empty line, so an empty one is taken as the end. The file stays
    // open, and asking again at the end gives nullopt again.
    if (line.empty()) return std::nullopt;
    auto s = line.size() <= kMaxLine ? DecodeFrame(line) : std::nullopt;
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

#pragma once
// A text file with one line per frame holding everything Input reports that frame, written with
// --record and read back with --input. Floats are written in hexadecimal so a replay sees exactly
// the values the recording saw. The first line is a header naming the program and the format's
// version; a replay refuses a file that does not start with the header it expects.
#include <cstdio>
#include <optional>
#include <string>

#include "platform/Input.h"

namespace tb::input {

std::string EncodeFrame(int64_t frame, const InputState& s);
// The same line appended to `out` (a string kept between frames makes no allocation).
void AppendFrame(std::string& out, int64_t frame, const InputState& s);
// Whether two states make the same line (AppendFrame's, at the same frame): every value it
// writes is the same, floats bit for bit. Cheaper than writing the line out to compare.
bool SameFrameLine(const InputState& a, const InputState& b);
// " " and the number as printf's "%a" writes it (hex mantissa, decimal power of two), byte for
// byte, without going through printf.
void AppendHexFloat(std::string& out, float f);
// Parses one line; nullopt when the line is not a frame line (a broken line ends a replay).
std::optional<InputState> DecodeFrame(const std::string& line);

class InputRecorder {
  public:
    ~InputRecorder();
    // Creates the file and writes the header; false (with the reason in `why`) when it cannot.
    bool Open(const std::string& path, const std::string& header, std::string* why = nullptr);
    void Write(int64_t frame, const InputState& s);
    // Finishes the file; false when any write of the recording failed (the reason in `why`).
    bool Close(std::string* why = nullptr);
    bool isOpen() const { return f_ != nullptr; }

  private:
    bool Failed(const char* what);

    std::FILE* f_ = nullptr;
    std::string path_;
    std::string error_;  // the first write that failed
};

class InputReplay {
  public:
    ~InputReplay();
    // False when `path` cannot be read or is not a recording that starts with `header`: the
    // reason goes to `why` when given, else to the log.
    bool Open(const std::string& path, const std::string& header, std::string* why = nullptr);
    // The next frame's state; nullopt once the recording has ended.
    std::optional<InputState> Next();
    bool isOpen() const { return f_ != nullptr; }
    int64_t framesRead() const { return frames_; }

    // The longest line a recording holds (a frame with every touch is far shorter).
    static constexpr size_t kMaxLine = 4096;

  private:
    std::FILE* f_ = nullptr;
    int64_t frames_ = 0;
};

}  // namespace tb::input

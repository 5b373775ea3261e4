#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <string>

#include "app/Identity.h"
#include "platform/EngineFixture.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SteerMixer.h"
#include "platform/input/TiltEmulator.h"

namespace fs = std::filesystem;

namespace tb::input {
namespace {

TEST(TiltEmulator, LeansOverLikeAHandInAboutAThirdOfASecondAndComesBack) {
    TiltEmulator t;
    const float dt = 1.f / 60.f;
    std::vector<float> path;
    for (int i = 0; i < 18; ++i) path.push_back(t.Step(1, dt));  // 0.3 s of the right key
    // A slow start: the first frame moves far less than a linear ramp would (1/18).
    EXPECT_LT(path[0], 0.25f / 18);
    // Faster in the middle than at the start or the end, never past full tilt.
    EXPECT_GT(path[8] - path[7], path[1] - path[0]);
    EXPECT_GT(path[8] - path[7], path[17] - path[16]);
    for (size_t i = 1; i < path.size(); ++i) EXPECT_GE(path[i], path[i - 1]);
    EXPECT_EQ(path.back(), 1.f);
    EXPECT_GT(path[13], 0.9f);  // nearly there at 0.23 s
    for (int i = 0; i < 12; ++i) t.Step(0, dt);
    EXPECT_GT(t.value(), 0.f);  // released 0.2 s ago: still on the way back
    for (int i = 0; i < 10; ++i) t.Step(0, dt);
    EXPECT_EQ(t.value(), 0.f);
    // The result depends only on the frame lengths: the same steps give the same path.
    TiltEmulator a, b;
    for (int i = 0; i < 30; ++i) EXPECT_EQ(a.Step(i < 10 ? -1.f : 0.f, dt), b.Step(i < 10 ? -1.f : 0.f, dt));
    EXPECT_EQ(t.Step(5, 0.f), 0.f);  // no time, no movement; targets clamp to -1..1
    EXPECT_EQ(t.Step(5, 1.f), 1.f);
}

TEST(InputRecording, FramesSurviveTheRoundTripExactly) {
    InputState s;
    s.held[static_cast<size_t>(KeyCode::D)] = true;
    s.down[static_cast<size_t>(KeyCode::Escape)] = true;
    s.up[static_cast<size_t>(KeyCode::PageDown)] = true;
    s.acceleration = {0.123456789f, -1e-7f, -0.99f};
    s.horizontal = 1.f / 3.f;
    s.mouseX = -2.5f;
    s.scroll = 0.1f;
    s.pointer = {640.5f, 12.f};
    s.jumpHeld = true;
    s.mouseHeld[0] = true;
    s.mouseUp[2] = true;
    s.touches = {{3, {10.25f, 20.75f}, TouchPhase::Moved}, {4, {1, 2}, TouchPhase::Ended}};
    const auto back = DecodeFrame(EncodeFrame(42, s));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->held, s.held);
    EXPECT_EQ(back->down, s.down);
    EXPECT_EQ(back->up, s.up);
    EXPECT_EQ(back->acceleration, s.acceleration);
    EXPECT_EQ(back->horizontal, s.horizontal);
    EXPECT_EQ(back->mouseX, s.mouseX);
    EXPECT_EQ(back->scroll, s.scroll);
    EXPECT_EQ(back->pointer, s.pointer);
    EXPECT_TRUE(back->jumpHeld);
    EXPECT_FALSE(back->jumpDown);
    EXPECT_EQ(back->mouseHeld, s.mouseHeld);
    EXPECT_EQ(back->mouseUp, s.mouseUp);
    ASSERT_EQ(back->touches.size(), 2u);
    EXPECT_EQ(back->touches[0].fingerId, 3);
    EXPECT_EQ(back->touches[0].position, s.touches[0].position);
    EXPECT_EQ(back->touches[1].phase, TouchPhase::Ended);
    for (const char* bad :
         {"", "12", "1 0 0 0 zz",
          "1 0 0 0 0x0p+0 0x0p+0 0x0p+0 0x0p+0 0x0p+0 0x0p+0 0x0p+0 0x0p+0 0x0p+0 0x0p+0 0 0 0 0 1 5 1"})
        EXPECT_FALSE(DecodeFrame(bad)) << bad;
}

// What game code saw during each frame's Update.
struct Seen {
    bool dHeld = false, dDown = false, dUp = false, escDown = false, pageUp = false, jump = false,
         jumpDown = false;
    float tiltX = 0, tiltZ = 0, horizontal = 0, wheel = 0;
};

class Watcher : public Behaviour {
  public:
    Seen seen;
    void Update() override {
        seen = {Input::GetKey(KeyCode::D),
                Input::GetKeyDown("d"),
                Input::GetKeyUp(KeyCode::D),
                Input::GetKeyDown(KeyCode::Escape),
                Input::GetKey("page up"),
                Input::GetButton("Jump"),
                Input::GetButtonDown("Jump"),
                Input::acceleration().x,
                Input::acceleration().z,
                Input::GetAxis("Horizontal"),
                Input::GetAxis("Mouse ScrollWheel")};
    }
};

TEST(InputSystem, KeysTiltEdgesAndTheBackKeyFollowTheEvents) {
    tbtest::EngineFixture f;
    InputSystem sys({.useDevices = false, .replayFile = {}, .recordFile = {}});
    f.engine.AddSystem(&sys);
    auto* w = GameObject::Create("Watcher")->AddComponent<Watcher>();
    const Seen& s = w->seen;
    sys.OnKey(KeyCode::D, true);
    f.Frames(1);
    EXPECT_TRUE(s.dHeld);
    EXPECT_TRUE(s.dDown);
    EXPECT_GT(s.tiltX, 0.f);
    EXPECT_GT(s.horizontal, 0.f);
    f.Frames(1);
    EXPECT_TRUE(s.dHeld);
    EXPECT_FALSE(s.dDown);  // an edge lasts one frame
    f.Seconds(0.3);
    EXPECT_EQ(s.tiltX, 1.f);
    EXPECT_NEAR(s.tiltZ, 0.f, 1e-3f);
    sys.OnKey(KeyCode::D, false);
    sys.OnKey(KeyCode::Escape, true);
    sys.OnKey(KeyCode::PageUp, true);
    f.Frames(1);
    EXPECT_TRUE(s.dUp);
    EXPECT_TRUE(s.escDown);
    EXPECT_TRUE(s.pageUp);
    f.Seconds(0.5);
    EXPECT_EQ(s.tiltX, 0.f);
    EXPECT_EQ(s.tiltZ, -1.f);
    // Space is "Jump"; the wheel feeds its axis for one frame.
    sys.OnKey(KeyCode::Space, true);
    sys.OnMouseWheel(1);
    f.Frames(1);
    EXPECT_TRUE(s.jumpDown);
    EXPECT_FLOAT_EQ(s.wheel, 0.1f);
    f.Frames(1);
    EXPECT_TRUE(s.jump);
    EXPECT_FALSE(s.jumpDown);
    EXPECT_EQ(s.wheel, 0.f);
    // A key pressed and let go between two frames still shows its press and release.
    sys.OnKey(KeyCode::D, true);
    sys.OnKey(KeyCode::D, false);
    f.Frames(1);
    EXPECT_TRUE(s.dDown);
    EXPECT_TRUE(s.dUp);
    EXPECT_FALSE(s.dHeld);
    f.engine.RemoveSystem(&sys);
    Input::Reset();
}

// A phone lying in the player's hands, tilted a little to the right.
constexpr Vector3 kHeldRight{0.3f, 0.f, -0.95f};

TEST(SteerMixer, EachChoiceTakesItsDeviceAndOnlyTiltChoicesReadTheSensor) {
    struct Case {
        SteerSource source;
        SteerFrame frame;
        float expectX;  // after a second of steady input
    };
    const auto withSensor = [](SteerFrame f) {
        f.sensor = kHeldRight;
        return f;
    };
    const Case cases[] = {
        {SteerSource::Automatic, withSensor({}), 0.3f},
        {SteerSource::Tilt, withSensor({}), 0.3f},
        {SteerSource::Buttons, withSensor({}), 0.f},
        {SteerSource::Keyboard, withSensor({}), 0.f},
        {SteerSource::Controller, withSensor({}), 0.f},
        // Without a sensor a tilt choice leans with the keys, like the desktop always has.
        {SteerSource::Tilt, {.keys = -1}, -1.f},
        // Held keys steer whatever the choice, the sensor included.
        {SteerSource::Automatic, withSensor({.keys = -1}), -1.f},
        {SteerSource::Buttons, {.screen = 1}, 1.f},
        {SteerSource::Keyboard, {.mouse = 0.5f}, 0.5f},
    };
    for (const Case& c : cases) {
        SteerMixer m;
        Vector3 a{};
        for (int i = 0; i < 60; ++i) a = m.Step(c.frame, {.source = c.source}, 1.f / 60.f);
        EXPECT_NEAR(a.x, c.expectX, 1e-4f) << static_cast<int>(c.source);
    }
}

TEST(SteerMixer, AControllerInUseKeepsTheSensorOutUntilThePlayerTurnsToSomethingElse) {
    SteerMixer m;
    const SteeringOptions tilt{.source = SteerSource::Tilt};
    const float dt = 1.f / 60.f;
    SteerFrame f{.sensor = kHeldRight, .controllerConnected = true};
    // Connected but untouched: the sensor steers.
    EXPECT_FLOAT_EQ(m.Step(f, tilt, dt).x, 0.3f);
    EXPECT_FALSE(m.controllerInUse());
    // The stick is pushed left: it steers, and the tilted phone does not pull the other way.
    f.stick = -1;
    f.controllerActivity = true;
    for (int i = 0; i < 30; ++i) m.Step(f, tilt, dt);
    EXPECT_TRUE(m.controllerInUse());
    EXPECT_NEAR(m.Step(f, tilt, dt).x, -1.f, 1e-4f);
    // Let go of the stick: riding straight on the controller, still no sensor.
    f.stick = 0;
    f.controllerActivity = false;
    Vector3 a{};
    for (int i = 0; i < 120; ++i) a = m.Step(f, tilt, dt);
    EXPECT_EQ(a.x, 0.f);
    EXPECT_TRUE(m.controllerInUse());
    // A tap on the screen hands steering back to the sensor.
    f.otherActivity = true;
    EXPECT_FLOAT_EQ(m.Step(f, tilt, dt).x, 0.3f);
    EXPECT_FALSE(m.controllerInUse());
    // Used again, then unplugged: the sensor is back at once.
    f.otherActivity = false;
    f.controllerActivity = true;
    m.Step(f, tilt, dt);
    EXPECT_TRUE(m.controllerInUse());
    f.controllerActivity = false;
    f.controllerConnected = false;
    EXPECT_FLOAT_EQ(m.Step(f, tilt, dt).x, 0.3f);
    // With the controller chosen, a connected controller is in use even before it is touched.
    SteerMixer chosen;
    EXPECT_EQ(chosen
                  .Step({.sensor = kHeldRight, .controllerConnected = true},
                        {.source = SteerSource::Controller}, dt)
                  .x,
              0.f);
    EXPECT_TRUE(chosen.controllerInUse());
}

TEST(SteerMixer, TheSensorIsCentredOnTheHoldAndScaledWithinFullTilt) {
    SteerMixer m;
    const float dt = 1.f / 60.f;
    const SteerFrame f{.sensor = kHeldRight};
    // Calibrated to this very hold, the bike rides straight; the rest of the reading passes.
    const Vector3 centred = m.Step(f, {.source = SteerSource::Tilt, .tiltCenter = 0.3f}, dt);
    EXPECT_NEAR(centred.x, 0.f, 1e-6f);
    EXPECT_FLOAT_EQ(centred.z, kHeldRight.z);
    EXPECT_NEAR(m.Step(f, {.tiltSensitivity = 2.f, .tiltCenter = 0.1f}, dt).x, 0.4f, 1e-5f);
    EXPECT_NEAR(m.Step(f, {.tiltSensitivity = 0.5f}, dt).x, 0.15f, 1e-5f);
    // Twice as sensitive never leans past full tilt.
    EXPECT_FLOAT_EQ(m.Step({.sensor = Vector3{0.8f, 0, -0.6f}}, {.tiltSensitivity = 2.f}, dt).x, 1.f);
}

// The K key as game code saw it in the last frame's Update.
class KeyProbe : public Behaviour {
  public:
    bool held = false, down = false, up = false;
    void Update() override {
        held = Input::GetKey(KeyCode::K);
        down = Input::GetKeyDown(KeyCode::K);
        up = Input::GetKeyUp(KeyCode::K);
    }
};

TEST(InputSystem, BoundControllerButtonsActAsTheirKeysAndTheStickOutranksTheSensor) {
    tbtest::EngineFixture f;
    InputSystem sys({.useDevices = false, .replayFile = {}, .recordFile = {}});
    sys.BindPadButton(PadButton::X, KeyCode::K);
    f.engine.AddSystem(&sys);
    const KeyProbe& k = *GameObject::Create("Probe")->AddComponent<KeyProbe>();
    sys.OnPadConnected(true);
    sys.OnSensor(kHeldRight);
    f.Frames(1);
    EXPECT_FLOAT_EQ(Input::acceleration().x, 0.3f);
    EXPECT_TRUE(Input::devices().tiltSensor);
    EXPECT_FLOAT_EQ(Input::devices().rawTiltX, 0.3f);
    sys.OnPadButton(PadButton::X, true);
    sys.OnPadStick(-1.f, 0.05f);  // the small y is inside the dead zone
    f.Frames(1);
    EXPECT_TRUE(k.down);
    EXPECT_TRUE(k.held);
    EXPECT_TRUE(Input::devices().controllerInUse);
    EXPECT_LT(Input::acceleration().x, 0.f);  // the stick, not the phone's lean to the right
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
    sys.OnPadButton(PadButton::X, false);
    f.Frames(1);
    EXPECT_TRUE(k.up);
    EXPECT_FALSE(k.held);
    f.Seconds(0.5);
    EXPECT_NEAR(Input::acceleration().x, -1.f, 1e-4f);
    f.engine.RemoveSystem(&sys);
    Input::Reset();
    Input::deviceState() = {};
}

TEST(InputReplay, ReadsOnlyRecordingsWithTheHeaderItExpects) {
    const fs::path file = fs::temp_directory_path() / ("tb-header-" + std::to_string(::getpid()) + ".txt");
    {
        InputRecorder rec;
        ASSERT_TRUE(rec.Open(file.string(), "some game input 1"));
        InputState s;
        s.acceleration = {0.25f, 0, -1};
        rec.Write(0, s);
        rec.Write(1, s);
    }
    InputReplay same;
    ASSERT_TRUE(same.Open(file.string(), "some game input 1"));
    ASSERT_TRUE(same.Next().has_value());
    EXPECT_FLOAT_EQ(same.Next()->acceleration.x, 0.25f);
    EXPECT_FALSE(same.Next().has_value());
    // Another program's recording, or another version of the format, is refused.
    for (const char* other : {"other game input 1", "some game input 2", ""}) {
        InputReplay r;
        EXPECT_FALSE(r.Open(file.string(), other)) << other;
        EXPECT_FALSE(r.isOpen()) << other;
    }
    fs::remove(file);
}

TEST(InputReplay, EndlessOrOverlongLinesAndNonNumbersEndTheReplay) {
    // A device that never ends a line is refused as soon as its first line is too long.
    InputReplay zero;
    EXPECT_FALSE(zero.Open("/dev/zero", "some game input 1"));
    const fs::path file = fs::temp_directory_path() / ("tb-long-" + std::to_string(::getpid()) + ".txt");
    InputState s;
    const std::string good = EncodeFrame(0, s);
    std::string nan = good;
    nan.replace(nan.find("0x0p+0"), 6, "nan");
    for (const std::string& bad : {std::string(100000, '7'), nan, good + " " + std::string(100000, '1')}) {
        {
            std::ofstream out(file);
            out << "some game input 1\n" << good << "\n" << bad << "\n" << good << "\n";
        }
        InputReplay r;
        ASSERT_TRUE(r.Open(file.string(), "some game input 1"));
        EXPECT_TRUE(r.Next().has_value());
        EXPECT_FALSE(r.Next().has_value()) << bad.substr(0, 40);
        EXPECT_FALSE(r.Next().has_value());
    }
    fs::remove(file);
}

std::string RunGame(const std::string& args) {
    const std::string cmd = std::string(TB_GAME_BINARY) + " " + args + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
    return out;
}

// The report less its wall-clock timings, which differ from run to run by nature.
std::string WithoutTimings(std::string report) {
    static const std::regex timing("\"frame_us_[a-z0-9]+\": [0-9.e+-]+, ");
    return std::regex_replace(report, timing, "");
}

std::string Slurp(const fs::path& p) {
    std::ifstream f(p);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(InputReplay, ARecordedRunReplaysToTheSameReport) {
    const fs::path dir = fs::temp_directory_path() / ("tb-replay-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // A scripted player: holds D for half a second, taps Escape, wiggles the pointer.
    {
        std::ofstream in(dir / "script.txt");
        in << kRecordingHeader << "\n";
        for (int i = 0; i < 90; ++i) {
            InputState s;
            s.held[static_cast<size_t>(KeyCode::D)] = i < 30;
            s.down[static_cast<size_t>(KeyCode::D)] = i == 0;
            s.down[static_cast<size_t>(KeyCode::Escape)] = i == 50;
            s.acceleration = {i < 30 ? i / 30.f : 0.f, 0, -1};
            s.pointer = {static_cast<float>(100 + i), 200};
            in << EncodeFrame(i, s) << "\n";
        }
    }
    // Ridden in a level, so the tilt steers the bike and the report shows where it went.
    const std::string common =
        "--headless --seconds 2 --seed 9 --scene THEME_CITY --level 2 --report --data-dir " +
        (dir / "data").string();
    const std::string first = RunGame(common + " --input " + (dir / "script.txt").string() + " --record " +
                                      (dir / "a.txt").string());
    fs::remove_all(dir / "data");
    const std::string second =
        RunGame(common + " --input " + (dir / "a.txt").string() + " --record " + (dir / "b.txt").string());
    ASSERT_NE(first.find("\"input_digest\""), std::string::npos) << first;
    ASSERT_NE(first.find("\"distance\""), std::string::npos) << first;
    EXPECT_EQ(WithoutTimings(first), WithoutTimings(second));
    // The recording of the replay is the recording itself, frame for frame.
    const std::string a = Slurp(dir / "a.txt"), b = Slurp(dir / "b.txt");
    EXPECT_GT(std::count(a.begin(), a.end(), '\n'), 100);
    EXPECT_EQ(a, b);
    // A run without that input reports different input.
    fs::remove_all(dir / "data");
    const std::string idle = RunGame(common);
    EXPECT_NE(idle, first);
    fs::remove_all(dir);
}

// Recording lines write their numbers as printf's "%a" does, so recordings and the input digest
// keep their bytes: zeros of both signs, the smallest and largest floats, numbers below the
// float's own exponent range, and a sweep over the bit patterns.
TEST(InputRecording, HexNumbersMatchPrintfByteForByte) {
    const auto check = [](uint32_t bits) {
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        std::string ours;
        AppendHexFloat(ours, f);
        char want[48];
        std::snprintf(want, sizeof want, " %a", static_cast<double>(f));
        EXPECT_EQ(ours, want) << std::hex << bits;
        return ours == want;
    };
    for (uint32_t bits : {0x00000000u, 0x80000000u, 0x00000001u, 0x80000001u, 0x007fffffu, 0x00400000u,
                          0x00800000u, 0x7f7fffffu, 0xff7fffffu, 0x3f800000u, 0xbf800000u, 0x3fc00000u,
                          0x40490fdbu, 0x3dcccccdu, 0x7f800000u, 0xff800000u, 0x7fc00000u})
        check(bits);
    int wrong = 0;
    for (uint64_t bits = 0; bits <= 0xffffffffull && wrong < 5; bits += 65521)
        wrong += check(static_cast<uint32_t>(bits)) ? 0 : 1;
}

// The whole line, integers included, is what printf wrote: recordings and digests keep their bytes.
TEST(InputRecording, FrameLinesMatchPrintfByteForByte) {
    const auto printfLine = [](int64_t frame, const InputState& s) {
        const auto mask = [](const auto& a) {
            uint64_t m = 0;
            for (size_t i = 0; i < a.size(); ++i)
                if (a[i]) m |= uint64_t{1} << i;
            return m;
        };
        char buf[160];
        std::snprintf(buf, sizeof buf, "%" PRId64 " %" PRIx64 " %" PRIx64 " %" PRIx64, frame, mask(s.held),
                      mask(s.down), mask(s.up));
        std::string out = buf;
        for (float f : {s.acceleration.x, s.acceleration.y, s.acceleration.z, s.horizontal, s.vertical,
                        s.mouseX, s.mouseY, s.scroll, s.pointer.x, s.pointer.y})
            AppendHexFloat(out, f);
        std::snprintf(buf, sizeof buf, " %u %x %x %x %zu", (s.jumpHeld ? 1u : 0u) | (s.jumpDown ? 2u : 0u),
                      static_cast<unsigned>(mask(s.mouseHeld)), static_cast<unsigned>(mask(s.mouseDown)),
                      static_cast<unsigned>(mask(s.mouseUp)), s.touches.size());
        out += buf;
        for (const Touch& t : s.touches) {
            std::snprintf(buf, sizeof buf, " %d", t.fingerId);
            out += buf;
            AppendHexFloat(out, t.position.x);
            AppendHexFloat(out, t.position.y);
            std::snprintf(buf, sizeof buf, " %d", static_cast<int>(t.phase));
            out += buf;
        }
        return out;
    };
    InputState idle;
    InputState busy;
    busy.held.fill(true);
    busy.down[0] = busy.down[static_cast<size_t>(KeyCode::Space)] = true;
    busy.up[static_cast<size_t>(KeyCode::PageDown)] = true;
    busy.jumpHeld = busy.jumpDown = true;
    busy.mouseHeld = {true, true, true};
    busy.mouseDown[1] = true;
    busy.mouseUp[2] = true;
    busy.pointer = {1279.5f, -3.f};
    busy.touches = {{0, {1, 2}, TouchPhase::Began},
                    {-1, {3, 4}, TouchPhase::Moved},
                    {std::numeric_limits<int>::min(), {5, 6}, TouchPhase::Canceled},
                    {std::numeric_limits<int>::max(), {7, 8}, TouchPhase::Ended}};
    for (const InputState* s : {&idle, &busy})
        for (int64_t frame : {int64_t{0}, int64_t{7}, int64_t{-1}, int64_t{1234567890123},
                              std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()})
            EXPECT_EQ(EncodeFrame(frame, *s), printfLine(frame, *s)) << frame;
}

}  // namespace
}  // namespace tb::input

namespace tb::input {
namespace {

// The digest hashes the last line again while SameFrameLine holds: it must hold only when the
// lines are the same, so every value the line carries has to part two states.
TEST(InputRecording, StatesMakeTheSameLineExactlyWhenSameFrameLineSaysSo) {
    InputState base;
    base.pointer = {10.f, 20.f};
    base.touches = {{3, {1, 2}, TouchPhase::Moved}};
    using Change = void (*)(InputState&);
    const std::pair<const char*, Change> changes[] = {
        {"held", [](InputState& s) { s.held[static_cast<size_t>(KeyCode::W)] = true; }},
        {"down", [](InputState& s) { s.down[static_cast<size_t>(KeyCode::Space)] = true; }},
        {"up", [](InputState& s) { s.up[0] = true; }},
        {"tilt x", [](InputState& s) { s.acceleration.x = 0.25f; }},
        {"tilt y", [](InputState& s) { s.acceleration.y = -0.f; }},
        {"tilt z", [](InputState& s) { s.acceleration.z = -0.999f; }},
        {"horizontal", [](InputState& s) { s.horizontal = -1.f; }},
        {"vertical", [](InputState& s) { s.vertical = 1.f; }},
        {"mouse x", [](InputState& s) { s.mouseX = 0.1f; }},
        {"mouse y", [](InputState& s) { s.mouseY = 0.1f; }},
        {"scroll", [](InputState& s) { s.scroll = -0.f; }},
        {"pointer x", [](InputState& s) { s.pointer.x = 11.f; }},
        {"pointer y", [](InputState& s) { s.pointer.y = 19.f; }},
        {"jump held", [](InputState& s) { s.jumpHeld = true; }},
        {"jump down", [](InputState& s) { s.jumpDown = true; }},
        {"mouse held", [](InputState& s) { s.mouseHeld[2] = true; }},
        {"mouse down", [](InputState& s) { s.mouseDown[0] = true; }},
        {"mouse up", [](InputState& s) { s.mouseUp[1] = true; }},
        {"touch count", [](InputState& s) { s.touches.clear(); }},
        {"touch finger", [](InputState& s) { s.touches[0].fingerId = 4; }},
        {"touch x", [](InputState& s) { s.touches[0].position.x = -0.f; }},
        {"touch y", [](InputState& s) { s.touches[0].position.y = 2.5f; }},
        {"touch phase", [](InputState& s) { s.touches[0].phase = TouchPhase::Stationary; }},
    };
    InputState same = base;
    EXPECT_TRUE(SameFrameLine(base, same));
    EXPECT_EQ(EncodeFrame(0, base), EncodeFrame(0, same));
    for (const auto& [what, change] : changes) {
        InputState other = base;
        change(other);
        EXPECT_NE(EncodeFrame(0, base), EncodeFrame(0, other)) << what;
        EXPECT_FALSE(SameFrameLine(base, other)) << what;
        EXPECT_FALSE(SameFrameLine(other, base)) << what;
    }
}

}  // namespace
}  // namespace tb::input

/*
 * Produces the one InputState that Input hands out each frame, from live devices or from a
 * recording. SDL events gather in live_ between frames; BeginFrame merges them with the polled
 * controller and accelerometer, or takes the next recorded line instead. Whatever the source, the
 * result is then mixed into the digest and passed to the recorder, and EndFrame clears its edges.
 * An open replay shuts live events out, and once it has ended the input stays reset instead of
 * returning to the devices.
 */
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/Log.h"
#include "platform/PlatformHooks.h"
#include "platform/Report.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace tb::input {

namespace {

// Scancodes name positions on the keyboard, not letters of the layout. The two ranges need
// KeyCode's letters and Alpha1 to Alpha9 to be consecutive, as SDL's are; SDL puts 0 after 9, so
// it is handled in the switch.
KeyCode FromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    switch (sc) {
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::Escape;  // Android's back key
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_PAGEUP:
            return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return KeyCode::PageDown;
        case SDL_SCANCODE_F11:
            return KeyCode::F11;
        case SDL_SCANCODE_F12:
            return KeyCode::F12;
        default:
            return KeyCode::None;
    }
}

size_t Idx(KeyCode k) {
    return static_cast<size_t>(k);
}

// Window coordinates (y down) to drawable pixels with the origin at the bottom left.
Vector2 ToPixels(uint32_t windowId, int x, int y) {
    // When the window can't be found, the drawable size stands in for its size and the scale is 1.
    int ww = Screen::width(), wh = Screen::height();
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(w, &ww, &wh);
    const float sx = static_cast<float>(Screen::width()) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(Screen::height()) / static_cast<float>(std::max(wh, 1));
    // The half takes the middle of the window row. With a window 400 high and a drawable 800 high,
    // y = 0 gives 800 - 1 = 799 and y = 399 gives 1.
    return {static_cast<float>(x) * sx,
            static_cast<float>(Screen::height()) - (static_cast<float>(y) + 0.5f) * sy};
}

// Index 1, the right button, is the one ComposeLiveFrame steers with; -1 is dropped by
// OnMouseButton.
int MouseIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Keyboard axes glide like a thumb stick (3 units a second toward the keys, snapping through 0).
float GlideAxis(float current, float target, float dt) {
    // A reversal starts again from 0: at 60 frames a second the step is 0.05, so 0.8 with a target
    // of -1 becomes -0.05 in one frame. From rest to full takes 20 frames.
    if (target != 0 && current != 0 && (target > 0) != (current > 0)) current = 0;
    const float step = 3.f * dt;
    // Landing exactly on the target keeps the value from swinging around it.
    if (std::fabs(target - current) <= step) return target;
    return current + (target > current ? step : -step);
}

// The FNV-1a step, a byte at a time. h carries on from call to call, so the digest depends on the
// order of the frames as well as on their content.
void Mix(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ULL;
    }
}

}  // namespace

InputSystem::InputSystem(InputOptions o) : opt_(std::move(o)) {
    instance_ = this;
    Input::Reset();
    if (!opt_.replayFile.empty() && !replay_.Open(opt_.replayFile, opt_.recordingHeader, &replayError_))
        log::Error("---------- the input recording '{}' cannot be replayed ({}); playing without it",
                   opt_.replayFile, replayError_);
    if (!opt_.recordFile.empty()) recorder_.Open(opt_.recordFile, opt_.recordingHeader, &recordError_);
    // Comes after the replay has been tried: a recording that was refused leaves replay_ closed,
    // and the devices are opened for live play.
    if (opt_.useDevices && !replay_.isOpen()) OpenDevices();
    // The sink answers only while this very server is the current one, so events are never
    // handled twice when a later run in the same process adds its own.
    static uint64_t serial = 0;
    serial_ = ++serial;
    // The digest goes into the report when it is written, not every frame.
    reportSub_ = Report::collecting.Subscribe([this](Object*, const EventArgs&) {
        char hex[20];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest_));
        Report::SetPerf("input_digest", std::string(hex));
    });
    // The sink keeps the number and not `this`, so it may still be called after this server is
    // gone.
    hooks::AddEventSink([id = serial_](const void* e) {
        if (instance_ && instance_->serial_ == id) instance_->HandleEvent(e);
    });
}

InputSystem::~InputSystem() {
    // A newer server may already have taken the place; it must not be cleared by the older one's
    // end.
    if (instance_ == this) instance_ = nullptr;
    if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
    if (accel_) SDL_SensorClose(static_cast<SDL_Sensor*>(accel_));
}

void InputSystem::OpenDevices() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
        log::Info("no game controllers or sensors: {}", SDL_GetError());
        return;
    }
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accel_ = SDL_SensorOpen(i);
            if (accel_) log::Info("tilt from the accelerometer '{}'", SDL_SensorGetDeviceName(i));
            // Only the first accelerometer is tried, whether or not it opened.
            break;
        }
    }
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    if (controller_) {
        log::Info("game controller '{}'",
                  SDL_GameControllerName(static_cast<SDL_GameController*>(controller_)));
        OnPadConnected(true);
    }
}

void InputSystem::HandleEvent(const void* ev) {
    if (replay_.isOpen() || !ev) return;  // a replay owns the input; live devices are ignored
    const SDL_Event& e = *static_cast<const SDL_Event*>(ev);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A repeat would make no new edge in OnKey, but it would count as fresh activity for
            // the steering.
            if (e.key.repeat) break;
            OnKey(FromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEMOTION:
            // SDL's y grows downwards, so the vertical movement is negated to agree with the
            // flipped pointer position.
            OnMouseMove(ToPixels(e.motion.windowID, e.motion.x, e.motion.y),
                        {static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            OnMouseButton(MouseIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                          ToPixels(e.button.windowID, e.button.x, e.button.y));
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports its values reversed; the factor turns them back.
            OnMouseWheel((e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f) * e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = static_cast<int>(e.tfinger.fingerId);
            // Finger positions come as fractions of the window from its top left: y = 0.25 on a
            // screen 800 high becomes 600 from the bottom.
            const Vector2 p{e.tfinger.x * static_cast<float>(Screen::width()),
                            (1.f - e.tfinger.y) * static_cast<float>(Screen::height())};
            auto it = std::find_if(live_.touches.begin(), live_.touches.end(),
                                   [&](const Touch& t) { return t.fingerId == id; });
            if (e.type == SDL_FINGERDOWN) {
                playerTouchedOther_ = true;
                if (it == live_.touches.end()) live_.touches.push_back({id, p, TouchPhase::Began});
            } else if (it != live_.touches.end()) {
                // A finger that moves in the frame it landed keeps Began, so its landing is still
                // reported.
                it->position = p;
                if (e.type == SDL_FINGERUP)
                    it->phase = TouchPhase::Ended;
                else if (it->phase != TouchPhase::Began)
                    it->phase = TouchPhase::Moved;
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // SDL also announces controllers that were there at the start, so one already open is
            // kept. The second test skips the event when the controller subsystem was never
            // started.
            if (!controller_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
                // Here `which` is a device index; in the removal event it is an instance id, hence
                // the lookup by instance below.
                controller_ = SDL_GameControllerOpen(e.cdevice.which);
                if (controller_) OnPadConnected(true);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ && SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(controller_)) ==
                                   SDL_JoystickFromInstanceID(e.cdevice.which)) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
                controller_ = nullptr;
                OnPadConnected(false);
            }
            break;
        default:
            break;
    }
}

void InputSystem::BindPadButton(PadButton button, KeyCode key) {
    if (button != PadButton::Count) padKeys_[static_cast<size_t>(button)] = key;
}

// A controller that goes away can't report its releases, so they are made here. The next
// ComposeLiveFrame then sees the bound keys let go and gives them their up edge.
void InputSystem::OnPadConnected(bool connected) {
    padConnected_ = connected;
    if (!connected) {
        padHeld_.fill(false);
        padX_ = padY_ = 0;
    }
}

void InputSystem::OnPadButton(PadButton button, bool down) {
    if (button != PadButton::Count) padHeld_[static_cast<size_t>(button)] = down;
}

void InputSystem::OnPadStick(float x, float y) {
    // A dead zone, so a stick at rest reads as centred.
    const auto dz = [](float v) { return std::fabs(v) < 0.15f ? 0.f : std::clamp(v, -1.f, 1.f); };
    // Values past the dead zone aren't rescaled: 0.14 reads as 0 and 0.2 stays 0.2.
    padX_ = dz(x);
    padY_ = dz(y);
}

void InputSystem::OnSensor(Vector3 g) {
    sensor_ = g;
}

// An edge is set only when the held state really changes. Edges pile up until BeginFrame clears
// them, so a key tapped between two frames still reports both down and up.
void InputSystem::OnKey(KeyCode k, bool down) {
    if (k == KeyCode::None || k == KeyCode::Count || replay_.isOpen()) return;
    if (down) playerTouchedOther_ = true;
    if (down && !live_.held[Idx(k)]) live_.down[Idx(k)] = true;
    if (!down && live_.held[Idx(k)]) live_.up[Idx(k)] = true;
    live_.held[Idx(k)] = down;
}

void InputSystem::OnMouseMove(Vector2 pixel, Vector2 delta) {
    if (replay_.isOpen()) return;
    live_.pointer = pixel;
    // Several motions can arrive in one frame, so the deltas add up while the pointer keeps only
    // the last position.
    mouseDX_ += delta.x;
    mouseDY_ += delta.y;
}

void InputSystem::OnMouseButton(int b, bool down, Vector2 pixel) {
    if (b < 0 || b > 2 || replay_.isOpen()) return;
    const auto i = static_cast<size_t>(b);
    live_.pointer = pixel;
    if (down) playerTouchedOther_ = true;
    if (down && !live_.mouseHeld[i]) live_.mouseDown[i] = true;
    if (!down && live_.mouseHeld[i]) live_.mouseUp[i] = true;
    live_.mouseHeld[i] = down;
}

void InputSystem::OnMouseWheel(float notches) {
    if (!replay_.isOpen()) wheel_ += notches;
}

void InputSystem::PollDevices() {
    if (auto* pad = static_cast<SDL_GameController*>(controller_)) {
        const auto axis = [&](SDL_GameControllerAxis a) {
            // SDL's axis reaches -32768, which gives slightly less than -1; OnPadStick clamps it.
            return static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.f;
        };
        OnPadStick(axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY));
        // The order must match PadButton, because the index is cast to it below.
        static constexpr SDL_GameControllerButton kButtons[] = {SDL_CONTROLLER_BUTTON_A,
                                                                SDL_CONTROLLER_BUTTON_B,
                                                                SDL_CONTROLLER_BUTTON_X,
                                                                SDL_CONTROLLER_BUTTON_Y,
                                                                SDL_CONTROLLER_BUTTON_BACK,
                                                                SDL_CONTROLLER_BUTTON_START,
                                                                SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                                SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                                SDL_CONTROLLER_BUTTON_DPAD_UP,
                                                                SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                                SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                                                SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
        for (size_t i = 0; i < std::size(kButtons); ++i)
            OnPadButton(static_cast<PadButton>(i), SDL_GameControllerGetButton(pad, kButtons[i]) != 0);
    }
    if (auto* sensor = static_cast<SDL_Sensor*>(accel_)) {
        float d[3] = {0, 0, 0};
        // When the read fails, the last reading stays in use.
        if (SDL_SensorGetData(sensor, d, 3) == 0) {
            // SDL reports m/s^2 along the device's portrait axes, with +z out of the screen when it
            // lies flat (reading +g). The game plays in landscape and wants g with -1 on z flat.
            OnSensor(
                {d[1] / SDL_STANDARD_GRAVITY, -d[0] / SDL_STANDARD_GRAVITY, -d[2] / SDL_STANDARD_GRAVITY});
        }
    }
}

// Polls first, so the controller and tilt are those of this very frame, then builds the state in a
// copy and publishes it at the end.
void InputSystem::ComposeLiveFrame() {
    const float dt = Time::unscaledDeltaTime();
    PollDevices();
    // Controller keys go into the copy only. live_ stays the keyboard's own, so letting go of a
    // controller button can't release a key that is still pressed there.
    InputState s = live_;
    // Bound controller buttons act as their keys, with edges of their own.
    bool padButtonHeld = false;
    // Buttons bound to no key count here too, as a sign that the controller is in use.
    for (size_t b = 0; b < padHeld_.size(); ++b) padButtonHeld = padButtonHeld || padHeld_[b];
    std::array<bool, static_cast<size_t>(KeyCode::Count)> padKeys{};
    for (size_t b = 0; b < padHeld_.size(); ++b)
        if (padHeld_[b] && padKeys_[b] != KeyCode::None) padKeys[Idx(padKeys_[b])] = true;
    for (size_t k = 0; k < padKeys.size(); ++k) {
        // A key held on the keyboard hides the controller's edges: pressing a button bound to it
        // gives no second down, and releasing that button gives no up while the key stays held.
        if (padKeys[k] && !padKeyWasHeld_[k] && !live_.held[k]) s.down[k] = true;
        if (!padKeys[k] && padKeyWasHeld_[k] && !live_.held[k]) s.up[k] = true;
        s.held[k] = s.held[k] || padKeys[k];
    }
    padKeyWasHeld_ = padKeys;

    const auto held = [&s](KeyCode k) { return s.held[Idx(k)]; };
    // Opposite keys held together cancel to 0, and two keys for the same direction count once.
    const auto axis = [&held](KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) {
        return (held(posA) || held(posB) ? 1.f : 0.f) - (held(negA) || held(negB) ? 1.f : 0.f);
    };
    const float keysH = axis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    const float keysV = axis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
    smoothH_ = GlideAxis(smoothH_, keysH, dt);
    smoothV_ = GlideAxis(smoothV_, keysV, dt);
    // The stronger deflection wins, and the keyboard's value is taken on a tie.
    s.horizontal = std::fabs(padX_) > std::fabs(smoothH_) ? padX_ : smoothH_;
    s.vertical = std::fabs(padY_) > std::fabs(smoothV_) ? padY_ : smoothV_;

    // Tilt: see SteerMixer. The mouse steers with its right button held, by the pointer's
    // distance from the middle of the screen.
    SteerFrame steer;
    // The steering gets the raw -1, 0 or 1, not the glided value that goes into horizontal.
    steer.keys = keysH;
    steer.screen = Input::screenSteer();
    steer.stick = padX_;
    if (live_.mouseHeld[1]) {
        const float half = static_cast<float>(Screen::width()) * 0.5f;
        // Full steer is reached at 80% of the way to the edge. On a screen 1000 wide, half is 500:
        // a pointer at 700 gives 200 / 400 = 0.5, and 900 gives 1.
        steer.mouse = std::clamp((live_.pointer.x - half) / (half * 0.8f), -1.f, 1.f);
    }
    steer.sensor = sensor_;
    steer.controllerConnected = padConnected_;
    steer.controllerActivity = padButtonHeld || padX_ != 0 || padY_ != 0;
    steer.otherActivity = playerTouchedOther_;
    // Cleared once handed over, so one press counts as activity for a single frame.
    playerTouchedOther_ = false;
    s.acceleration = steer_.Step(steer, Input::steering(), dt);
    InputDevices& dev = Input::deviceState();
    dev.tiltSensor = sensor_.has_value();
    dev.controller = padConnected_;
    dev.controllerInUse = steer_.controllerInUse();
    if (sensor_) dev.rawTiltX = sensor_->x;

    // Unity-like scales: a tenth of a unit per pixel moved and per wheel notch.
    s.mouseX = mouseDX_ * 0.1f;
    s.mouseY = mouseDY_ * 0.1f;
    s.scroll = wheel_ * 0.1f;
    // These totals belong to one frame; left standing, they would be reported again in the next.
    mouseDX_ = mouseDY_ = wheel_ = 0;

    s.jumpHeld = live_.held[Idx(KeyCode::Space)] || padHeld_[static_cast<size_t>(PadButton::A)];
    // Input::state() still holds the previous frame here, so this must come before the new state
    // is moved in.
    s.jumpDown = s.jumpHeld && !Input::state().jumpHeld;
    Input::state() = std::move(s);
}

void InputSystem::BeginFrame() {
    if (replay_.isOpen()) {
        if (auto s = replay_.Next()) {
            Input::state() = std::move(*s);
        } else {
            // A broken line also closes the replay, so isOpen() alone would let live input in on
            // the next frame; this flag prevents that.
            replayEnded_ = true;
            Input::Reset();
        }
    } else if (replayEnded_) {
        Input::Reset();
    } else {
        ComposeLiveFrame();
        // What was new since the last frame has now been reported once.
        live_.ClearEdges();
        // An ended finger has now been reported once and goes. The others become Stationary until
        // the next motion event marks them Moved.
        std::erase_if(live_.touches, [](const Touch& t) {
            return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        });
        for (Touch& t : live_.touches) t.phase = TouchPhase::Stationary;
    }
    const InputState& s = Input::state();
    // A frame like the last (no key, no touch, the same tilt) writes the same line: it is hashed
    // again as it stands.
    if (!lineKnown_ || !SameFrameLine(s, lineState_)) {
        line_.clear();
        // The frame number is fixed at 0, so equal states make equal lines and the kept line can
        // be used again. The recorder writes its own line with the real number.
        AppendFrame(line_, 0, s);
        lineState_ = s;
        lineKnown_ = true;
    }
    // Repeated lines are mixed in as well, so the digest also depends on how long a state lasted.
    Mix(digest_, line_.data(), line_.size());
    // Does nothing unless a recording is open; a replayed frame is recorded just like a live one.
    recorder_.Write(Time::frameCount(), s);
}

void InputSystem::EndFrame() {
    Input::state().ClearEdges();
}

}  // namespace tb::input

#pragma once
// What the player does this frame: keys, the device tilt, named axes and buttons, the pointer and
// touches. A backend (SDL on a device or desktop, a recording when replaying, nothing headless)
// fills the state at the start of each frame; game code only reads it.
#include <array>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace tb {

enum class KeyCode {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Escape,  // the back key
    Space,
    Return,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Tab,
    Backspace,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    PageUp,
    PageDown,
    F11,
    F12,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};  // pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

// The raw per-frame state a backend writes.
struct InputState {
    std::array<bool, static_cast<size_t>(KeyCode::Count)> held{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> down{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> up{};
    Vector3 acceleration{0, 0, -1};  // device tilt, in g; x is left/right
    float horizontal = 0, vertical = 0;
    float mouseX = 0, mouseY = 0, scroll = 0;
    bool jumpHeld = false, jumpDown = false;
    Vector2 pointer{0, 0};  // pixels, origin bottom-left
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    std::vector<Touch> touches;

    void ClearEdges() {
        down.fill(false);
        up.fill(false);
        mouseDown.fill(false);
        mouseUp.fill(false);
        jumpDown = false;
    }
};

// Which device steers: the player's choice. Automatic takes the tilt sensor where there is one
// and the keys, a controller's stick or the mouse otherwise. Whatever the choice, held steering
// keys steer, and a controller in use is never overridden by the tilt sensor.
enum class SteerSource { Automatic, Tilt, Buttons, Keyboard, Controller };

struct SteeringOptions {
    SteerSource source = SteerSource::Automatic;
    float tiltSensitivity = 1.f;  // the sensor's lean away from the centre is multiplied by this
    float tiltCenter = 0.f;       // the sensor's sideways reading (g) at the player's natural hold
};

// What the backend found: read by settings pages (calibration, which choices make sense).
struct InputDevices {
    bool tiltSensor = false;
    bool controller = false;
    bool controllerInUse = false;  // its stick or buttons were used and nothing else since
    float rawTiltX = 0.f;          // the sensor's sideways reading before centre and sensitivity
};

class Input {
  public:
    static bool GetKey(KeyCode k) { return s_.held[Index(k)]; }
    static bool GetKeyDown(KeyCode k) { return s_.down[Index(k)]; }
    static bool GetKeyUp(KeyCode k) { return s_.up[Index(k)]; }
    // Reads a press and takes it: readers later in the frame see none. A key with several
    // meanings (the back key) belongs to the first reader that acts on it.
    static bool UseKeyDown(KeyCode k) {
        const bool down = s_.down[Index(k)];
        s_.down[Index(k)] = false;
        return down;
    }
    // Key names as written in the game's rules: "page up", "page down", "escape", "g", ...
    static bool GetKey(std::string_view name) { return GetKey(KeyFromName(name)); }
    static bool GetKeyDown(std::string_view name) { return GetKeyDown(KeyFromName(name)); }
    static KeyCode KeyFromName(std::string_view name);

    static Vector3 acceleration() { return s_.acceleration; }
    // "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"; unknown names give 0.
    static float GetAxis(std::string_view name);
    // "Jump"
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);

    static Vector2 mousePosition() { return s_.pointer; }
    static bool GetMouseButton(int b) { return b >= 0 && b < 3 && s_.mouseHeld[static_cast<size_t>(b)]; }
    static bool GetMouseButtonDown(int b) { return b >= 0 && b < 3 && s_.mouseDown[static_cast<size_t>(b)]; }
    static bool GetMouseButtonUp(int b) { return b >= 0 && b < 3 && s_.mouseUp[static_cast<size_t>(b)]; }
    static int touchCount() { return static_cast<int>(s_.touches.size()); }
    static const Touch& GetTouch(int i) { return s_.touches.at(static_cast<size_t>(i)); }

    // The player's steering choice; backends read it as they compose the tilt.
    static SteeringOptions& steering() { return steering_; }
    static const InputDevices& devices() { return devices_; }
    // On-screen steering buttons: -1 left held, +1 right, 0 neither; the screen sets it each frame
    // and the next frame's tilt follows it like held keys.
    static void SetScreenSteer(float v) { screenSteer_ = v < -1 ? -1 : (v > 1 ? 1 : v); }
    static float screenSteer() { return screenSteer_; }

    // Backends write here.
    static InputState& state() { return s_; }
    static InputDevices& deviceState() { return devices_; }
    static void Reset() {
        s_ = InputState{};
        screenSteer_ = 0;
    }

  private:
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    static inline InputState s_{};
    static inline SteeringOptions steering_{};
    static inline InputDevices devices_{};
    static inline float screenSteer_ = 0;
};

}  // namespace tb

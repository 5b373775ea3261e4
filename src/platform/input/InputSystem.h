#pragma once
// Fills Input's state each frame from SDL (keys, mouse, touches, a game controller, the
// accelerometer) or from a recording, and writes a recording when asked.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Notification.h"
#include "platform/input/InputRecording.h"
#include "platform/input/SteerMixer.h"

namespace tb::input {

struct InputOptions {
    bool useDevices = true;  // false headless: no SDL subsystems are touched
    std::string replayFile, recordFile;
    // The first line of recordings: the program's name and the format's version.
    std::string recordingHeader = "input recording 1";
};

// A game controller's buttons, by their place on the pad.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

class InputSystem final : public EngineSystem {
  public:
    explicit InputSystem(InputOptions o);
    ~InputSystem() override;

    // A controller button held counts as the key held (and recordings keep it as that key).
    void BindPadButton(PadButton button, KeyCode key);
    // What the controller reports, device-free (the SDL side and tests end up here).
    void OnPadConnected(bool connected);
    void OnPadButton(PadButton button, bool down);
    void OnPadStick(float x, float y);
    // A tilt sensor's reading in g, landscape axes (tests, or a backend other than SDL).
    void OnSensor(Vector3 g);

    // An SDL_Event*, handed over by the window loop before each frame.
    void HandleEvent(const void* sdlEvent);
    // What the events mean, device-free (events from any backend end up here).
    void OnKey(KeyCode k, bool down);
    void OnMouseMove(Vector2 pixel, Vector2 deltaPixelsUp);
    void OnMouseButton(int button, bool down, Vector2 pixel);
    void OnMouseWheel(float notches);

    void BeginFrame() override;
    void EndFrame() override;

    bool replaying() const { return replay_.isOpen() || replayEnded_; }
    // Why the replay or the recording asked for could not be opened; empty when it was.
    const std::string& replayError() const { return replayError_; }
    const std::string& recordError() const { return recordError_; }
    // Ends the recording; false when any of it could not be written (the reason in `why`).
    bool FinishRecording(std::string* why) { return recorder_.Close(why); }
    // Order-sensitive hash of every frame state seen; headless reports carry it.
    uint64_t digest() const { return digest_; }

    static InputSystem* instance() { return instance_; }

  private:
    void ComposeLiveFrame();
    void OpenDevices();
    void PollDevices();

    InputOptions opt_;
    InputState live_;  // what the events said since the last frame (edges included)
    InputReplay replay_;
    InputRecorder recorder_;
    bool replayEnded_ = false;
    SteerMixer steer_;
    std::array<KeyCode, static_cast<size_t>(PadButton::Count)> padKeys_{};
    std::array<bool, static_cast<size_t>(PadButton::Count)> padHeld_{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> padKeyWasHeld_{};
    bool padConnected_ = false;
    float padX_ = 0, padY_ = 0;
    std::optional<Vector3> sensor_;
    bool playerTouchedOther_ = false;  // a keyboard key, touch or mouse press since the last frame
    std::string replayError_, recordError_;
    float smoothH_ = 0, smoothV_ = 0;
    float mouseDX_ = 0, mouseDY_ = 0, wheel_ = 0;
    void* controller_ = nullptr;  // SDL_GameController*
    void* accel_ = nullptr;       // SDL_Sensor*
    uint64_t digest_ = 1469598103934665603ULL;
    std::string line_;      // this frame's state as a recording line, hashed into the digest
    InputState lineState_;  // the state line_ was written from
    bool lineKnown_ = false;
    Subscription reportSub_;
    uint64_t serial_ = 0;
    static inline InputSystem* instance_ = nullptr;
};

}  // namespace tb::input

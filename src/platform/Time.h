#pragma once
// Game time. Everything that "counts game time" reads the scaled values; a scale of 0 pauses
// the game, 0.5 runs it at half speed. Unscaled values follow the wall clock (or, headless, the
// fixed 60 frames per second).
//
// The scale is made of three parts so that the screens that stop or slow play never undo each
// other: pauses held by their owners (a pause page, the exit prompt, a full-screen
// advertisement), slow motions run by their owners (a knock-off), and a base scale. The game
// runs at 0 while anyone holds a pause, otherwise at the base scale times the slowest running
// slow motion. Each owner ends only its own pause or slow motion.
#include <cstdint>
#include <utility>
#include <vector>

namespace tb {

class Time {
  public:
    static constexpr double kFixedDeltaTime = 0.02;
    // Longest stretch of game time a single frame may cover (guards against the spiral of death).
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    static float deltaTime() {
        return inFixedStep_ ? static_cast<float>(kFixedDeltaTime) : static_cast<float>(delta_);
    }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
    static float fixedDeltaTime() { return static_cast<float>(kFixedDeltaTime); }
    static float time() { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    static double timeAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float timeSinceLevelLoad() { return static_cast<float>(time_ - levelLoadTime_); }
    // The scale play runs at now.
    static float timeScale() { return static_cast<float>(scale_); }
    // Sets the base scale (negative counts as 0); pauses and slow motions still apply over it.
    static void setTimeScale(float s);
    // `owner` holds play paused until it lets go; holding twice is holding once.
    static void HoldPause(const void* owner);
    static void ReleasePause(const void* owner);
    static bool pauseHeld() { return !pausers_.empty(); }
    static bool pauseHeldBy(const void* owner);
    // `owner` slows play to `factor` (0 < factor <= 1) until it ends it; starting again changes
    // its factor.
    static void BeginSlowMotion(const void* owner, float factor);
    static void EndSlowMotion(const void* owner);
    static int64_t frameCount() { return frame_; }
    static bool inFixedStep() { return inFixedStep_; }

  private:
    friend class Engine;
    static void Reset();
    static void Recompute();
    static inline double delta_ = 0, unscaledDelta_ = 0, time_ = 0, fixedTime_ = 0, unscaledTime_ = 0;
    static inline double levelLoadTime_ = 0, scale_ = 1, baseScale_ = 1;
    static inline std::vector<const void*> pausers_;
    static inline std::vector<std::pair<const void*, float>> slowMotions_;
    static inline int64_t frame_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace tb

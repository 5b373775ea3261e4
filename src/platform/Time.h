#pragma once
// Game time. Everything that "counts game time" reads the scaled values; a scale of 0 pauses
// the game, 0.5 runs it at half speed. Unscaled values follow the wall clock (or, headless, the
// fixed 60 frames per second).
#include <cstdint>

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
    static float timeScale() { return static_cast<float>(scale_); }
    static void setTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
    static int64_t frameCount() { return frame_; }
    static bool inFixedStep() { return inFixedStep_; }

  private:
    friend class Engine;
    static void Reset();
    static inline double delta_ = 0, unscaledDelta_ = 0, time_ = 0, fixedTime_ = 0, unscaledTime_ = 0;
    static inline double levelLoadTime_ = 0, scale_ = 1;
    static inline int64_t frame_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace tb

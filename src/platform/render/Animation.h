#pragma once
// Clip-based animation of a transform hierarchy: clips hold key-framed local rotations and
// positions of joints found by name below the animated object. States fade in and out by
// weight, so CrossFade blends two poses over a time. Counts game time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/SpareBlocks.h"

namespace tb {

enum class WrapMode {
    Once,          // stops at the end; the last pose stays on the joints
    Loop,          // starts over
    ClampForever,  // holds the last pose and keeps playing
};

class AnimationClip {
  public:
    struct RotationKey {
        float time;
        Quaternion value;
    };
    struct PositionKey {
        float time;
        Vector3 value;
    };
    struct Track {
        std::string joint;  // descendant name; empty means the animated object itself
        std::vector<RotationKey> rotations;
        std::vector<PositionKey> positions;
    };

    AnimationClip(std::string name, float length, WrapMode wrap = WrapMode::Loop);

    std::string name;
    float length;
    WrapMode wrapMode;
    std::vector<Track> tracks;

    // Key builders (keys may come in any order; they are kept sorted by time).
    AnimationClip& Rotate(std::string_view joint, float time, const Vector3& eulerDegrees);
    AnimationClip& Move(std::string_view joint, float time, const Vector3& localPosition);

    Track* FindTrack(std::string_view joint);
    // Samples a track at a time in seconds (clamped to the keys); false when it has no keys.
    static bool SampleRotation(const Track& t, float time, Quaternion& out);
    static bool SamplePosition(const Track& t, float time, Vector3& out);
};

using ClipPtr = std::shared_ptr<AnimationClip>;

class AnimationState {
  public:
    std::string name;
    ClipPtr clip;
    float time = 0;  // seconds into the clip
    float speed = 1;
    float weight = 0;
    WrapMode wrapMode = WrapMode::Loop;
    bool enabled = false;
    float length() const { return clip ? clip->length : 0.f; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0.f; }

  private:
    friend class Animation;
    float targetWeight = 0;
    float fadeRate = 0;  // weight units per second; 0: jump at once
    // Which of the clip's tracks poses each of the animation's joints (-1: none), worked out
    // again whenever the clip, its track list or the joints change.
    std::vector<int, spare::Allocator<int>> trackOfJoint_;
    const AnimationClip* mappedClip_ = nullptr;
    const void* mappedTracks_ = nullptr;
    size_t mappedTrackCount_ = 0;
};

class Animation : public Behaviour {
  public:
    // The clip started automatically on the first frame (when set and playAutomatically).
    std::string clip;
    bool playAutomatically = true;

    // Adds (or replaces) a clip under its own name or under `name`.
    void AddClip(ClipPtr c, std::string name = {});
    AnimationState* State(std::string_view name);
    const AnimationState* State(std::string_view name) const;
    AnimationState* operator[](std::string_view name) { return State(name); }
    int clipCount() const { return static_cast<int>(states_.size()); }
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

    // Starts a clip at full weight and stops every other. False when there is no such clip.
    bool Play(std::string_view name);
    // Fades the clip in and every other out over `fadeLength` seconds.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Moves every playing state on by `dt` seconds, fades weights, and poses the joints.
    void Advance(float dt);
    // Poses the joints from the current states without moving time.
    void Sample();

  protected:
    void Start() override;
    void Update() override;

  private:
    struct Binding {
        std::string joint;
        Ref<Transform> target;
        Vector3 restPosition;
        Quaternion restRotation;
    };
    Binding* Bind(const std::string& joint);
    // Brings a state's map from joints to tracks up to date with its clip and the joints.
    void MapTracks(AnimationState& s);
    // The track posing a joint in a state whose map is up to date, or null.
    const AnimationClip::Track* TrackFor(const AnimationState& s, size_t binding) const;
    void StartState(AnimationState& s);
    void StopState(AnimationState& s);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<Binding> bindings_;
    // Kept between samples, so a steady frame allocates nothing; in spare blocks, so a rider made
    // mid-ride takes them from those a finished one gave back.
    std::vector<AnimationState*, spare::Allocator<AnimationState*>> posing_;
    std::vector<AnimationState*, spare::Allocator<AnimationState*>> ended_;  // the states an Advance stops
    struct JointPose {
        Quaternion rotation;
        Vector3 position;
        bool rotate, move;  // which of the two the sample sets
    };
    // Each binding's live target during a sample, and the pose worked out for it, kept likewise.
    std::vector<Transform*, spare::Allocator<Transform*>> joints_;
    std::vector<JointPose, spare::Allocator<JointPose>> poses_;
};

}  // namespace tb

/*
 * Plays key-framed clips on a transform hierarchy and blends those that overlap. AddClip wraps a
 * clip in a state and binds its joints; Play and CrossFade set the states' weights and targets;
 * Advance then moves time and weights and calls Sample, which writes the blended pose to the
 * transforms. An index into bindings_ is the shared key: each state's track map and the scratch
 * arrays joints_ and poses_ are laid out by it. A joint's resting pose is whatever its transform
 * held when first bound, so clips should be added before anything else poses their joints.
 */
#include "platform/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace tb {

namespace {
// Clip names are a few letters long and mostly differ in their first: compared in place, most
// pairs part at the first letter instead of in a library call (riders look clips up every step).
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Eased in and out between keys: joints start and stop softly, like a body does.
float Ease(float t) {
    // Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends; 0.25 gives 0.0625 * 2.5 =
    // 0.156.
    return t * t * (3.f - 2.f * t);
}

// Finds the key `i` at or before `time` and the eased fraction `f` of the way to key i + 1. Needs
// keys sorted by time. When f is 0 there may be no key i + 1, so callers must test f before
// reading it.
template <typename K>
bool Bracket(const std::vector<K>& keys, float time, size_t& i, float& f) {
    if (keys.empty()) return false;
    if (time <= keys.front().time || keys.size() == 1) {
        i = 0, f = 0;
        return true;
    }
    if (time >= keys.back().time) {
        i = keys.size() - 1, f = 0;
        return true;
    }
    // Here the time lies strictly between the first and last keys, so the search can return
    // neither begin nor end and both i and i + 1 exist. With keys at 0, 1 and 2, time 1.5 finds
    // key 2, giving i = 1 and f = Ease(0.5) = 0.5.
    const auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const K& k) { return t < k.time; });
    i = static_cast<size_t>(it - keys.begin()) - 1;
    const float span = keys[i + 1].time - keys[i].time;
    f = span > 0 ? Ease((time - keys[i].time) / span) : 0.f;
    return true;
}
}  // namespace

// The floor on the length keeps Advance's fmod from dividing by zero, which would turn the time
// into NaN.
AnimationClip::AnimationClip(std::string n, float len, WrapMode wrap)
    : name(std::move(n)), length(std::max(len, 0.001f)), wrapMode(wrap) {}

// The pointer goes into `tracks`, so adding a track can leave it dangling.
AnimationClip::Track* AnimationClip::FindTrack(std::string_view joint) {
    for (Track& t : tracks)
        if (t.joint == joint) return &t;
    return nullptr;
}

AnimationClip& AnimationClip::Rotate(std::string_view joint, float time, const Vector3& euler) {
    Track* t = FindTrack(joint);
    if (!t) t = &tracks.emplace_back(Track{std::string(joint), {}, {}});
    t->rotations.push_back({time, EulerToQuaternion(euler)});
    // Bracket's binary search relies on this order. Being stable, the sort leaves keys of equal
    // time in the order they were added, which makes a pose jump possible: the earlier one ends
    // the span before, the later one begins the span after.
    std::stable_sort(t->rotations.begin(), t->rotations.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
    return *this;
}

AnimationClip& AnimationClip::Move(std::string_view joint, float time, const Vector3& p) {
    Track* t = FindTrack(joint);
    if (!t) t = &tracks.emplace_back(Track{std::string(joint), {}, {}});
    t->positions.push_back({time, p});
    std::stable_sort(t->positions.begin(), t->positions.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
    return *this;
}

namespace {
// The samplers, worked out in place where a whole pose is sampled joint by joint.
[[gnu::always_inline]] inline bool RotationAt(const AnimationClip::Track& t, float time, Quaternion& out) {
    size_t i;
    float f;
    if (!Bracket(t.rotations, time, i, f)) return false;
    // Key i + 1 is touched only when f > 0, the one case where Bracket guarantees it.
    out = f > 0 ? glm::slerp(t.rotations[i].value, t.rotations[i + 1].value, f) : t.rotations[i].value;
    return true;
}
[[gnu::always_inline]] inline bool PositionAt(const AnimationClip::Track& t, float time, Vector3& out) {
    size_t i;
    float f;
    if (!Bracket(t.positions, time, i, f)) return false;
    out = f > 0 ? glm::mix(t.positions[i].value, t.positions[i + 1].value, f) : t.positions[i].value;
    return true;
}
}  // namespace

bool AnimationClip::SampleRotation(const Track& t, float time, Quaternion& out) {
    return RotationAt(t, time, out);
}

bool AnimationClip::SamplePosition(const Track& t, float time, Vector3& out) {
    return PositionAt(t, time, out);
}

void Animation::AddClip(ClipPtr c, std::string name) {
    if (!c) return;
    if (name.empty()) name = c->name;
    // Replacing a clip reuses its state, so time, speed, weight and any fade carry on, and
    // pointers handed out by State still hold; the wrap mode is taken afresh from the new clip.
    AnimationState* s = State(name);
    if (!s) s = states_.emplace_back(std::make_unique<AnimationState>()).get();
    s->name = name;
    s->wrapMode = c->wrapMode;
    s->clip = std::move(c);
    for (const auto& t : s->clip->tracks) Bind(t.joint);
}

AnimationState* Animation::State(std::string_view name) {
    for (auto& s : states_)
        if (SameName(s->name, name)) return s.get();
    return nullptr;
}
const AnimationState* Animation::State(std::string_view name) const {
    for (const auto& s : states_)
        if (SameName(s->name, name)) return s.get();
    return nullptr;
}

// Returns the existing binding or makes one, recording the resting pose just once. The pointer is
// good only until the next binding is added.
Animation::Binding* Animation::Bind(const std::string& joint) {
    for (Binding& b : bindings_)
        if (b.joint == joint) return &b;
    // A joint that isn't found is still bound, with a null target: Sample skips it, and it is not
    // searched for again.
    Transform* t =
        joint.empty() || joint == gameObject()->name() ? transform() : transform()->FindDeep(joint);
    Binding b{joint, Ref<Transform>(t), t ? t->localPosition() : Vector3(0),
              t ? t->localRotation() : IdentityRotation()};
    bindings_.push_back(b);
    return &bindings_.back();
}

void Animation::MapTracks(AnimationState& s) {
    const AnimationClip& clip = *s.clip;
    const std::vector<AnimationClip::Track>& tracks = clip.tracks;
    // Bindings are only ever appended, so comparing their count is enough to notice new joints.
    if (s.mappedClip_ == &clip && s.mappedTracks_ == tracks.data() && s.mappedTrackCount_ == tracks.size() &&
        s.trackOfJoint_.size() == bindings_.size())
        return;
    s.trackOfJoint_.assign(bindings_.size(), -1);
    // No break on a match: with two tracks of one name the last wins, the same choice TrackFor
    // makes in its slow search.
    for (size_t j = 0; j < bindings_.size(); ++j)
        for (size_t i = 0; i < tracks.size(); ++i)
            if (tracks[i].joint == bindings_[j].joint) s.trackOfJoint_[j] = static_cast<int>(i);
    s.mappedClip_ = &clip;
    s.mappedTracks_ = tracks.data();
    s.mappedTrackCount_ = tracks.size();
}

inline const AnimationClip::Track* Animation::TrackFor(const AnimationState& s, size_t binding) const {
    const std::vector<AnimationClip::Track>& tracks = s.clip->tracks;
    const int i = s.trackOfJoint_[binding];
    const std::string& joint = bindings_[binding].joint;
    // A rename changes neither the track list's address nor its size, so MapTracks misses it; the
    // name is checked again here.
    if (i >= 0 && tracks[static_cast<size_t>(i)].joint == joint) return &tracks[static_cast<size_t>(i)];
    // A track renamed since: look it up the long way (the last one of that name poses the joint).
    const AnimationClip::Track* found = nullptr;
    for (const auto& tr : tracks)
        if (tr.joint == joint) found = &tr;
    return found;
}

void Animation::StartState(AnimationState& s) {
    // A state already playing keeps its time, so playing it again does not restart it. One with
    // negative speed starts from its end.
    if (!s.enabled) s.time = s.speed >= 0 ? 0.f : s.length();
    s.enabled = true;
}

void Animation::StopState(AnimationState& s) {
    s.enabled = false;
    s.weight = s.targetWeight = 0;
    s.fadeRate = 0;
    s.time = 0;
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = State(name);
    if (!target) return false;
    for (auto& s : states_)
        if (s.get() != target) StopState(*s);
    StartState(*target);
    target->weight = target->targetWeight = 1;
    target->fadeRate = 0;
    // Poses the joints at once instead of leaving the old pose up until the next Advance.
    Sample();
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    AnimationState* target = State(name);
    if (!target) return;
    if (fadeLength <= 0) {
        Play(name);
        return;
    }
    // Weight per second: a fade of 0.5 s gives 2, so a 0.1 s step moves a weight by 0.2. A state
    // already partly faded in arrives sooner.
    const float rate = 1.f / fadeLength;
    for (auto& s : states_) {
        if (s.get() == target) continue;
        // States faded out keep running while their weight falls; Advance stops them once it
        // reaches 0.
        if (s->enabled) s->targetWeight = 0, s->fadeRate = rate;
    }
    StartState(*target);
    target->targetWeight = 1;
    target->fadeRate = rate;
}

void Animation::Stop() {
    for (auto& s : states_) StopState(*s);
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = State(name)) StopState(*s);
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = State(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

void Animation::Start() {
    if (playAutomatically && !clip.empty() && !isPlaying()) Play(clip);
}

void Animation::Update() {
    Advance(Time::deltaTime());
}

void Animation::Advance(float dt) {
    auto& ended = ended_;
    ended.clear();
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled) continue;
        s.time += dt * s.speed;
        const float len = s.length();
        switch (s.wrapMode) {
            case WrapMode::Loop:
                s.time = std::fmod(s.time, len);
                // fmod keeps the sign of the time, so a clip running backwards needs lifting into
                // range: -0.2 in a 1 s clip becomes 0.8.
                if (s.time < 0) s.time += len;
                break;
            case WrapMode::ClampForever:
                s.time = std::clamp(s.time, 0.f, len);
                break;
            case WrapMode::Once:
                if (s.time >= len || s.time < 0) {
                    s.time = std::clamp(s.time, 0.f, len);
                    ended.push_back(&s);
                }
                break;
        }
        if (s.fadeRate > 0) {
            const float step = s.fadeRate * dt;
            // The min and max land exactly on the target instead of passing it, which is what lets
            // the equality test below end the fade.
            s.weight = s.weight < s.targetWeight ? std::min(s.weight + step, s.targetWeight)
                                                 : std::max(s.weight - step, s.targetWeight);
            if (s.weight == s.targetWeight) s.fadeRate = 0;
        } else {
            // Without a fade, a weight set from outside lasts only until this line puts the target
            // back.
            s.weight = s.targetWeight;
        }
        // A Once state can be listed twice, here and above; stopping it again changes nothing.
        if (s.weight <= 0 && s.targetWeight <= 0) ended.push_back(&s);
    }
    Sample();  // an ending clip still poses its last frame
    for (AnimationState* s : ended) StopState(*s);
}

void Animation::Sample() {
    // The states that pose anything, in their order, with their track maps brought up to date.
    auto& posing = posing_;
    posing.clear();
    for (const auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled || s.weight <= 0 || !s.clip) continue;
        MapTracks(s);
        posing.push_back(&s);
    }
    // With nothing playing the joints keep their last pose; they do not return to rest.
    if (posing.empty()) return;
    // Three runs over the joints: their transforms found, their poses worked out, the poses set.
    // Each joint's sums and square roots wait on one another, but a run's joints do not: in a
    // run of their own they overlap, and the scattered transforms are read together.
    const size_t count = bindings_.size();
    auto& joints = joints_;
    auto& poses = poses_;
    joints.resize(count);
    poses.resize(count);
    for (size_t bi = 0; bi < count; ++bi) joints[bi] = bindings_[bi].target.get();
    for (size_t bi = 0; bi < count; ++bi) {
        JointPose& out = poses[bi];
        out.rotate = out.move = false;
        if (!joints[bi]) continue;  // a joint gone: nothing to pose
        const Binding& b = bindings_[bi];
        // Rotation and position are weighed separately, since a track may have keys for only one
        // of them.
        float rotW = 0, posW = 0;
        // All zeros, not the identity, because this is a running sum.
        Quaternion rot(0, 0, 0, 0);
        Vector3 pos(0);
        for (const AnimationState* sp : posing) {
            const AnimationState& s = *sp;
            const AnimationClip::Track* track = TrackFor(s, bi);
            if (!track) continue;
            Quaternion q;
            if (RotationAt(*track, s.time, q)) {
                // q and -q are the same rotation, but summed with opposite signs they would
                // cancel.
                if (rotW > 0 && glm::dot(rot, q) < 0) q = -q;  // the short way round
                rot += q * s.weight;
                rotW += s.weight;
            }
            Vector3 p;
            if (PositionAt(*track, s.time, p)) {
                pos += p * s.weight;
                posW += s.weight;
            }
        }
        // Weights short of 1 leave the rest of the pose to the joint's resting transform.
        if (rotW > 0) {
            if (rotW < 1) {
                // A lone state at weight 0.25 is filled up with 0.75 of the resting rotation. Sums
                // above 1 need no division here, as normalizing removes the scale.
                Quaternion r = b.restRotation;
                if (glm::dot(rot, r) < 0) r = -r;
                rot += r * (1 - rotW);
            }
            // Normalized once more, as setting a local rotation always does.
            out.rotation = glm::normalize(glm::normalize(rot));
            out.rotate = true;
        }
        if (posW > 0) {
            // Weights 1 and 0.5 sum to 1.5, and dividing by it gives the average; below 1 the
            // resting position supplies the missing share.
            if (posW < 1)
                pos += b.restPosition * (1 - posW);
            else
                pos /= posW;
            out.position = pos;
            out.move = true;
        }
    }
    for (size_t bi = 0; bi < count; ++bi) {
        const JointPose& p = poses[bi];
        // The flags are set only for joints with a live target, so the pointer needs no test here.
        if (p.rotate) joints[bi]->setNormalizedLocalRotation(p.rotation);
        if (p.move) joints[bi]->setLocalPosition(p.position);
    }
}

}  // namespace tb

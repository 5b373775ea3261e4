// The rider's animation clips, posed joint by joint from the crouch on the bike.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/Models.h"

namespace tb::models {

namespace {
using Pose = std::vector<std::pair<const char*, Vector3>>;

// The crouch on the bike that most clips start from and return to.
Pose RidePose() {
    // Joint names must match those BuildRider gives its parts, since clips find joints by name.
    // Left and right mirror each other: x stays the same and z changes sign. The zero entries for
    // hips and hands matter too: they make each clip built on this pose key those joints.
    return {{"torso", {42, 0, 0}},         {"head", {-32, 0, 0}},        {"upperArm_L", {-62, 0, 8}},
            {"upperArm_R", {-62, 0, -8}},  {"lowerArm_L", {-34, 0, 0}},  {"lowerArm_R", {-34, 0, 0}},
            {"upperLeg_L", {-72, 0, -12}}, {"upperLeg_R", {-72, 0, 12}}, {"lowerLeg_L", {105, 0, 0}},
            {"lowerLeg_R", {105, 0, 0}},   {"hips", {0, 0, 0}},          {"hand_L", {0, 0, 0}},
            {"hand_R", {0, 0, 0}}};
}

// Takes p by value, so the caller's pose stays as it was and one base can serve many variants. A
// change replaces the whole rotation of its joint, not just the axes that differ; a joint the base
// lacks is appended.
Pose With(Pose p, const Pose& changes) {
    for (const auto& [j, e] : changes) {
        bool found = false;
        // Compares the text of the names; comparing the bare pointers would only match when both
        // literals share an address.
        for (auto& [k, v] : p)
            if (std::string_view(k) == j) v = e, found = true;
        if (!found) p.emplace_back(j, e);
    }
    return p;
}

// A joint that is absent from p gets no key at time t.
void Key(AnimationClip& c, float t, const Pose& p) {
    for (const auto& [j, e] : p) c.Rotate(j, t, e);
}

// Keys are passed on in the order given, so list them by rising time. The looping clips below use
// the same pose at 0 and at `length`, so the wrap shows no jump.
ClipPtr Clip(const char* name, float length, WrapMode w, const std::vector<std::pair<float, Pose>>& keys) {
    auto c = std::make_shared<AnimationClip>(name, length, w);
    for (const auto& [t, p] : keys) Key(*c, t, p);
    return c;
}

// An attack: strike out, hold, come back; 1.75 s long so at the game's speed of 1.75 it takes 1 s.
ClipPtr Attack(const char* name, const Pose& strike) {
    // Joints the strike doesn't name keep their crouch angles, so the rest of the body stays on
    // the bike.
    const Pose ride = RidePose(), hit = With(ride, strike);
    return Clip(name, 1.75f, WrapMode::Once, {{0, ride}, {0.3f, hit}, {1.2f, hit}, {1.75f, ride}});
}
}  // namespace

namespace {
// Declared ahead because RiderClips, outside the unnamed namespace, calls it before its
// definition.
std::vector<ClipPtr> BuildRiderClips(bool rightHandedPunch);
}

std::vector<ClipPtr> RiderClips(bool rightHandedPunch) {
    // Clips are data: every rider shares one set (its playing state, speed and weights are its own).
    static const std::vector<ClipPtr> sets[2] = {BuildRiderClips(false), BuildRiderClips(true)};
    return sets[rightHandedPunch ? 1 : 0];
}

namespace {
std::vector<ClipPtr> BuildRiderClips(bool rightHandedPunch) {
    const Pose ride = RidePose();
    std::vector<ClipPtr> clips;
    Pose stand;
    // Zeroes each joint the crouch lists, so standing overrides all of its bends.
    for (const auto& [j, e] : ride) stand.emplace_back(j, Vector3(0));
    stand = With(stand, {{"upperArm_L", {0, 0, 6}}, {"upperArm_R", {0, 0, -6}}});
    clips.push_back(Clip("stand", 2.f, WrapMode::Loop,
                         {{0, stand}, {1, With(stand, {{"torso", {2, 0, 0}}})}, {2, stand}}));
    clips.push_back(
        Clip("ride", 1.f, WrapMode::Loop,
             {{0, ride}, {0.5f, With(ride, {{"torso", {45, 0, 0}}, {"head", {-34, 0, 0}}})}, {1, ride}}));
    // A real copy under a second name that differs only in case. Renaming the shared pointer would
    // rename "ride" itself. This relies on "ride" being the last clip pushed.
    auto rideCopy = std::make_shared<AnimationClip>(*clips.back());
    rideCopy->name = "Ride";
    clips.push_back(rideCopy);
    // The head tilts against the torso's lean, and the knee on the inner side opens from 12 to 22.
    const Pose left =
        With(ride, {{"torso", {40, 0, 18}}, {"head", {-30, 0, -12}}, {"upperLeg_L", {-60, 0, -22}}});
    const Pose right =
        With(ride, {{"torso", {40, 0, -18}}, {"head", {-30, 0, 12}}, {"upperLeg_R", {-60, 0, 22}}});
    clips.push_back(Clip("left", 1.f, WrapMode::Loop, {{0, left}, {1, left}}));
    clips.push_back(Clip("right", 1.f, WrapMode::Loop, {{0, right}, {1, right}}));
    // The head hangs from the torso, so its turn of 110 adds to the torso's 35.
    const Pose back =
        With(ride, {{"torso", {22, 35, 0}}, {"head", {-10, 110, 0}}, {"upperArm_R", {-40, 0, -20}}});
    clips.push_back(Clip("back", 1.f, WrapMode::Loop, {{0, back}, {1, back}}));
    // The knee goes from 105 to 8, which all but straightens the leg as it swings out sideways.
    clips.push_back(
        Attack("Kick", {{"upperLeg_L", {-15, 0, -78}}, {"lowerLeg_L", {8, 0, 0}}, {"torso", {38, 0, -12}}}));
    clips.push_back(Attack(
        "KickRight", {{"upperLeg_R", {-15, 0, 78}}, {"lowerLeg_R", {8, 0, 0}}, {"torso", {38, 0, 12}}}));
    const Pose punchL = {{"upperArm_L", {-20, 0, -92}}, {"lowerArm_L", {0, 0, 0}}, {"torso", {35, -22, 10}}};
    const Pose punchR = {{"upperArm_R", {-20, 0, 92}}, {"lowerArm_R", {0, 0, 0}}, {"torso", {35, 22, -10}}};
    // "Punch" exists in both sets and names the arm of the preferred hand; the other arm gets the
    // name with its side.
    clips.push_back(Attack(rightHandedPunch ? "PunchLeft" : "Punch", punchL));
    clips.push_back(Attack(rightHandedPunch ? "Punch" : "PunchRight", punchR));
    const Pose tuck = With(ride, {{"torso", {62, 0, 0}},
                                  {"head", {-55, 0, 0}},
                                  {"upperArm_L", {-75, 0, 14}},
                                  {"upperArm_R", {-75, 0, -14}},
                                  {"lowerArm_L", {-55, 0, 0}},
                                  {"lowerArm_R", {-55, 0, 0}}});
    // A flutter of 1.5 in the torso, five times a second at normal speed.
    clips.push_back(Clip("Nos", 0.2f, WrapMode::Loop,
                         {{0, tuck}, {0.1f, With(tuck, {{"torso", {63.5f, 0, 0}}})}, {0.2f, tuck}}));
    // Turning the hips tips the whole body, as torso and legs hang from them. The clip ends in the
    // thrown pose, not back in the crouch.
    auto fall = Clip("jump", 1.2f, WrapMode::Once,
                     {{0, ride},
                      {0.45f, With(ride, {{"hips", {-50, 0, 25}},
                                          {"upperArm_L", {0, 0, -150}},
                                          {"upperArm_R", {0, 0, 150}},
                                          {"upperLeg_L", {-20, 0, -40}},
                                          {"upperLeg_R", {-30, 0, 40}}})},
                      {1.2f, With(ride, {{"hips", {-95, 0, 80}},
                                         {"torso", {10, 0, 0}},
                                         {"upperArm_L", {0, 0, -120}},
                                         {"upperArm_R", {0, 0, 100}},
                                         {"upperLeg_L", {-10, 0, -30}},
                                         {"lowerLeg_L", {20, 0, 0}},
                                         {"upperLeg_R", {-20, 0, 30}}})}});
    // The hips also travel: up 3 by 0.45 s, then to 3.2 below the start and 7 behind it. The first
    // key equals their rest position in BuildRider, so the fall starts without a jump.
    fall->Move("hips", 0, {0, 0, 0})
        .Move("hips", 0.45f, {0.8f, 3.f, -3.f})
        .Move("hips", 1.2f, {2.5f, -3.2f, -7.f});
    clips.push_back(fall);
    const Pose cheer = With(ride, {{"torso", {5, 0, 0}},
                                   {"head", {-15, 0, 0}},
                                   {"upperArm_L", {0, 0, -165}},
                                   {"upperArm_R", {0, 0, 165}},
                                   {"lowerArm_L", {0, 0, -10}},
                                   {"lowerArm_R", {0, 0, 10}}});
    // The raised forearms bend and straighten once a second; their sideways 10 drops to 0 at the
    // middle key.
    clips.push_back(Clip(
        "Action", 1.f, WrapMode::Loop,
        {{0, cheer},
         {0.5f,
          With(cheer, {{"lowerArm_L", {-60, 0, 0}}, {"lowerArm_R", {-60, 0, 0}}, {"head", {-30, 0, 0}}})},
         {1, cheer}}));
    return clips;
}

}  // namespace

void AddRiderClips(Animation& anim, bool rightHandedPunch) {
    for (ClipPtr& c : RiderClips(rightHandedPunch)) anim.AddClip(c);
}

}  // namespace tb::models

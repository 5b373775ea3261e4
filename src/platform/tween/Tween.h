#pragma once
// Timed animations of objects and widgets: move, rotate, scale, punch, shake and fade, and plain
// values handed to a callback. Each runs on game time (or real time when asked), after a delay,
// along a named easing, once, looping or back and forth, and can report its end. A tween whose
// object is destroyed stops silently.
#include <cstdint>
#include <functional>

#include "platform/Math.h"
#include "platform/tween/Easing.h"

namespace tb {
class GameObject;
}

namespace tb::tween {

enum class LoopType { None, Loop, PingPong };

struct Options {
    float delay = 0;
    Ease ease = kDefaultEase;
    LoopType loop = LoopType::None;
    bool ignoreTimeScale = false;      // real time: keeps running while the game is paused
    bool local = true;                 // moves: the parent's space (false: world space)
    std::function<void()> onComplete;  // after the last value; for loops, after every cycle

    // The common case in one call: Options::Eased(Ease::Spring, 0.6f).
    static Options Eased(Ease e, float delay = 0, LoopType loop = LoopType::None) {
        Options o;
        o.ease = e;
        o.delay = delay;
        o.loop = loop;
        return o;
    }
};

using TweenId = uint64_t;  // 0 = no tween was started

// Positions are local (the widget's anchored position for UI objects) unless options.local is false.
TweenId MoveTo(GameObject* o, Vector3 to, float time, Options opt = {});
TweenId MoveFrom(GameObject* o, Vector3 from, float time, Options opt = {});
TweenId MoveBy(GameObject* o, Vector3 offset, float time, Options opt = {});
// Local Euler angles in degrees, each axis the short way round.
TweenId RotateTo(GameObject* o, Vector3 eulerTo, float time, Options opt = {});
TweenId RotateFrom(GameObject* o, Vector3 eulerFrom, float time, Options opt = {});
TweenId ScaleTo(GameObject* o, Vector3 to, float time, Options opt = {});
TweenId ScaleFrom(GameObject* o, Vector3 from, float time, Options opt = {});
// Knocks the value by `amount` and lets it ring back to where it was (the easing is ignored).
TweenId PunchPosition(GameObject* o, Vector3 amount, float time, Options opt = {});
TweenId PunchRotation(GameObject* o, Vector3 amountDegrees, float time, Options opt = {});
TweenId PunchScale(GameObject* o, Vector3 amount, float time, Options opt = {});
// Jitters the local position within +-amount, dying down, and puts it back at the end.
TweenId ShakePosition(GameObject* o, Vector3 amount, float time, Options opt = {});
// Opacity of the object's alpha group when it has one, else of every picture, text and 3D renderer
// at or under it (renderers get their own material copy, switched to blending).
TweenId FadeTo(GameObject* o, float alpha, float time, Options opt = {});
TweenId FadeFrom(GameObject* o, float alpha, float time, Options opt = {});
// Colour of every picture, text and 3D renderer at or under the object.
TweenId ColorTo(GameObject* o, Vector4 color, float time, Options opt = {});
// A plain value from `from` to `to`, handed to onUpdate each frame. With an owner, the tween
// belongs to it (stops with it, and Stop(owner) removes it).
TweenId ValueTo(GameObject* owner, float from, float to, float time, std::function<void(float)> onUpdate,
                Options opt = {});

// Removes every tween on the object (values are left where they are).
void Stop(GameObject* o);
void Stop(TweenId id);
bool IsRunning(TweenId id);
int CountOn(GameObject* o);

}  // namespace tb::tween

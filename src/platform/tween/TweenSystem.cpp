/*
 * Animates object properties and plain numbers over time. The free functions at the end fill a
 * TweenState taken from a pool and hand it to the live TweenSystem; without one they do nothing
 * and return 0 or false. Once a frame Advance moves each state's clock, reads the start value
 * through Current when the delay is over, and writes the new value through Apply. Stopping or
 * finishing only marks a state dead; the sweep at the end of Advance takes it off the list and
 * back into the pool. Callbacks can therefore start and stop tweens while the list is being
 * walked.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace tb::tween {

// Selects what Current reads and what Apply writes. For the punch and shake kinds `to` holds an
// amplitude around `from`, not an end value.
enum class Kind { Move, Rotate, Scale, PunchPosition, PunchRotation, PunchScale, Shake, Fade, Color, Value };

// One animation, from creation until its recycling. Recycle overwrites the whole state with a
// default one, so a new field needs a default that suits a blank tween.
struct TweenState {
    TweenId id = 0;
    Kind kind = Kind::Value;
    Ref<GameObject> target;
    // Tells a value tween without an owner, which runs on, from a tween whose object has gone,
    // which has to end: `target` is null in both cases.
    bool hasTarget = false;
    float time = 1;
    Options opt;
    // Values as 4 floats; `to` is relative for MoveBy (resolved when the tween starts).
    Vector4 from{0, 0, 0, 0}, to{0, 0, 0, 0};
    bool fromFixed = false;  // a "from" tween: the start is given, the end was read at creation
    bool relative = false;
    bool started = false;
    float clock = 0;  // time since creation, including the delay
    // Flipped after each PingPong cycle; while false, Advance hands Apply 1 - p, so the same curve
    // is run backwards.
    bool forward = true;
    // Set instead of erasing at once, so indices stay valid during Advance. Dead states are
    // skipped until the sweep.
    bool dead = false;
    std::function<void(float)> onUpdate;
    // Per-graphic starting colours of a fade or colour tween.
    std::vector<std::pair<Ref<ui::Graphic>, Vector4>> graphics;
    // Materials of 3D renderers at or under the object (their own copies, so shared paints stay).
    std::vector<std::pair<Ref<MeshRenderer>, Vector4>> renderers;
    // Set by Current when a fade finds a group on the object; the graphics and renderers lists
    // then stay empty and only the group's alpha is written.
    Ref<ui::CanvasGroup> group;
    // The seed is fixed and comes back with recycling, so each shake draws the same random
    // sequence.
    std::minstd_rand shake{12345};
};

namespace {

Vector4 V4(Vector3 v) {
    return {v.x, v.y, v.z, 0};
}
Vector3 V3(Vector4 v) {
    return {v.x, v.y, v.z};
}

Vector3 ReadPosition(const TweenState& t, GameObject* o) {
    return t.opt.local ? o->transform()->localPosition() : o->transform()->position();
}
void WritePosition(const TweenState& t, GameObject* o, Vector3 p) {
    if (t.opt.local)
        o->transform()->setLocalPosition(p);
    else
        o->transform()->setPosition(p);
}

// Records every graphic and renderer together with its colour at this moment. Widgets added under
// the object later are not part of the tween, and renderers without a material are left out.
void CollectGraphics(TweenState& t, GameObject* o) {
    t.graphics.clear();
    t.renderers.clear();
    std::vector<ui::Graphic*> gs;
    o->GetComponentsInChildren(gs, true);
    for (ui::Graphic* g : gs) t.graphics.emplace_back(g, g->color);
    std::vector<MeshRenderer*> rs;
    o->GetComponentsInChildren(rs, true);
    for (MeshRenderer* r : rs)
        if (MaterialPtr m = r->material()) t.renderers.emplace_back(r, m->color());
}

// The whole set shares one starting colour, that of the first graphic, or else of the first
// renderer. With opacities 1 and 0.5 in that order, a fade starts both at 1. With nothing to draw
// it is opaque white.
Vector4 FirstColour(const TweenState& t) {
    if (!t.graphics.empty()) return t.graphics.front().second;
    if (!t.renderers.empty()) return t.renderers.front().second;
    return {1, 1, 1, 1};
}

// The blend mode is touched only for opacities below 0.999; an opaque colour leaves it as it is.
void SetRendererColour(MeshRenderer* r, Vector4 c) {
    if (MaterialPtr m = r->material()) {
        // A fading solid has to be drawn with blending while it is see-through.
        if (c.w < 0.999f) m->blend = BlendMode::Alpha;
        m->setColor(c);
    }
}

// Reads the current value of what the tween animates.
Vector4 Current(TweenState& t, GameObject* o) {
    // For fades and colours this also fills the group or the lists that Apply writes to, so it has
    // to run before the first Apply. A fade carries its opacity in x.
    switch (t.kind) {
        case Kind::Move:
        case Kind::PunchPosition:
        case Kind::Shake:
            return V4(ReadPosition(t, o));
        case Kind::Rotate:
        case Kind::PunchRotation:
            return V4(o->transform()->localEulerAngles());
        case Kind::Scale:
        case Kind::PunchScale:
            return V4(o->transform()->localScale());
        case Kind::Fade: {
            if (auto* g = o->GetComponent<ui::CanvasGroup>()) {
                t.group = g;
                return {g->alpha, 0, 0, 0};
            }
            CollectGraphics(t, o);
            return {FirstColour(t).w, 0, 0, 0};
        }
        case Kind::Color: {
            CollectGraphics(t, o);
            return FirstColour(t);
        }
        case Kind::Value:
            break;
    }
    return t.from;
}

// `p` is the position within the cycle, 0..1. Values are computed afresh from `from` and `to` each
// time, so no error builds up over frames. `e` can leave 0..1 on curves that overshoot, which
// carries the value past its end for a while.
void Apply(TweenState& t, GameObject* o, float p) {
    const float e = Evaluate(t.opt.ease, p);
    switch (t.kind) {
        case Kind::Move:
            WritePosition(t, o, V3(t.from + (t.to - t.from) * e));
            break;
        case Kind::Rotate: {
            Vector3 r;
            // Adds the signed shortest difference: from 350 to 10 degrees is +20, so halfway gives
            // 360 rather than swinging back through 180.
            for (int i = 0; i < 3; ++i) r[i] = t.from[i] + mathf::DeltaAngle(t.from[i], t.to[i]) * e;
            o->transform()->setLocalEulerAngles(r);
            break;
        }
        case Kind::Scale:
            o->transform()->setLocalScale(V3(t.from + (t.to - t.from) * e));
            break;
        case Kind::PunchPosition:
            // The punch curve is 0 at both ends, so the value returns to `from`; `e` is not used
            // here.
            WritePosition(t, o, V3(t.from + t.to * Evaluate(Ease::Punch, p)));
            break;
        case Kind::PunchRotation:
            o->transform()->setLocalEulerAngles(V3(t.from + t.to * Evaluate(Ease::Punch, p)));
            break;
        case Kind::PunchScale:
            o->transform()->setLocalScale(V3(t.from + t.to * Evaluate(Ease::Punch, p)));
            break;
        case Kind::Shake: {
            // The last step writes the rest position exactly, without a random offset.
            if (p >= 1) {
                WritePosition(t, o, V3(t.from));
                break;
            }
            std::uniform_real_distribution<float> d(-1.f, 1.f);
            // The range shrinks linearly: with an amount of 10 and p at 0.75, offsets stay within
            // 2.5 either way.
            const float k = 1.f - p;
            const Vector3 off{d(t.shake) * t.to.x * k, d(t.shake) * t.to.y * k, d(t.shake) * t.to.z * k};
            WritePosition(t, o, V3(t.from) + off);
            break;
        }
        case Kind::Fade: {
            const float a = t.from.x + (t.to.x - t.from.x) * e;
            if (auto* g = t.group.get()) {
                g->alpha = a;
            } else {
                // Graphics change only their opacity, so a colour set during the fade survives.
                // Renderers get the colour recorded at the start written back with the new
                // opacity.
                for (auto& [g, c] : t.graphics)
                    if (auto* gr = g.get()) gr->color.w = a;
                for (auto& [r, c] : t.renderers)
                    if (auto* mr = r.get()) SetRendererColour(mr, {c.x, c.y, c.z, a});
            }
            break;
        }
        case Kind::Color: {
            const Vector4 c = t.from + (t.to - t.from) * e;
            for (auto& [g, start] : t.graphics)
                if (auto* gr = g.get()) gr->color = c;
            for (auto& [r, start] : t.renderers)
                if (auto* mr = r.get()) SetRendererColour(mr, c);
            break;
        }
        case Kind::Value:
            if (t.onUpdate) t.onUpdate(t.from.x + (t.to.x - t.from.x) * e);
            break;
    }
}

// An exception derived from std::exception is logged and stops here, so the remaining tweens still
// advance and the sweep still runs.
void Call(const std::function<void()>& f) {
    if (!f) return;
    try {
        f();
    } catch (const std::exception& e) {
        log::Error("---------- a tween's completion step failed: {}", e.what());
    }
}

// Builds a tween for an object; a missing or destroyed one gives 0. A negative time becomes 0,
// which puts the end value in place on the first step after the delay.
TweenId Start(Kind kind, GameObject* o, Vector4 value, float time, Options opt, bool isFrom,
              bool relative = false) {
    TweenSystem* sys = TweenSystem::instance();
    if (!sys) return 0;
    if (kind != Kind::Value && (!o || o->isDestroyed())) return 0;
    auto t = sys->NewState();
    t->kind = kind;
    t->target = o;
    t->hasTarget = o != nullptr;
    t->time = std::max(0.f, time);
    t->opt = std::move(opt);
    t->relative = relative;
    t->to = value;
    if (isFrom) {
        // The object jumps to the start now, so nothing flashes at its end value during the delay.
        t->fromFixed = true;
        // The end has to be read before Apply moves the object. For a widget at x = 0 and MoveFrom
        // 200, `to` becomes 0 and `from` 200; read afterwards, both would be 200.
        t->to = Current(*t, o);
        t->from = value;
        Apply(*t, o, 0.f);
    }
    return sys->Add(std::move(t));
}

}  // namespace

TweenSystem::TweenSystem() {
    instance_ = this;
    // Room for the full pool up front, so returning a state never reallocates this list.
    spare_.reserve(kSpare);
    // Blank tweens made up front: the shakes and pops of a crash or a blow take these.
    for (size_t i = 0; i < kStocked; ++i) spare_.push_back(std::make_unique<TweenState>());
}
TweenSystem::~TweenSystem() {
    // A newer system may have taken the pointer already; then it is left alone.
    if (instance_ == this) instance_ = nullptr;
}

// States in the pool were blanked by Recycle, so they need no reset here. The caller owns the
// state until it passes it to Add.
std::unique_ptr<TweenState> TweenSystem::NewState() {
    if (spare_.empty()) return std::make_unique<TweenState>();
    std::unique_ptr<TweenState> t = std::move(spare_.back());
    spare_.pop_back();
    return t;
}

void TweenSystem::Recycle(std::unique_ptr<TweenState> t) {
    // With the pool full, the state is simply freed when `t` goes out of scope.
    if (spare_.size() >= kSpare) return;
    // As freshly made, but the lists keep their room.
    auto graphics = std::move(t->graphics);
    auto renderers = std::move(t->renderers);
    graphics.clear();
    renderers.clear();
    *t = TweenState{};
    t->graphics = std::move(graphics);
    t->renderers = std::move(renderers);
    spare_.push_back(std::move(t));
}

TweenId TweenSystem::Add(std::unique_ptr<TweenState> t) {
    // Ids start at 1 and count up without reuse, even when the state itself is reused, so an old
    // id cannot match a later tween and 0 stays free for "none".
    t->id = next_++;
    const TweenId id = t->id;
    tweens_.push_back(std::move(t));
    return id;
}

void TweenSystem::StopObject(GameObject* o) {
    // Without this check null would match tweens whose objects have already gone.
    if (!o) return;
    for (auto& t : tweens_)
        if (t->hasTarget && t->target.get() == o) t->dead = true;
}

void TweenSystem::StopId(TweenId id) {
    for (auto& t : tweens_)
        if (t->id == id) t->dead = true;
}

bool TweenSystem::Running(TweenId id) const {
    // A tween still waiting out its delay counts as running; one that is dead or has lost its
    // object does not, even before the sweep.
    for (const auto& t : tweens_)
        if (t->id == id) return !t->dead && (!t->hasTarget || t->target);
    return false;
}

int TweenSystem::CountOn(GameObject* o) const {
    int n = 0;
    for (const auto& t : tweens_)
        if (!t->dead && t->hasTarget && t->target.get() == o) ++n;
    return n;
}

void TweenSystem::OnSceneUnloaded() {
    // Tweens on survivors keep going; the rest lose their objects and fall away on their own.
}

void TweenSystem::BeginFrame() {
    Advance(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenSystem::Advance(float gameDelta, float realDelta) {
    // Completion steps may start or stop tweens: walk by index, new ones wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Refers to the state on the heap, not to the list's slot, so it stays valid when a
        // callback adds a tween and the list reallocates.
        TweenState& t = *tweens_[i];
        if (t.dead) continue;
        GameObject* o = t.target.get();
        if (t.hasTarget && (!o || o->isDestroyed())) {
            t.dead = true;
            continue;
        }
        t.clock += t.opt.ignoreTimeScale ? realDelta : gameDelta;
        if (t.clock < t.opt.delay) continue;
        if (!t.started) {
            t.started = true;
            // The start is read when the delay ends, not at creation, so a delayed move sets out
            // from wherever the object is by then. MoveBy is resolved here too: at 10 with an
            // offset of 5, `to` becomes 15.
            if (!t.fromFixed && t.kind != Kind::Value) {
                t.from = Current(t, o);
                // Punches and shakes keep their amount in `to` and rest at `from`.
                if (t.relative) t.to = t.from + t.to;
            }
        }
        const float run = t.clock - t.opt.delay;
        // With a delay of 0.2, a time of 0.5 and the clock at 0.6, run is 0.4 and p is 0.8. A zero
        // time counts as finished without a division.
        float p = t.time > 0 ? run / t.time : 1.f;
        bool cycleDone = p >= 1.f;
        // Clamped so that the last step lands on the curve's end however long the frame was.
        if (cycleDone) p = 1.f;
        Apply(t, o, t.forward ? p : 1.f - p);
        if (!cycleDone) continue;
        switch (t.opt.loop) {
            case LoopType::None:
                // Marked dead before the call, so the completion step already sees this tween as
                // not running.
                t.dead = true;
                Call(t.opt.onComplete);
                break;
            case LoopType::Loop:
                // Keeps the overshoot so loops hold their pace: with a time of 1 and run at 1.05
                // the next cycle begins at 0.05. The delay is not repeated. A frame spanning
                // several cycles still reports one completion.
                t.clock = t.opt.delay + (t.time > 0 ? std::fmod(run, t.time) : 0.f);
                Call(t.opt.onComplete);
                break;
            case LoopType::PingPong:
                t.clock = t.opt.delay + (t.time > 0 ? std::fmod(run, t.time) : 0.f);
                t.forward = !t.forward;
                Call(t.opt.onComplete);
                break;
        }
        if (t.time <= 0 && t.opt.loop != LoopType::None)
            t.dead = true;  // a zero-length loop would spin forever
    }
    // Closes the gaps while keeping the order, which matters because a later tween on the same
    // property overwrites an earlier one. With index 1 of 4 dead, 2 and 3 move to 1 and 2. Tweens
    // added during the walk are included.
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->dead) {
            Recycle(std::move(tweens_[i]));
        } else {
            if (i != kept) tweens_[kept] = std::move(tweens_[i]);
            ++kept;
        }
    }
    tweens_.resize(kept);
}

// ---------------------------------------------------------------------------------------------

TweenId MoveTo(GameObject* o, Vector3 to, float time, Options opt) {
    return Start(Kind::Move, o, V4(to), time, std::move(opt), false);
}
TweenId MoveFrom(GameObject* o, Vector3 from, float time, Options opt) {
    return Start(Kind::Move, o, V4(from), time, std::move(opt), true);
}
TweenId MoveBy(GameObject* o, Vector3 offset, float time, Options opt) {
    // The last argument marks the value as an offset, added to the position found when the tween
    // starts.
    return Start(Kind::Move, o, V4(offset), time, std::move(opt), false, true);
}
TweenId RotateTo(GameObject* o, Vector3 to, float time, Options opt) {
    return Start(Kind::Rotate, o, V4(to), time, std::move(opt), false);
}
TweenId RotateFrom(GameObject* o, Vector3 from, float time, Options opt) {
    return Start(Kind::Rotate, o, V4(from), time, std::move(opt), true);
}
TweenId ScaleTo(GameObject* o, Vector3 to, float time, Options opt) {
    return Start(Kind::Scale, o, V4(to), time, std::move(opt), false);
}
TweenId ScaleFrom(GameObject* o, Vector3 from, float time, Options opt) {
    return Start(Kind::Scale, o, V4(from), time, std::move(opt), true);
}
TweenId PunchPosition(GameObject* o, Vector3 amount, float time, Options opt) {
    return Start(Kind::PunchPosition, o, V4(amount), time, std::move(opt), false);
}
TweenId PunchRotation(GameObject* o, Vector3 amount, float time, Options opt) {
    return Start(Kind::PunchRotation, o, V4(amount), time, std::move(opt), false);
}
TweenId PunchScale(GameObject* o, Vector3 amount, float time, Options opt) {
    return Start(Kind::PunchScale, o, V4(amount), time, std::move(opt), false);
}
TweenId ShakePosition(GameObject* o, Vector3 amount, float time, Options opt) {
    return Start(Kind::Shake, o, V4(amount), time, std::move(opt), false);
}
TweenId FadeTo(GameObject* o, float alpha, float time, Options opt) {
    return Start(Kind::Fade, o, {alpha, 0, 0, 0}, time, std::move(opt), false);
}
TweenId FadeFrom(GameObject* o, float alpha, float time, Options opt) {
    return Start(Kind::Fade, o, {alpha, 0, 0, 0}, time, std::move(opt), true);
}
TweenId ColorTo(GameObject* o, Vector4 color, float time, Options opt) {
    return Start(Kind::Color, o, color, time, std::move(opt), false);
}
TweenId ValueTo(GameObject* owner, float from, float to, float time, std::function<void(float)> onUpdate,
                Options opt) {
    TweenSystem* sys = TweenSystem::instance();
    // Start is bypassed because a null owner is allowed here: such a tween runs until it ends or
    // is stopped by id.
    if (!sys || (owner && owner->isDestroyed())) return 0;
    auto t = sys->NewState();
    t->kind = Kind::Value;
    t->target = owner;
    t->hasTarget = owner != nullptr;
    t->time = std::max(0.f, time);
    t->opt = std::move(opt);
    t->from = {from, 0, 0, 0};
    t->to = {to, 0, 0, 0};
    t->fromFixed = true;
    // Not called at creation; the first call comes from Advance once the delay is over, with that
    // frame's time already counted.
    t->onUpdate = std::move(onUpdate);
    return sys->Add(std::move(t));
}

void Stop(GameObject* o) {
    if (TweenSystem* s = TweenSystem::instance()) s->StopObject(o);
}
void Stop(TweenId id) {
    if (TweenSystem* s = TweenSystem::instance()) s->StopId(id);
}
bool IsRunning(TweenId id) {
    const TweenSystem* s = TweenSystem::instance();
    return s && s->Running(id);
}
int CountOn(GameObject* o) {
    const TweenSystem* s = TweenSystem::instance();
    return s ? s->CountOn(o) : 0;
}

}  // namespace tb::tween

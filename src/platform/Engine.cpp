/*
 * Runs the frame loop and owns the game objects from creation to removal. Frame advances the
 * clocks, then steps through fixed updates, updates, timers, routines, late updates and rendering,
 * with queued destroys flushed between the phases. Destruction has three stages: MarkDestroy flags
 * and queues, FlushDestroys runs the hooks and marks the objects dead, and Compact releases the
 * memory at the end of the frame. Until Compact, a destroyed behaviour leaves a null in its slot,
 * so indexes into behaviours_ stay valid while hooks run.
 */
#include "platform/Engine.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/BorrowedList.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SpareBlocks.h"
#include "platform/Time.h"

namespace tb {

Engine::Engine() {
    current_ = this;
    spare::ClaimThisThread();
    NoteStructureChange();
    Time::Reset();
    objects_.reserve(1024);
    behaviours_.reserve(1024);
    for (auto& list : hooked_) list.reserve(1024);
    startQueue_.reserve(256);
    destroyQueue_.reserve(256);
    delayed_.reserve(64);
    lostComponents_.reserve(64);
    newSlots_.reserve(1024);
}

Engine::~Engine() {
    // Everything goes, survivors included, with its disable and destroy steps.
    for (auto& o : objects_) o->persistent_ = false;
    DestroySceneObjects();
    // The hooks that ran just above may have queued further destroys, which are finished before
    // the queues are cleared.
    FlushDestroys();
    routines_.Clear();
    timers_.Clear();
    Compact();
    objects_.clear();
    NoteStructureChange();
    if (current_ == this) current_ = nullptr;
}

void Engine::RemoveSystem(EngineSystem* s) {
    std::erase(systems_, s);
}

EngineSystem::~EngineSystem() {
    if (Engine* e = Engine::Current()) e->RemoveSystem(this);
}

void Engine::ReportException(const char* hook, const std::string& objectName, const char* what) {
    log::Error("---------- {} of '{}' failed: {}", hook, objectName, what);
}

size_t Engine::behaviourCount() const {
    // Slots of destroyed behaviours stay null until Compact, so the size of the vector could be
    // too high.
    return static_cast<size_t>(
        std::count_if(behaviours_.begin(), behaviours_.end(), [](auto* b) { return b; }));
}

GameObject* Engine::NewObject(std::string name) {
    objects_.emplace_back(new GameObject(this, std::move(name)));
    NoteStructureChange();
    GameObject* g = objects_.back().get();
    // Objects made during construction are held back, so their hooks don't run on a half-built
    // hierarchy.
    if (constructing_ > 0) {
        g->constructing_ = true;
        constructed_.push_back(g);
    }
    return g;
}

void Engine::EndConstruction() {
    // Constructions can nest, and only the end of the outermost one brings the objects to life.
    if (--constructing_ > 0) return;
    // The enable steps below may build more (and come back here): this round takes the list.
    BorrowedList<GameObject> built;
    built.items().swap(constructed_);
    // The flags are cleared for the whole batch before any refresh, so a hook that touches another
    // object of the batch finds it able to go live.
    for (GameObject* g : built.items()) g->constructing_ = false;
    for (GameObject* g : built.items()) {
        if (g->dead_) continue;
        // Walks by index because a hook may add components and so reallocate the vector.
        for (size_t i = 0; i < g->components_.size(); ++i) g->components_[i]->RefreshLive();
    }
    if (constructed_.empty()) {  // the list keeps its room for the next templates
        built.items().clear();
        constructed_.swap(built.items());
    }
}

void Engine::Register(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        c->behaviour_ = true;
        b->slot_ = behaviours_.size();
        behaviours_.push_back(b);
        // Bits 0, 1 and 2 stand for FixedUpdate, Update and LateUpdate: a value of 5 puts the
        // behaviour on lists 0 and 2. The lists hold slots rather than pointers, so nulling the
        // slot is enough to drop a behaviour from every walk.
        for (int h = 0; h < 3; ++h)
            if (c->frameHooks_ & (1u << h)) hooked_[h].push_back(static_cast<uint32_t>(b->slot_));
    }
}

void Engine::QueueStart(Behaviour* b) {
    // A behaviour disabled and enabled again before the flush is still queued and must not be
    // added twice.
    if (b->started_ || b->inStartQueue_) return;
    b->inStartQueue_ = true;
    startQueue_.push_back(b);
}

void Engine::FlushStarts() {
    const size_t n = startQueue_.size();  // Starts queued by these Starts wait for the next flush
    if (n == 0) return;
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = startQueue_[i];
        if (!b) continue;
        b->inStartQueue_ = false;
        // One that is not live now loses its place in the queue. Since the queue flag is already
        // cleared, enabling it later queues it again.
        if (b->live_ && !b->started_ && !b->pendingDestroy_) {
            b->started_ = true;
            Guard("Start", b->name(), [&] { b->Start(); });
        }
    }
    // Removes only the first n, keeping those queued by the Starts above.
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(n));
}

template <typename F>
void Engine::ForEachLiveStarted(const char* hook, int hookIndex, F&& f) {
    // Behaviours without the hook of their own are not on the list: it would do nothing. Those
    // created meanwhile come after the first n and start next time; destroyed ones are null.
    const std::vector<uint32_t>& list = hooked_[hookIndex];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // Both vectors are indexed afresh each time, as a hook that adds a behaviour may
        // reallocate them.
        Behaviour* b = behaviours_[list[i]];
        if (b && b->live_ && b->started_ && !b->pendingDestroy_) Guard(hook, b->go_->name_, [&] { f(b); });
    }
}

void Engine::Frame(double unscaledDelta) {
    current_ = this;
    if (unscaledDelta < 0) unscaledDelta = 0;
    Time::unscaledDelta_ = unscaledDelta;
    Time::unscaledTime_ += unscaledDelta;
    ++Time::frame_;
    // A long stall is cut to the maximum before scaling, so game time can fall behind unscaled
    // time, which takes the full delta.
    const double delta = std::min(unscaledDelta, Time::kMaximumDeltaTime) * Time::scale_;
    Time::delta_ = delta;
    Time::time_ += delta;

    for (EngineSystem* s : systems_) s->BeginFrame();

    fixedAccumulator_ += delta;
    // With a step of 0.02, for example, a delta of 0.05 runs two steps and leaves 0.01 for the
    // next frame. The small tolerance keeps rounding from putting off a step that is due.
    while (fixedAccumulator_ + 1e-9 >= Time::kFixedDeltaTime) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        // Starts are flushed before each step, so behaviours enabled during the previous step have
        // started before their first FixedUpdate.
        FlushStarts();
        Time::inFixedStep_ = true;
        Time::fixedTime_ += Time::kFixedDeltaTime;
        ForEachLiveStarted("FixedUpdate", 0, [](Behaviour* b) { b->FixedUpdate(); });
        for (EngineSystem* s : systems_) s->FixedStep(static_cast<float>(Time::kFixedDeltaTime));
        Time::inFixedStep_ = false;
        FlushDestroys();
    }
    for (EngineSystem* s : systems_) s->AfterFixedSteps();

    FlushStarts();
    ForEachLiveStarted("Update", 1, [](Behaviour* b) { b->Update(); });
    timers_.Run(Time::time_);
    routines_.Run(Time::time_, Time::unscaledTime_, Time::frame_);
    // Comes after timers and routines, so what they destroy and what falls due now is gone before
    // LateUpdate.
    ProcessDelayedDestroys();
    FlushDestroys();

    ForEachLiveStarted("LateUpdate", 2, [](Behaviour* b) { b->LateUpdate(); });
    FlushDestroys();

    for (EngineSystem* s : systems_) s->Render();
    for (EngineSystem* s : systems_) s->EndFrame();
    FlushDestroys();

    scenes_.EndOfFrame(*this, Time::unscaledTime_);
    // Slots move here, so this must stay outside the hook walks, which hold indexes into
    // behaviours_.
    Compact();
}

void Engine::MarkLevelLoaded() {
    Time::levelLoadTime_ = Time::time_;
}

namespace {
void CancelBehaviourWork(Engine& e, Behaviour* b) {
    e.timers().Cancel(b, {});
    e.routines().Stop(b, {});
}

template <typename F>
void ForSubtree(GameObject* g, F&& f) {
    f(g);
    BorrowedList<Transform> children;
    // The children are copied first, so a change to the hierarchy made by f doesn't disturb the
    // walk. A parent is visited before its children.
    children.items().assign(g->transform()->children().begin(), g->transform()->children().end());
    for (Transform* c : children.items()) ForSubtree(c->gameObject(), f);
}
}  // namespace

void Engine::MarkDestroy(Object* o, double delay) {
    // Nothing is flagged or cancelled yet, so the target runs on until it is due. The delay counts
    // in scaled game time: asked for at 12 with a delay of 3, it is due at 15.
    if (delay > 0) {
        delayed_.push_back({Time::time_ + delay, Ref<Object>(o)});
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        if (g->pendingDestroy_ || g->dead_) return;
        // The whole subtree is flagged and its timers and routines end at once, while OnDisable
        // and OnDestroy wait for the flush. A later request for a flagged child returns early.
        ForSubtree(g, [&](GameObject* x) {
            x->pendingDestroy_ = true;
            for (auto& c : x->components_) {
                c->pendingDestroy_ = true;
                if (c->behaviour_) CancelBehaviourWork(*this, static_cast<Behaviour*>(c.get()));
            }
        });
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        // A transform can't be destroyed alone; it goes with its object.
        if (c->pendingDestroy_ || c->destroyed_ || c == c->transform()) return;
        c->pendingDestroy_ = true;
        if (c->behaviour_) CancelBehaviourWork(*this, static_cast<Behaviour*>(c));
    } else {
        return;
    }
    destroyQueue_.push_back(Ref<Object>(o));
}

void Engine::ProcessDelayedDestroys() {
    if (delayed_.empty()) return;
    for (size_t i = 0; i < delayed_.size(); ++i) {
        if (delayed_[i].due <= Time::time_ + 1e-9) {
            if (Object* o = delayed_[i].target.get()) MarkDestroy(o, 0);
            delayed_[i].target = nullptr;
        }
    }
    std::erase_if(delayed_, [](const Delayed& d) { return !d.target; });
}

void Engine::FlushDestroys() {
    // The size is read again on each pass, so destroys queued by the hooks are carried out in this
    // same flush.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        if (Object* o = destroyQueue_[i].get()) DestroyNow(o);
    }
    destroyQueue_.clear();
}

void Engine::DestroyNow(Object* o) {
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        if (!g->dead_) DestroyHierarchy(g);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (!c->destroyed_ && c != c->transform()) DestroyComponent(c);
    }
}

void Engine::DestroyHierarchy(GameObject* g) {
    // The hooks below may destroy more (and come back here): each level takes its own list.
    std::vector<GameObject*> all;
    if (!hierarchyLists_.empty()) {
        all = std::move(hierarchyLists_.back());
        hierarchyLists_.pop_back();
    }
    all.clear();
    ForSubtree(g, [&](GameObject* x) { all.push_back(x); });
    // Done here as well as in MarkDestroy, because unloading a scene comes straight to this
    // method.
    for (GameObject* x : all) {
        x->pendingDestroy_ = true;
        for (auto& c : x->components_) {
            c->pendingDestroy_ = true;
            if (c->behaviour_) CancelBehaviourWork(*this, static_cast<Behaviour*>(c.get()));
        }
    }
    for (GameObject* x : all)
        for (size_t i = 0; i < x->components_.size(); ++i) {
            Component* c = x->components_[i].get();
            // OnDisable runs over the whole subtree before the first OnDestroy, so an OnDestroy
            // hook finds no component of the subtree still live. The flag is cleared first to keep
            // a nested destroy from calling OnDisable twice.
            if (c->live_) {
                c->live_ = false;
                Guard("OnDisable", x->name_, [&] { c->OnDisable(); });
                c->OnLeaveLive(true);
            }
        }
    for (GameObject* x : all)
        for (size_t i = 0; i < x->components_.size(); ++i) {
            Component* c = x->components_[i].get();
            if (c->awoken_ && !c->destroyed_) Guard("OnDestroy", x->name_, [&] { c->OnDestroy(); });
        }
    // Only the top object is unlinked; the links inside the subtree stay, as its objects die
    // together.
    if (Transform* p = g->transform()->parent()) std::erase(p->children_, g->transform());
    g->transform()->parent_ = nullptr;
    // Goes backwards so that children are marked dead before their parents.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* x = *it;
        for (auto& c : x->components_) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->watchesVisibility_) --x->visibilityWatchers_;
            ++x->shapeRevision_;
            for (EngineSystem* s : systems_) s->OnComponentDestroyed(c.get());
            if (c->behaviour_) {
                auto* b = static_cast<Behaviour*>(c.get());
                behaviours_[b->slot_] = nullptr;
                // The entry is nulled, not erased, because FlushStarts may be walking the queue by
                // index when a Start destroys something.
                std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
                b->listeners_.clear();
            }
            c->MarkDead();
        }
        x->transform_->MarkDead();
        x->dead_ = true;
        x->MarkDead();
    }
    needsCompact_ = true;
    objectsDied_ = true;
    NoteStructureChange();
    // Up to eight lists are kept with their room, so later destroys can avoid a new allocation.
    if (hierarchyLists_.size() < 8) hierarchyLists_.push_back(std::move(all));
}

void Engine::DestroyComponent(Component* c) {
    c->pendingDestroy_ = true;
    auto* b = c->behaviour_ ? static_cast<Behaviour*>(c) : nullptr;
    if (b) CancelBehaviourWork(*this, b);
    const std::string& n = c->go_->name_;
    if (c->live_) {
        c->live_ = false;
        Guard("OnDisable", n, [&] { c->OnDisable(); });
        // Passes false because the object stays active; the routines were already stopped by
        // CancelBehaviourWork.
        c->OnLeaveLive(false);
    }
    if (c->awoken_) Guard("OnDestroy", n, [&] { c->OnDestroy(); });
    c->destroyed_ = true;
    if (c->watchesVisibility_) --c->go_->visibilityWatchers_;
    ++c->go_->shapeRevision_;
    for (EngineSystem* s : systems_) s->OnComponentDestroyed(c);
    if (b) {
        behaviours_[b->slot_] = nullptr;
        std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
        b->listeners_.clear();
    }
    c->MarkDead();
    needsCompact_ = true;
    // The component stays in its object's list, marked destroyed, until Compact erases it.
    lostComponents_.push_back(c->go_);
    NoteStructureChange();
}

void Engine::MarkPersistent(GameObject* o) {
    Transform* t = o->transform();
    while (t->parent()) t = t->parent();
    // The mark goes on the root, since DestroySceneObjects looks at roots only; keeping a child
    // therefore keeps its whole hierarchy.
    t->gameObject()->persistent_ = true;
}

void Engine::DestroySceneObjects() {
    // Roots are gathered first because the hooks may create objects and reallocate objects_. A
    // root destroyed meanwhile by another's hook is skipped, and its pointer still holds because
    // memory is released only in Compact.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->dead_ && !o->transform()->parent() && !o->persistent_) roots.push_back(o.get());
    for (GameObject* r : roots)
        if (!r->dead_) DestroyHierarchy(r);
    for (EngineSystem* s : systems_) s->OnSceneUnloaded();
}

void Engine::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    NoteStructureChange();
    // Behaviours before the first one gone keep their places; those after move down over the
    // gaps. The hook lists keep their order (creation order) with the places moved the same way,
    // which is what listing every behaviour's hooks afresh would give.
    const auto firstGone = std::find(behaviours_.begin(), behaviours_.end(), nullptr);
    if (firstGone != behaviours_.end()) {
        constexpr uint32_t kGone = UINT32_MAX;
        const auto from = static_cast<size_t>(firstGone - behaviours_.begin());
        newSlots_.resize(behaviours_.size());
        size_t to = from;
        // For the slots A, null, B, null, C, from is 1: B moves to 1 and C to 2. A hook list of 0,
        // 2, 4 then becomes 0, 1, 2.
        for (size_t i = from; i < behaviours_.size(); ++i) {
            Behaviour* b = behaviours_[i];
            if (!b) {
                newSlots_[i] = kGone;
                continue;
            }
            newSlots_[i] = static_cast<uint32_t>(to);
            b->slot_ = to;
            behaviours_[to++] = b;
        }
        behaviours_.resize(to);
        for (auto& list : hooked_) {
            size_t kept = 0;
            for (const uint32_t slot : list) {
                const uint32_t now = slot < from ? slot : newSlots_[slot];
                if (now != kGone) list[kept++] = now;
            }
            list.resize(kept);
        }
    }
    // Must come before dead objects are erased below, because this list holds plain pointers to
    // them. A dead object is skipped, as its components go with it.
    for (GameObject* o : lostComponents_) {
        if (o->dead_) continue;
        auto& comps = o->components_;
        std::erase_if(comps, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
    lostComponents_.clear();
    if (objectsDied_) {
        objectsDied_ = false;
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dead_; });
    }
}

}  // namespace tb

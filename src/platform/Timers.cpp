/*
 * Runs delayed calls and coroutines on behalf of behaviours, each driven by a Run that is given
 * the current time. The timer queue pops due entries off a heap, calls their operations and puts
 * repeating ones back after the pass, while each owner carries a count of its live entries. The
 * scheduler keeps a stack of coroutine frames per routine, resumes the innermost when its wait is
 * over and recycles finished entries. Operations and routines may cancel, stop or start others in
 * the middle of a pass, so entries are marked first and removed later.
 */
#include "platform/Timers.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Operations.h"

namespace tb {

namespace {
// Tolerance for comparing times, so that a time summed from rounded steps counts as reached when
// it lands a hair short.
constexpr double kEps = 1e-7;
constexpr size_t kSpareRoutines = 128;
}  // namespace

// ---------------------------------------------------------------- timers

void TimerQueue::Add(Behaviour* owner, const Operation* op, double due, double period) {
    heap_.push_back({due, period, ++seq_, owner, op, false});
    std::push_heap(heap_.begin(), heap_.end(), Later);
    ++owner->pendingTimers_;
}

bool TimerQueue::Matches(const Entry& e, const Behaviour* owner, std::string_view op) {
    return e.owner == owner && !e.cancelled && (op.empty() || e.op->name == op);
}

// Lowers the owner's count, so an entry may pass through here once; callers rule out cancelled
// entries first.
void TimerQueue::Release(Entry& e) {
    e.cancelled = true;
    --e.owner->pendingTimers_;
}

void TimerQueue::Cancel(const Behaviour* owner, std::string_view op) {
    // The firing entry has left the heap, so it is matched on its own and not added to cancelled_,
    // which counts marked entries still in the heap.
    if (isFiring_ && Matches(firing_, owner, op)) Release(firing_);
    if (owner->pendingTimers_ == 0) return;
    for (Entry& e : heap_)
        if (Matches(e, owner, op)) {
            Release(e);
            ++cancelled_;
        }
    for (Entry& e : reinsert_)
        if (Matches(e, owner, op)) Release(e);
    Prune();
}

bool TimerQueue::IsPending(const Behaviour* owner, std::string_view op) const {
    // A one-shot is no longer pending inside its own call; a repeating timer still is.
    if (isFiring_ && firing_.period >= 0 && Matches(firing_, owner, op)) return true;
    if (owner->pendingTimers_ == 0) return false;
    for (const Entry& e : heap_)
        if (Matches(e, owner, op)) return true;
    for (const Entry& e : reinsert_)
        if (Matches(e, owner, op)) return true;
    return false;
}

void TimerQueue::Prune() {
    // A sweep rebuilds the heap, so it waits for at least 64 marked entries that make up half of
    // it: 64 of 128 are swept, 64 of 129 stay for now.
    if (cancelled_ < 64 || cancelled_ * 2 < heap_.size()) return;
    std::erase_if(heap_, [](const Entry& e) { return e.cancelled; });
    std::make_heap(heap_.begin(), heap_.end(), Later);
    cancelled_ = 0;
}

void TimerQueue::Run(double now) {
    while (!heap_.empty() && heap_.front().due <= now + kEps) {
        std::pop_heap(heap_.begin(), heap_.end(), Later);
        // Firing works on a copy taken off the heap, because the call may add or cancel timers and
        // so move the heap's entries.
        firing_ = heap_.back();
        heap_.pop_back();
        if (firing_.cancelled) {
            --cancelled_;
            continue;
        }
        isFiring_ = true;
        for (;;) {
            Behaviour* b = firing_.owner;
            const Operation* op = firing_.op;
            Engine::Guard(op->name.c_str(), b->gameObject()->name(), [&] { op->call(*b); });
            // Cancelled from inside its own call: the owner's count is already lowered, so the
            // entry is just dropped.
            if (firing_.cancelled) break;
            if (firing_.period < 0) {
                Release(firing_);
                break;
            }
            // A period of 0 (or less) repeats once a frame; otherwise catch up on missed periods.
            firing_.due = firing_.period > 0 ? firing_.due + firing_.period : now + 2 * kEps;
            // With due 1.0, period 0.1 and now 1.25 the call is made for 1.0, 1.1 and 1.2, then
            // the entry waits with 1.3. With period 0 the new due time, now + 2e-7, lies past now
            // + 1e-7, so one call ends the loop.
            if (firing_.due > now + kEps) {
                firing_.seq = ++seq_;
                reinsert_.push_back(firing_);
                break;
            }
        }
        isFiring_ = false;
    }
    for (const Entry& e : reinsert_) {
        if (e.cancelled) continue;
        heap_.push_back(e);
        std::push_heap(heap_.begin(), heap_.end(), Later);
    }
    reinsert_.clear();
}

void TimerQueue::Clear() {
    for (Entry& e : heap_)
        if (!e.cancelled) --e.owner->pendingTimers_;
    heap_.clear();
    reinsert_.clear();
    cancelled_ = 0;
}

// ---------------------------------------------------------------- routines

RoutineScheduler::RoutineScheduler() {
    entries_.reserve(kSpareRoutines);
    // A crash can start dozens of routines in a few frames (one per contact): the entries for
    // them are made here, so a burst in the middle of a ride asks the heap for none.
    spare_.reserve(kSpareRoutines);
    for (size_t i = 0; i < kSpareRoutines; ++i) {
        auto e = std::make_unique<Entry>();
        e->stack.reserve(4);
        e->name.reserve(32);
        spare_.push_back(std::move(e));
    }
}

uint64_t RoutineScheduler::Start(Behaviour* owner, std::string_view name, Routine r) {
    if (!r.valid()) return 0;
    std::unique_ptr<Entry> e;
    if (spare_.empty()) {
        e = std::make_unique<Entry>();
        e->stack.reserve(4);
    } else {
        e = std::move(spare_.back());
        spare_.pop_back();
        e->stopped = e->running = false;
    }
    e->id = ++nextId_;
    e->owner = owner;
    e->name.assign(name);
    e->stack.push_back(r.Release());
    // The entry has its own allocation, so this reference holds even when the routine starts
    // others and entries_ grows.
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    Step(ref);  // a routine runs at once up to its first wait
    // Read before Collect, which may recycle or free the entry if the routine has already
    // finished.
    const uint64_t id = ref.id;
    if (depth_ == 0) Collect();
    return id;
}

void RoutineScheduler::Step(Entry& e) {
    e.running = true;
    ++depth_;
    while (!e.stack.empty() && !e.stopped) {
        Routine::Handle top = e.stack.back();
        top.resume();
        // Stopped from within its own run; the frames stay until Collect finds the entry no longer
        // running.
        if (e.stopped) break;
        auto& p = top.promise();
        if (p.error) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& ex) {
                log::Error("---------- routine '{}' of '{}' failed: {}", e.name,
                           e.owner->gameObject()->name(), ex.what());
            } catch (...) {
                log::Error("---------- routine '{}' of '{}' failed", e.name, e.owner->gameObject()->name());
            }
            // A failure in a nested routine ends the whole stack: the routines awaiting it are not
            // resumed and do not see the exception.
            e.stopped = true;
            break;
        }
        if (p.child) {
            e.stack.push_back(std::exchange(p.child, {}));
            continue;  // run the nested routine now, up to its first wait
        }
        if (top.done()) {
            top.destroy();
            e.stack.pop_back();
            if (e.stack.empty()) e.stopped = true;
            continue;  // the awaiting routine goes on at once
        }
        break;  // waiting
    }
    --depth_;
    e.running = false;
}

void RoutineScheduler::Run(double gameNow, double realNow, int64_t frame) {
    ++depth_;
    // Routines started during this pass land past n and are left for the next one; Start has
    // already run them to their first wait.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.stack.empty()) continue;
        auto& p = e.stack.back().promise();
        // A routine with suspendFrame 10 goes on in frame 11 at the earliest, even if its wait is
        // already over.
        if (frame <= p.suspendFrame) continue;
        bool ready = false;
        switch (p.kind) {
            case Routine::WaitKind::GameTime:
                ready = gameNow + kEps >= p.wakeAt;
                break;
            case Routine::WaitKind::RealTime:
                ready = realNow + kEps >= p.wakeAt;
                break;
            case Routine::WaitKind::Until:
                ready = !p.until || p.until();
                break;
            case Routine::WaitKind::NextFrame:
            case Routine::WaitKind::None:
                ready = true;
                break;
        }
        if (ready) {
            p.kind = Routine::WaitKind::None;
            Step(e);
        }
    }
    --depth_;
    Collect();
}

// Marks first, because a coroutine frame must be suspended when it is destroyed; while depth_ is
// above 0 the clean-up is left to the outer Run or Start. A routine that stops itself therefore
// runs on to its next suspension. An empty name matches all routines of the owner.
void RoutineScheduler::Stop(const Behaviour* owner, std::string_view name) {
    for (auto& e : entries_)
        if (e->owner == owner && !e->stopped && (name.empty() || e->name == name)) e->stopped = true;
    if (depth_ == 0) Collect();
}

void RoutineScheduler::Stop(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id) e->stopped = true;
    if (depth_ == 0) Collect();
}

bool RoutineScheduler::IsRunning(const Behaviour* owner, std::string_view name) const {
    for (const auto& e : entries_)
        if (e->owner == owner && !e->stopped && (name.empty() || e->name == name)) return true;
    return false;
}

size_t RoutineScheduler::size() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e->stopped ? 0 : 1;
    return n;
}

void RoutineScheduler::DestroyStack(Entry& e) {
    // Innermost first, since a nested frame may refer to locals of the routine awaiting it.
    for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
    e.stack.clear();
}

void RoutineScheduler::Collect() {
    bool any = false;
    for (auto& e : entries_)
        if (e->stopped && !e->running) {
            DestroyStack(*e);
            any = true;
        }
    if (!any) return;
    // Closes the gaps and keeps the order: of A, finished B and C, B goes to the spares, C moves
    // to slot 1 and kept ends at 2.
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        std::unique_ptr<Entry>& e = entries_[i];
        if (!e->stopped || e->running) {
            if (i != kept) entries_[kept] = std::move(e);
            ++kept;
        } else if (spare_.size() < kSpareRoutines) {
            spare_.push_back(std::move(e));
        }
    }
    entries_.resize(kept);  // frees the finished entries the spares had no room for
}

// Destroys frames without looking at the running flag, so it must not be called from inside a
// routine.
void RoutineScheduler::Clear() {
    for (auto& e : entries_) DestroyStack(*e);
    entries_.clear();
}

}  // namespace tb

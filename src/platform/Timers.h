#pragma once
// The engine's delayed and repeating calls (a min-heap on game time) and its waiting routines.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Routine.h"

namespace tb {

class Behaviour;
struct Operation;

class TimerQueue {
  public:
    TimerQueue() { heap_.reserve(1024); }
    void Add(Behaviour* owner, const Operation* op, double due, double period);
    void Cancel(const Behaviour* owner, std::string_view op);  // empty op: every timer of owner
    bool IsPending(const Behaviour* owner, std::string_view op) const;
    // Fires every timer due at `now` (game time) in due order.
    void Run(double now);
    size_t size() const { return heap_.size() - cancelled_; }
    void Clear();

  private:
    struct Entry {
        double due;
        double period;  // < 0: fires once
        uint64_t seq;   // keeps equal due times in the order they were set
        Behaviour* owner;
        const Operation* op;
        bool cancelled;
    };
    static bool Later(const Entry& a, const Entry& b) {
        return a.due > b.due || (a.due == b.due && a.seq > b.seq);
    }
    static bool Matches(const Entry& e, const Behaviour* owner, std::string_view op);
    void Release(Entry& e);
    void Prune();

    std::vector<Entry> heap_;
    std::vector<Entry> reinsert_;
    Entry firing_{};
    bool isFiring_ = false;
    uint64_t seq_ = 0;
    size_t cancelled_ = 0;
};

class RoutineScheduler {
  public:
    RoutineScheduler();
    uint64_t Start(Behaviour* owner, std::string_view name, Routine r);
    void Stop(const Behaviour* owner, std::string_view name);  // empty name: all of owner
    void Stop(uint64_t id);
    bool IsRunning(const Behaviour* owner, std::string_view name) const;
    void Run(double gameNow, double realNow, int64_t frame);
    size_t size() const;
    void Clear();

  private:
    struct Entry {
        uint64_t id;
        Behaviour* owner;
        std::string name;
        std::vector<Routine::Handle> stack;
        bool stopped = false;
        bool running = false;
    };
    void Step(Entry& e);
    static void DestroyStack(Entry& e);
    void Collect();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;  // finished entries kept for the next starts
    uint64_t nextId_ = 0;
    int depth_ = 0;
};

}  // namespace tb

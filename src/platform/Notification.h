/*
 * Keeps a list of handlers and calls them in the order they were added. Subscribe hands back an
 * owning Subscription, whose reset or destruction removes the handler; Add returns a bare id that
 * the caller must pass to Remove. Removal only marks an entry, and the list is compacted once no
 * raise is running, so handlers may add or remove others, or themselves, during a raise.
 */
#pragma once
// Process-wide notifications with the two-argument handler shape (sender, arguments).
// A handler removed while the notification is being raised is not called afterwards; raising
// with no handler does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/SpareBlocks.h"

namespace tb {

class Object;
struct EventArgs {};

class NotificationBase {
  public:
    virtual ~NotificationBase() { *alive_ = false; }
    virtual void Remove(uint64_t id) = 0;
    std::weak_ptr<bool> aliveToken() const { return alive_; }

  private:
    // The only lasting owner of the token, so it expires together with the notification and tells
    // subscriptions that their pointer no longer leads anywhere.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Owns one handler registration; removes it when reset or destroyed.
class Subscription {
  public:
    Subscription() = default;
    Subscription(NotificationBase* n, uint64_t id) : n_(n), alive_(n->aliveToken()), id_(id) {}
    Subscription(Subscription&& o) noexcept { *this = std::move(o); }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            // The registration held so far is removed before the other one is taken over, so no
            // handler is left without an owner.
            Reset();
            n_ = std::exchange(o.n_, nullptr);
            alive_ = std::move(o.alive_);
            id_ = o.id_;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset() {
        // The expiry test comes first because the notification may be destroyed before its
        // subscriptions.
        if (n_ && !alive_.expired()) n_->Remove(id_);
        n_ = nullptr;
    }
    bool active() const { return n_ && !alive_.expired(); }

  private:
    NotificationBase* n_ = nullptr;
    std::weak_ptr<bool> alive_;
    uint64_t id_ = 0;
};

template <typename Args = EventArgs>
class Notification final : public NotificationBase {
  public:
    using Handler = std::function<void(Object* sender, const Args& args)>;

    [[nodiscard]] Subscription Subscribe(Handler h) { return Subscription(this, Add(std::move(h))); }

    uint64_t Add(Handler h) {
        // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer
        // handler.
        handlers_.push_back(
            {++nextId_, std::allocate_shared<Handler>(spare::Allocator<Handler>(), std::move(h)), false});
        return nextId_;
    }

    void Remove(uint64_t id) override {
        for (auto& e : handlers_) {
            // An entry marked during a raise stays in the list; skipping it here keeps a second
            // Remove of the same id from counting it twice.
            if (e.id == id && !e.removed) {
                e.removed = true;
                ++removedCount_;
            }
        }
        Compact();
    }

    void Raise(Object* sender, const Args& args = Args{}) {
        ++raising_;
        // Walking by index up to this count stays valid when a handler's Add reallocates the
        // vector.
        const size_t n = handlers_.size();  // handlers added during the raise wait for the next one
        for (size_t i = 0; i < n; ++i) {
            if (handlers_[i].removed) continue;
            const auto h = handlers_[i].fn;  // keeps the handler alive if the vector grows meanwhile
            (*h)(sender, args);
        }
        --raising_;
        Compact();
    }

    size_t count() const { return handlers_.size() - removedCount_; }
    void Clear() {
        for (auto& e : handlers_) e.removed = true;
        removedCount_ = handlers_.size();
        Compact();
    }

  private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Handler> fn;
        bool removed;
    };
    void Compact() {
        // raising_ is a depth, not a flag: when a handler raises the same notification again, the
        // inner raise must not shift entries the outer one is still indexing.
        if (raising_ > 0 || removedCount_ == 0) return;
        std::erase_if(handlers_, [](const Entry& e) { return e.removed; });
        removedCount_ = 0;
    }
    std::vector<Entry> handlers_;
    uint64_t nextId_ = 0;
    size_t removedCount_ = 0;
    int raising_ = 0;
};

}  // namespace tb

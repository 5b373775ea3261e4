#pragma once
// A list of pointers borrowed for the length of a walk that may recurse or be re-entered from
// the hooks it calls: each borrower takes its own list and hands it back when done, and the
// handed-back lists (a few of them) keep their room for the next walks, so walking a hierarchy
// makes no heap allocation once it has been walked before. Main thread only, like the engine.
#include <cstddef>
#include <utility>
#include <vector>

namespace tb {

template <typename T>
class BorrowedList {
  public:
    BorrowedList() {
        auto& spares = Spares();
        if (!spares.empty()) {
            list_ = std::move(spares.back());
            spares.pop_back();
        }
        list_.clear();
    }
    ~BorrowedList() {
        auto& spares = Spares();
        if (spares.size() < kKept) spares.push_back(std::move(list_));
    }
    BorrowedList(const BorrowedList&) = delete;
    BorrowedList& operator=(const BorrowedList&) = delete;

    std::vector<T*>& items() { return list_; }

  private:
    static constexpr size_t kKept = 16;
    static std::vector<std::vector<T*>>& Spares() {
        // Never freed: lists may be handed back while statics are torn down at exit.
        static auto* spares = [] {
            auto* s = new std::vector<std::vector<T*>>();
            s->reserve(kKept);
            return s;
        }();
        return *spares;
    }
    std::vector<T*> list_;
};

}  // namespace tb

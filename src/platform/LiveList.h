#pragma once
// A list of the live (enabled, active) components of one kind, kept by the components
// themselves, so servers find them each frame without walking every object.
#include <algorithm>
#include <vector>

namespace tb {

template <typename T>
class LiveList {
  public:
    static const std::vector<T*>& all() { return items(); }
    static void Add(T* t) {
        auto& v = items();
        if (std::find(v.begin(), v.end(), t) == v.end()) v.push_back(t);
    }
    static void Remove(T* t) { std::erase(items(), t); }

  private:
    static std::vector<T*>& items() {
        static std::vector<T*> v;
        return v;
    }
};

}  // namespace tb

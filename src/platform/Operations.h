/*
 * Maps names to member functions of behaviours, wrapped so that a caller needs only a Behaviour
 * reference.
 */
#pragma once
// Operations callable by name (delayed calls, repeating calls), registered once per class.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tb {

class Behaviour;

struct Operation {
    std::string name;
    std::function<void(Behaviour&)> call;
};

class OperationTable {
  public:
    template <typename T>
    void Add(std::string name, void (T::*fn)()) {
        // The cast is unchecked: the behaviour passed in must really be a T.
        auto call = [fn](Behaviour& b) { (static_cast<T&>(b).*fn)(); };
        // try_emplace keeps the first entry, so registering a name again changes nothing.
        ops_.try_emplace(name, Operation{name, std::move(call)});
    }
    const Operation* Find(std::string_view name) const;

  private:
    // is_transparent, with equal_to<>, allows lookup by string_view without building a string.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Operation, Hash, std::equal_to<>> ops_;
};

}  // namespace tb

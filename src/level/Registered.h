#pragma once
// The registration of an interface that a class above the level registers, as its own singleton
// field is set: the one registered last is current, and it leaves when it goes.
//   class ChaseView : public Registered<ChaseView> { ... };
namespace tb {

template <typename Interface>
class Registered {
  public:
    // The registered one, or null while there is none.
    static Interface* Current() { return current_; }

  protected:
    ~Registered() = default;
    void Register() { current_ = static_cast<Interface*>(this); }
    void Unregister() {
        if (current_ == static_cast<Interface*>(this)) current_ = nullptr;
    }

  private:
    static inline Interface* current_ = nullptr;
};

}  // namespace tb

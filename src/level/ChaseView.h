#pragma once
// The level's chase camera as the camera button reaches it. The chase camera (BIKECamera)
// registers itself when it starts, as it does its own `Static`, and leaves when it goes.
namespace tb {

class ChaseView {
  public:
    // The registered camera, or null while the scene has none.
    static ChaseView* Current() { return current_; }

    // On to the next view.
    virtual void ChangeCamera() = 0;

  protected:
    ~ChaseView() = default;
    void Register() { current_ = this; }
    void Unregister() {
        if (current_ == this) current_ = nullptr;
    }

  private:
    static inline ChaseView* current_ = nullptr;
};

}  // namespace tb

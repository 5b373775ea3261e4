#pragma once
// Marks its object to survive every later scene load, from the moment it is created.
#include "platform/Behaviour.h"

namespace tb::framework {

class DontDestroyOnLoad : public Behaviour {
  public:
    void Awake() override;
};

}  // namespace tb::framework

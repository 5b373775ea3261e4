#pragma once
// Puts the page shown last into the run report.
#include "platform/Behaviour.h"

namespace tb {

class PageReport : public Behaviour {
  public:
    void OnEnable() override;
};

}  // namespace tb

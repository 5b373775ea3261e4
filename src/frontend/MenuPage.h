#pragma once
// The title page: its controls are bound to the switcher's Show operations.
#include "level/Page.h"

namespace tb {

class MenuPage : public Page {
  public:
    void Open() override;
};

}  // namespace tb

#pragma once
// The pause page: while it is open game time stands still; every way out restores it.
#include "level/Page.h"

namespace tb {

class PausePage : public Page {
  public:
    void Open() override;
    void Close() override;
    void ContinueTheGame() { Close(); }
    void Retry();
    void OnHome();

  protected:
    void OnDestroy() override;
};

}  // namespace tb

#pragma once
// The update prompt: opened when the published version is newer than the installed one; its
// update button opens the game's page in the application store.
#include "platform/Behaviour.h"

namespace tb {

class UpdatePopHandler : public Behaviour {
  public:
    static inline UpdatePopHandler* Instance = nullptr;

    void Open();
    void Close();
    void UpdateClick();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tb

#pragma once
// Shares the game's store link through the system's share sheet (Android: the share intent; the
// desktop copies the text to the clipboard and says so in a toast).
#include <string>

#include "platform/Behaviour.h"

namespace tb {

class NativeShareHandler : public Behaviour {
  public:
    static inline NativeShareHandler* Instance = nullptr;
    std::string appUrl;

    void NativeShareLink();
    // The text that is shared: the invitation line and the store link.
    static std::string ShareText(const std::string& url);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tb

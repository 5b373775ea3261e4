#pragma once
// The wallet of the classic screens ("TotalCoins"), shown on a 3D text.
#include "platform/Behaviour.h"

namespace tb {

class TextMesh;

class TotalCoins : public Behaviour {
  public:
    int totalCoins = 0;
    TextMesh* coinsTxt = nullptr;
    static inline TotalCoins* staticInstance = nullptr;

    int getCoinCount() const;
    void AddCoins(int coins);
    void deductCoins(int coins);
    void UpdateCoins();
    void ClearCoins();

    void Start() override;
    void Update() override;

  protected:
    void OnDestroy() override;
};

}  // namespace tb

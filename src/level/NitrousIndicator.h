#pragma once
// The nitro display: charges, the 5-second boost timer and the rider's health bar.
#include "level/GameState.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace tb {

namespace ui {
class Text;
class Image;
}  // namespace ui

class NitrousIndicator : public Behaviour {
  public:
    static constexpr float kBoostSeconds = 5.f;
    // Written to playerBIKEControl::isDoubleSpeed during a boost; the value goes back to 1
    // afterwards.
    static constexpr float kBoostFactor = 1.8f;

    ui::Text* countDown = nullptr;
    static inline NitrousIndicator* Static = nullptr;
    GameObject* scaler = nullptr;
    static inline float& NitrousCount = GameState::Get().NitrousCount;
    bool isNitrousOn = false;
    Ref<GameObject> player;
    ui::Image* PlayerHealthBar = nullptr;
    GameObject* NitroBG = nullptr;
    static inline bool& isOnce = GameState::Get().level.isOnce;

    // Seconds of game time left in the running boost (0 while none runs).
    float BoostLeft() const;

    // Also ends a running boost, besides redrawing the count.
    void UpdateNitrousDisplay();
    void ChangeTextValue(float countNumber);
    void timerDone();
    void destroyTimer(Object* sender, const EventArgs& e);

    void OnEnable() override;
    void Start() override;
    void Update() override;

  protected:
    void OnDestroy() override;
    void DeclareOperations(OperationTable& t) override;

  private:
    void FindPlayer();
    float boostEndsAt_ = -1.f;  // the game time the running boost ends at; negative: none
};

}  // namespace tb

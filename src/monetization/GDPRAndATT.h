#pragma once
// The start-up gate of the advertisements: asks for the player's advertising consent with the
// game's own form at the first start (kept as "GDPRConsent"), then starts the advertisement
// adapter one second later; unless `use_AdsFlowControl` is set the adapter also starts three
// seconds after start-up, consent or not. The adapter starts once.
#include "platform/Behaviour.h"

namespace tb {

class GameObject;

class GDPRAndATT : public Behaviour {
  public:
    enum class FirstLoadOption { GDPR = 0, ATT = 1 };
    static inline GDPRAndATT* Instance = nullptr;

    bool use_AdsFlowControl = false;
    FirstLoadOption firstLoadOption = FirstLoadOption::GDPR;
    bool isInitializationDone = false;
    GameObject* ConsentForm = nullptr;  // the form with the reason, "Accept" and "Decline"
    // Scripted runs answer the form at once with "Accept".
    static inline bool autoAccept = false;

    // The form's buttons.
    void Accept();
    void Decline();
    bool formOpen() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  protected:
    void DeclareOperations(OperationTable& t) override;

  private:
    Routine ConsentRoutine();
    void ConsentGiven();
    void StartAdapter();
    bool answered_ = false;
};

}  // namespace tb

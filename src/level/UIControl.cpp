#include "level/UIControl.h"

#include "level/GamePlayController.h"
#include "platform/TextMesh.h"

namespace tb {

namespace {
void Hide(GameObject* g) {
    if (g) g->SetActive(false);
}
}  // namespace

void UIControl::DeclareOperations(OperationTable& t) {
    t.Add("HideCoinMessage", &UIControl::HideCoinMessage);
}

void UIControl::OnEnable() {
    Static = this;
    Listen(GameState::Get().gameEnded, [this](Object* s, const EventArgs& e) { onGameEnd(s, e); });
    Hide(NitrousOff);
    if (!NitrousParticle) NitrousParticle = GameObject::FindWithTag("SpeedParticle");
}

void UIControl::OnDestroy() {
    if (Static == this) Static = nullptr;
}

void UIControl::onGameEnd(Object*, const EventArgs&) {
    for (GameObject* g : {pauseMenu, coinIngameCointainer, distanceInGameContainer, NitrousUiParent,
                          pauseButton, kickButton, punchButton})
        Hide(g);
}

void UIControl::ShowPlayControls() {
    for (GameObject* g : {coinIngameCointainer, distanceInGameContainer, NitrousUiParent, pauseButton,
                          kickButton, punchButton})
        if (g) g->SetActive(true);
}

void UIControl::showCoinAwardMessage() {
    if (messageParent && messageParent->activeSelf()) return;
    if (coinMessageText) coinMessageText->text = "+ 10";
    GamePlayController::collectedCoinsCounts += kCloseCallCoins;
    if (messageParent) {
        messageParent->SetActive(true);
        Invoke("HideCoinMessage", kCoinMessageSeconds);
    }
}

void UIControl::HideCoinMessage() {
    Hide(messageParent);
}

}  // namespace tb

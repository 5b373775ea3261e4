/*
 * Copies the level's two counters into the texts on each update, skipping a text that is not set.
 */
#include "frontend/PauseInfo.h"

#include <string>

#include "level/GamePlayController.h"
#include "platform/ui/Text.h"

namespace tb {

void PauseInfo::Update() {
    if (coinsTxt) coinsTxt->text = std::to_string(GamePlayController::collectedCoinsCounts);
    if (killedTxt) killedTxt->text = std::to_string(GamePlayController::EnemyKilled);
}

}  // namespace tb

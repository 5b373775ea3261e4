/*
 * Listens for focus changes and, on a loss of focus during a level, opens the pause page unless
 * another of its pages forbids it.
 */
#include "level/FocusPause.h"

#include "level/InGameUIManager.h"
#include "level/Page.h"
#include "platform/services/AppServices.h"

namespace tb {

bool FocusPause::CanPause(const InGameUIManager& c) {
    // A null page counts as closed, so a level lacking one can still pause.
    const auto open = [](const Page* p) { return p && p->isOpen(); };
    return !open(c._levelcompletepage) && !open(c._levelfailpage) && !open(c._resumepage) &&
           !open(c._pausepage);
}

void FocusPause::OnEnable() {
    Listen(AppServices::focusChanged, [](Object*, const AppServices::FocusArgs& e) {
        InGameUIManager* c = InGameUIManager::Obj;
        if (!e.focused && c && CanPause(*c)) c->ShowPausepage();
    });
}

}  // namespace tb

#include "frontend/PausePage.h"

#include "level/InGameUIManager.h"
#include "platform/Engine.h"
#include "platform/Time.h"

namespace tb {

void PausePage::Open() {
    Show();
    Time::HoldPause(this);
}

void PausePage::Close() {
    Page::Close();
    Time::ReleasePause(this);
}

void PausePage::OnDestroy() {
    // Taken away with its scene while open: the next scene does not stay frozen.
    Time::ReleasePause(this);
}

void PausePage::Retry() {
    Close();
    if (InGameUIManager::Obj) InGameUIManager::Obj->ShowLevelFailPage();
}

void PausePage::OnHome() {
    // The flag stays as the level set it, so the menu opens on the garage.
    Time::ReleasePause(this);
    Page::Close();
    if (InGameUIManager::Obj) InGameUIManager::Obj->ShowLoadingPage();
    if (Engine* e = Engine::Current()) e->scenes().LoadScene("Menu");
}

}  // namespace tb

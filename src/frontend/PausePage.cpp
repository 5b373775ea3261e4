#include "frontend/PausePage.h"

#include "level/InGameUIManager.h"
#include "platform/Engine.h"
#include "platform/Time.h"

namespace tb {

void PausePage::Open() {
    Show();
    Time::setTimeScale(0.f);
}

void PausePage::Close() {
    Page::Close();
    Time::setTimeScale(1.f);
}

void PausePage::Retry() {
    Close();
    if (InGameUIManager::Obj) InGameUIManager::Obj->ShowLevelFailPage();
}

void PausePage::OnHome() {
    // The flag stays as the level set it, so the menu opens on the garage.
    Time::setTimeScale(1.f);
    Page::Close();
    if (InGameUIManager::Obj) InGameUIManager::Obj->ShowLoadingPage();
    if (Engine* e = Engine::Current()) e->scenes().LoadScene("Menu");
}

}  // namespace tb

/*
 * Steps through the pictures the controller holds, one for each enabling, and opens the link with
 * the same index on a tap. The stored index is what carries the position from one showing to the
 * next.
 */
#include "monetization/OtherGameController.h"

#include "monetization/AdManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/services/AppServices.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RawImage.h"

namespace tb {

void OtherGameController::OnEnable() {
    ShowNext();
}

void OtherGameController::ShowNext() {
    const AdManager* m = AdManager::instance;
    const Ad_Configs* c = m ? m->M_Ad_Configs.get() : nullptr;
    if (c && !c->MgImgLinkList.empty() && !m->MgImgList.empty()) {
        OtherGameIndex = Prefs::GetInt("LastShownMGIndex", -1) + 1;
        // Wraps at the end of the list, which may also have become shorter since the index was
        // stored: with three slots, a stored 2 gives 3 and so 0.
        if (OtherGameIndex < 0 || OtherGameIndex >= static_cast<int>(m->MgImgList.size())) OtherGameIndex = 0;
        // Stored before the picture is checked, so an empty slot is passed over next time instead
        // of blocking the rotation.
        Prefs::SetInt("LastShownMGIndex", OtherGameIndex);
        if (const auto& picture = m->MgImgList[static_cast<size_t>(OtherGameIndex)]) {
            if (OtherGameImage) OtherGameImage->texture = picture;
            tween::Stop(gameObject());
            transform()->setLocalScale({1, 1, 1});
            tween::ScaleFrom(gameObject(), {0, 0, 1}, 1.f, tween::Options::Eased(tween::Ease::Spring, 0.3f));
            return;
        }
    }
    // No list, or this slot's picture has not arrived (the index has still moved on).
    gameObject()->SetActive(false);
}

void OtherGameController::MGBtnClick() {
    const AdManager* m = AdManager::instance;
    const Ad_Configs* c = m ? m->M_Ad_Configs.get() : nullptr;
    // Checked against the link list's own size, since it can differ from the number of pictures.
    const bool hasLink =
        c && OtherGameIndex >= 0 && OtherGameIndex < static_cast<int>(c->MgLinkToList.size());
    const std::string url = hasLink ? c->MgLinkToList[static_cast<size_t>(OtherGameIndex)] : std::string();
    log::Info("MGBtnClick url={}", url);
    // A slot without a link opens nothing, and the panel stays.
    if (url.empty()) return;
    AppServices::OpenURL(url);
    Close();
}

void OtherGameController::Close() {
    gameObject()->SetActive(false);
}

}  // namespace tb

#include "app/ClassicRoad.h"

#include "app/PlayerBike.h"
#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "platform/GameObject.h"
#include "platform/render/Renderer.h"
#include "track/LoopManager.h"
#include "track/Themes.h"

namespace tb::classic {

Vector3 StartPoint() {
    return {0, PlayerBikeTuning::rideHeight, GamePlayController::kDistanceOrigin};
}

Road BuildRoad(int theme, bool keepFinish) {
    track::Options o;
    o.looks = {theme};
    o.finishZ = 0.f;
    Road r;
    r.track = track::BuildThemes(o);
    r.track.loop->themeOverride = 0;
    track::Theme& t = r.track.themes.front();
    // The road starts at metre 0 of the count.
    t.root->transform()->setPosition({0, 0, GamePlayController::kDistanceOrigin});
    // The look's finish objects are not the level's: the scene decides what is shown.
    t.themes->LevelComplete_1 = nullptr;
    t.themes->LevelComplete_2 = nullptr;
    Destroy(t.finish1);
    if (keepFinish) {
        r.finish = t.finish2;
        r.finishLine = t.finishLine2;
        r.finish->transform()->SetParent(nullptr, true);
        r.finish->SetActive(false);
    } else {
        Destroy(t.finish2);
    }
    return r;
}

void BendWithRoad(Road& road) {
    track::AddWorldMaterials(road.track, models::BendingMaterials());
    // 3D text is only on the stage in these scenes; it stays flat.
    if (Renderer* renderer = Renderer::current()) {
        const auto text = renderer->textMaterial();
        for (auto* list : {&road.track.loop->allMaterials, &road.track.loop->otherMaterials})
            std::erase(*list, text);
        text->SetVector("_QOffset", {0, 0, 0, 0});
    }
}

void AheadOfRider::LateUpdate() {
    if (placed_) return;
    Transform* t = transform();
    if (t->childCount() > 0 && t->GetChild(0)->gameObject()->activeSelf()) {
        placed_ = true;
        return;
    }
    Vector3 p = t->position();
    p.z = GameState::Get().thisPosition.z + ahead;
    t->setPosition(p);
}

}  // namespace tb::classic

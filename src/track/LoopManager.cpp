/*
 * Runs one theme's road pieces as a ring and eases a shared bend vector on two groups of
 * materials. Start picks the theme, copies its pieces and lays the first at the origin. Each
 * Addtracknow call places the next piece at the advanced Trackpos and chooses a bend target.
 * Update then eases the materials while changeCurve is set.
 */
#include "track/LoopManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/render/RenderSettings.h"
#include "track/Themes.h"
#include "track/Trackpiece.h"

namespace tb {

namespace {
constexpr const char* kBend = "_QOffset";

template <typename T>
bool HasIndex(const std::vector<T>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size();
}
}  // namespace

// The x part comes out whole, which lets Update detect arrival by comparing integers; y passes
// through unscaled. Entry 2, {1.5, 1.2}, gives 3.75 and so {4, 1.2, 0, 0}. An entry outside the
// table makes at() throw.
Vector4 LoopManager::CurveTarget(int entry) {
    const Vector2 c = curvesList.at(static_cast<size_t>(entry));
    const float product = c.x * 2.5f;  // kept in float on purpose: 1.15f x 2.5f must give 2.875f
    return {static_cast<float>(mathf::RoundToInt(product)), c.y, 0.f, 0.f};
}

void LoopManager::Awake() {
    instance = this;
}

void LoopManager::OnDestroy() {
    // Another manager may have taken over instance by now, and its pointer must survive this one's
    // end.
    if (instance == this) instance = nullptr;
    // The world materials outlive the level (model paints are shared by every scene): hand them
    // back flat so that a scene without a track does not draw its bikes bent away from its road.
    targetVector = Vector4(0);
    ChangeWorldCurve(false);
}

void LoopManager::Start() {
    instance = this;
    sampleMat = allMaterials.empty() ? nullptr : allMaterials.front();
    targetVector = Vector4(0);
    if (!sampleMat) log::Error("---------- LoopManager: no world material to bend");

    const int theme = themeOverride >= 0 ? themeOverride : ThemeIndex;
    if (HasIndex(GameThemes, theme) && GameThemes[theme]) {
        GameThemes[theme]->SetActive(true);
        if (const Themes* t = GameThemes[theme]->GetComponent<Themes>())
            ActiveThemePieces = t->allChildPieces;
        else
            log::Error("---------- LoopManager: theme root {} has no Themes", theme);
    } else {
        log::Error("---------- LoopManager: there is no theme root {}", theme);
    }
    Alltracks.assign(ActiveThemePieces.begin(), ActiveThemePieces.end());
    Currenttracknumber = 0;

    if (HasIndex(skyboxes, theme)) RenderSettings::skybox = skyboxes[theme];
    if (HasIndex(SkyColor, theme)) RenderSettings::fogColor = SkyColor[theme];

    Trackpos = Vector3(0);
    if (!Alltracks.empty()) ActivatePiece(0);
    ChangeWorldCurve(false);
}

void LoopManager::ActivatePiece(int index) {
    Trackpiece* piece = Alltracks[static_cast<size_t>(index)];
    if (!piece) return;
    piece->gameObject()->SetActive(true);
    piece->transform()->setLocalPosition(Trackpos);
    Trackpos = piece->transform()->localPosition();
}

void LoopManager::SetCurve(int entry) {
    targetVector = CurveTarget(entry);
    randomCurve = static_cast<int>(targetVector.x);
}

void LoopManager::Addtracknow() {
    if (Alltracks.empty()) {
        log::Error("---------- LoopManager: no road pieces to place");
        return;
    }
    const int last = static_cast<int>(Alltracks.size()) - 1;
    // With four pieces the index runs 0, 1, 2, 3, 0 while z keeps growing, so piece 0 returns at 4
    // x 2000 = 8000.
    Currenttracknumber = Currenttracknumber >= last ? 0 : Currenttracknumber + 1;
    changeCurve = true;
    SetCurve(Random::Range(0, static_cast<int>(curvesList.size())));
    Trackpos.z += static_cast<float>(Addeddistance);
    Trackpos.y = 0;
    Trackpiece* piece = Alltracks[static_cast<size_t>(Currenttracknumber)];
    // Trackpos has already moved on, so a null entry leaves a gap but later pieces keep their
    // spacing.
    if (!piece) return;
    piece->gameObject()->SetActive(true);
    piece->transform()->setLocalPosition(Trackpos);
    if (piece->Triggerobj) piece->Triggerobj->SetActive(true);
}

void LoopManager::ChangeWorldCurve(bool needLerp) {
    if (allMaterials.empty() || !allMaterials.front()) return;
    if (!needLerp) {
        for (const MaterialPtr& m : allMaterials)
            if (m) m->SetVector(kBend, targetVector);
        for (const MaterialPtr& m : otherMaterials)
            if (m) m->SetVector(kBend, targetVector);
        return;
    }
    // Both groups start from the reference value, so the faster one only runs ahead within the
    // frame and the two never drift apart.
    const Vector4 c = allMaterials.front()->GetVector(kBend);
    // With a 0.02 s frame t1 is 0.005 and t2 is 0.016, so from x = 0 towards 3 the groups get
    // 0.015 and 0.048. The clamp makes a very long frame land on the target instead of
    // overshooting it.
    const float t1 = mathf::Clamp01(Time::deltaTime() * 0.25f);
    const float t2 = mathf::Clamp01(Time::deltaTime() * 0.8f);
    const Vector4 slow = c + (targetVector - c) * t1;
    const Vector4 fast = c + (targetVector - c) * t2;
    for (const MaterialPtr& m : allMaterials)
        if (m) m->SetVector(kBend, slow);
    for (const MaterialPtr& m : otherMaterials)
        if (m) m->SetVector(kBend, fast);
}

void LoopManager::Update() {
    if (changeCurve) ChangeWorldCurve(true);
    // Each step covers a fraction of what is left, so an exact match might never come; a target of
    // 3 approached from 0 counts as reached just past 2.5. Only x is tested.
    if (sampleMat && mathf::RoundToInt(sampleMat->GetVector(kBend).x) == randomCurve) changeCurve = false;
}

}  // namespace tb

#include "track/SceneryAssembler.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "content/Models.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "track/CheckTrigger.h"
#include "track/LoopManager.h"
#include "track/Rotate.h"
#include "track/SceneryKit.h"
#include "track/SceneryProps.h"
#include "track/ThemeScenery.h"
#include "track/Themes.h"
#include "track/Trackpiece.h"
#include "track/skyFollow.h"

namespace tb::track {

namespace {

using namespace scenery;

constexpr int kVehiclePaintsToWarm = 16;  // more than the traffic palette holds; it wraps

// In the order of LoopManager::ThemeIndex, then the snowy pass.
const std::array<const ThemeScenery*, kThemeLooks>& ThemeList() {
    static const std::array<const ThemeScenery*, kThemeLooks> list = {&CityScenery(), &DesertScenery(),
                                                                      &CountryScenery(), &SnowScenery()};
    return list;
}

// The baked scenery of one road piece of one theme, kept for the whole process like the other
// meshes. Its four length meshes exist from the start (the piece's models hold them), but what
// is in them is baked only when a scene first shows the theme: the level scene builds every
// theme and shows one.
struct LaterScenery {
    Chunks chunks;
    std::function<MeshPtr()> bake;
};

std::map<std::string, LaterScenery>& SceneryStock() {
    static std::map<std::string, LaterScenery> stock;
    return stock;
}

LaterScenery& SceneryFor(const std::string& key, std::function<MeshPtr()> bake) {
    LaterScenery& s = SceneryStock()[key];
    if (!s.chunks[0]) {
        for (MeshPtr& c : s.chunks) c = std::make_shared<Mesh>();
        s.bake = std::move(bake);
    }
    return s;
}

void Bake(LaterScenery& s) {
    if (!s.bake) return;
    Chunks made = SplitAlongZ(std::exchange(s.bake, nullptr)());
    // Taken over as built (a new content version, no GPU copy yet, never changed since: so it
    // gives its vertex array back after its first upload like the meshes baked at once).
    for (size_t k = 0; k < made.size(); ++k) {
        *s.chunks[k] = *made[k];
        s.chunks[k]->RecalculateBounds();
    }
}

// A run that draws nothing (headless, no picture) bakes no scenery at all: the bakes a shown
// theme asks for wait here until something is about to draw.
bool& DrawnOnly() {
    static bool on = false;
    return on;
}
std::vector<std::vector<LaterScenery*>>& Waiting() {
    static std::vector<std::vector<LaterScenery*>> waiting;
    return waiting;
}
void BakeOrWait(const std::vector<LaterScenery*>& later) {
    if (DrawnOnly()) {
        Waiting().push_back(later);
        return;
    }
    for (LaterScenery* s : later) Bake(*s);
}

// A thin trigger volume across the road and both verges, so no line a rider can take misses it.
void TriggerBox(GameObject* g) {
    auto* box = g->AddComponent<BoxCollider>();
    box->setIsTrigger(true);
    box->setSize({2.f * (kRoadHalfWidth + 20.f), 30.f, 10.f});
}

Trackpiece* BuildPiece(int theme, int index, Transform* root, const Chunks& road, Mats& m,
                       const MeshPtr& totem, std::vector<LaterScenery*>& later) {
    const ThemeScenery& ts = *ThemeList()[static_cast<size_t>(theme)];
    GameObject* go = GameObject::Create("RoadPiece" + std::to_string(index), root);
    go->SetActive(index == 0);
    auto* piece = go->AddComponent<Trackpiece>();
    ChunkModels("Road", road, m.world, go->transform());
    LaterScenery& scenery =
        SceneryFor("scenery " + std::to_string(theme) + "/" + std::to_string(index), [&ts, theme, index] {
            Rng r(static_cast<uint32_t>(1000 * (theme + 1) + index));
            return ts.scenery(r, index);
        });
    later.push_back(&scenery);
    Rng r(static_cast<uint32_t>(5000 * (theme + 1) + index));
    ChunkModels("Scenery", scenery.chunks, m.world, go->transform());
    for (int k = 0; k < kSignsPerPiece; ++k) {
        const Vector3 p = SignSpot(ts.signX, k);
        Model("SpinningSign", totem, {m.world}, go->transform(), {p.x, kSignHeight, p.z})
            ->AddComponent<Rotate>();
    }
    ts.pieceProps(go->transform(), r, m);
    GameObject* trigger = GameObject::Create("Trigger", go->transform());
    trigger->transform()->setLocalPosition({0, 10.f, kTriggerZ});
    TriggerBox(trigger);
    trigger->AddComponent<CheckTrigger>();
    piece->Triggerobj = trigger;
    return piece;
}

GameObject* BuildFinish(const std::string& name, MeshPtr mesh, Transform* root, float z, const Mats& m,
                        GameObject*& line) {
    GameObject* f = Model(name, std::move(mesh), {m.world, m.banner}, root, {0, 0, z});
    line = GameObject::Create("FinishLine", f->transform());
    line->transform()->setLocalPosition({0, 10.f, 0});
    TriggerBox(line);
    return f;
}

Theme BuildTheme(int index, const Options& o, Mats& m) {
    const ThemeScenery& ts = *ThemeList()[static_cast<size_t>(index)];
    const Look& L = ts.look;
    Theme t;
    t.name = L.name;
    t.root = GameObject::Create("Theme" + std::to_string(index) + "_" + L.name);
    t.root->SetActive(false);
    t.themes = t.root->AddComponent<Themes>();
    const std::string key = std::to_string(index);
    const Chunks road = OnceChunked("road " + key, [&] { return RoadMesh(L); });
    const MeshPtr totem = Once("totem " + key, [&] { return TotemSign(Rgb(0.15f, 0.15f, 0.2f), ts.stripe); });
    const int pool = std::max(2, o.piecesPerTheme);
    std::vector<LaterScenery*> later;
    for (int i = 0; i < pool; ++i)
        t.pieces.push_back(BuildPiece(index, i, t.root->transform(), road, m, totem, later));
    t.themes->allChildPieces = t.pieces;
    if (o.shownLook == index || o.shownLook < 0)
        BakeOrWait(later);
    else
        t.themes->whenFirstShown = [later] { BakeOrWait(later); };
    if (ts.themeProps) ts.themeProps(t.root->transform(), m);

    BuildShowBike(index, ts.showBikeX, ts.stripe, t.root->transform(), m);

    const MeshPtr backdrop = Once("backdrop " + key, [&] {
        Rng r(static_cast<uint32_t>(77 + index));
        return BackdropMesh(r, ts.silhouette);
    });
    GameObject* back = Model("Backdrop", backdrop, {m.backdrop}, t.root->transform(), {0, 0, 720.f});
    t.backdrop = back->AddComponent<skyFollow>();
    t.backdrop->offset = {0, -2.f, 720.f};
    t.backdrop->targetTrans = o.follow;

    t.finish1 = BuildFinish("LevelComplete_1", Once("arch " + key, [&] { return FinishArch(ts.steel); }),
                            t.root->transform(), o.finishZ, m, t.finishLine1);
    t.finish2 =
        BuildFinish("LevelComplete_2", Once("gantry " + key, [&] { return FinishGantry(ts.steel, ts.flag); }),
                    t.root->transform(), o.finishZ, m, t.finishLine2);
    t.themes->LevelComplete_1 = t.finish1;
    t.themes->LevelComplete_2 = t.finish2;

    t.sky = MakeSkyMaterial(std::string("sky ") + L.name, L.skyTop, L.skyHorizon, L.skyBottom);
    t.fog = L.fog;
    return t;
}

Mats MakeMaterials() {
    Mats m;
    m.world = MakeMaterial("track world");
    m.banner = MakeMaterial("finish banner");
    auto chequer = Texture::Checker(64, 8, {0.08f, 0.08f, 0.08f, 1}, {0.97f, 0.97f, 0.97f, 1});
    chequer->smooth = false;
    m.banner->setMainTexture(chequer);
    m.banner->SetTextureScale("_MainTex", {6, 1});
    m.water = MakeMaterial("river", Rgb(0.35f, 0.6f, 0.85f));
    m.water->setMainTexture(Texture::Noise(64, {0.75f, 0.85f, 1.f, 1.f}, 0.35f, 11));
    m.water->SetTextureScale("_MainTex", {2, 1});
    m.screen = MakeMaterial("billboard screen", {1, 1, 1, 1}, Shading::Unlit);
    m.screen->setMainTexture(NeonAdvert());
    m.backdrop = MakeMaterial("backdrop", {1, 1, 1, 1}, Shading::Unlit);
    return m;
}

}  // namespace

Track BuildThemes(const Options& o) {
    Track t;
    Mats m = MakeMaterials();
    for (int look : o.looks)
        if (look >= 0 && look < kThemeLooks) t.themes.push_back(BuildTheme(look, o, m));

    GameObject* go = GameObject::Create("Track");
    t.loop = go->AddComponent<LoopManager>();
    for (const Theme& th : t.themes) {
        t.loop->GameThemes.push_back(th.root);
        t.loop->skyboxes.push_back(th.sky);
        t.loop->SkyColor.push_back(th.fog);
    }
    // The road's material is the reference whose bend decides when an easing is over.
    t.loop->allMaterials = {m.world, m.banner};
    t.loop->otherMaterials = {m.water, m.backdrop};
    t.loop->otherMaterials.insert(t.loop->otherMaterials.end(), m.screens.begin(), m.screens.end());

    // The shared model paints (bikes, riders, traffic, pick-ups) ride on the same road, so they
    // bend with it; they are made now so that none is missed.
    models::WorldMaterial();
    models::GlowMaterial();
    for (int i = 0; i < models::bikePaintCount(); ++i) models::BikePaint(i);
    for (int i = 0; i < models::outfitCount(); ++i) models::RiderOutfit(i);
    for (int i = 0; i < kVehiclePaintsToWarm; ++i) models::VehiclePaint(i);
    AddWorldMaterials(t, models::BendingMaterials());

    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = kFogStart;
    RenderSettings::fogEndDistance = kFogEnd;
    return t;
}

void AddWorldMaterials(Track& t, const std::vector<MaterialPtr>& materials, bool fastGroup) {
    if (!t.loop) return;
    auto& group = fastGroup ? t.loop->otherMaterials : t.loop->allMaterials;
    for (const MaterialPtr& mat : materials) {
        if (!mat || !mat->bend) continue;
        const auto has = [&](const std::vector<MaterialPtr>& v) {
            return std::find(v.begin(), v.end(), mat) != v.end();
        };
        if (has(t.loop->allMaterials) || has(t.loop->otherMaterials)) continue;
        group.push_back(mat);
    }
}

void BakeSceneryOnlyForDrawing(bool on) {
    DrawnOnly() = on;
}

void BakeWaitingScenery() {
    DrawnOnly() = false;
    std::vector<std::vector<LaterScenery*>> waiting;
    waiting.swap(Waiting());
    for (const auto& later : waiting)
        for (LaterScenery* s : later) Bake(*s);
}

void SetBackdropTarget(Track& t, Transform* target) {
    for (Theme& th : t.themes)
        if (th.backdrop) th.backdrop->targetTrans = target;
}

}  // namespace tb::track

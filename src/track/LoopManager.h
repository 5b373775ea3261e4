#pragma once
// The endless track: a small pool of road pieces is moved 2000 units ahead each time the player
// rides through a piece's trigger, and every such move picks a new bend for the whole world,
// eased frame by frame on the "_QOffset" vector of the world materials.
#include <array>
#include <vector>

#include "level/GameState.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/render/Material.h"

namespace tb {

class GameObject;
class Trackpiece;

class LoopManager : public Behaviour {
  public:
    // Inactive theme roots; only the one of ThemeIndex is switched on at level start.
    std::vector<GameObject*> GameThemes;
    std::vector<Trackpiece*> Alltracks;
    std::vector<Trackpiece*> ActiveThemePieces;
    static inline LoopManager* instance = nullptr;
    int Currenttracknumber = 0;
    int Addeddistance = 2000;
    bool changeCurve = false;
    // Entry 0 is the reference: its bend decides when an easing is over.
    std::vector<MaterialPtr> allMaterials;
    Vector4 targetVector{0, 0, 0, 0};
    MaterialPtr sampleMat;
    Vector3 Trackpos{0, 0, 0};
    int randomCurve = 0;
    std::vector<MaterialPtr> otherMaterials;
    // clang-format off
    static constexpr std::array<Vector2, 17> curvesList = {{
        {1.f, 1.f},   {0.8f, 0.9f},  {1.5f, 1.2f},  {1.15f, 1.f},   {-1.f, -1.f},   {1.f, 0.2f},
        {1.2f, 1.2f}, {-1.1f, 1.f},  {-1.f, 1.f},   {1.15f, 1.f},   {-1.15f, 0.5f}, {1.f, -1.f},
        {-1.f, -1.f}, {1.05f, -0.2f}, {1.f, -1.8f}, {1.5f, -1.2f},  {0.f, 1.8f},
    }};
    // clang-format on
    std::vector<MaterialPtr> skyboxes;
    // Theme of the level, 0..2: the level selection sets it to CurrentLevel mod 3.
    static inline int& ThemeIndex = GameState::Get().ThemeIndex;
    std::vector<Vector4> SkyColor;
    // A scene with one look of its own (a classic world) shows this entry instead of ThemeIndex's.
    int themeOverride = -1;

    // The bend an entry of curvesList asks for. The product is taken in single precision and
    // halves go to the even neighbour, so 1 x 2.5 gives 2 and 1.15 x 2.5 gives 3.
    static Vector4 CurveTarget(int entry);

    void Addtracknow();
    // Starts a new bend from a chosen entry of curvesList (Addtracknow draws it at random).
    void SetCurve(int entry);
    void ChangeWorldCurve(bool needLerp);

    void Awake() override;
    void Start() override;
    void Update() override;

  protected:
    void OnDestroy() override;

  private:
    void ActivatePiece(int index);
};

}  // namespace tb

#pragma once
// What makes each of the three themes of the road its own: its colours, the scenery baked along
// every piece, the far silhouettes, the props that are objects of their own, and the finish
// colours. The assembler builds every theme the same way from one of these.
#include "platform/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "track/SceneryKit.h"

namespace tb {
class Transform;
}

namespace tb::track::scenery {

struct ThemeScenery {
    Look look;
    Vector4 stripe;       // the glowing accent (signs, podium trim)
    Vector4 steel, flag;  // the finish arch's and gantry's colours
    float signX;          // how far from the road's centre the spinning signs stand
    float showBikeX;      // where the show bike's podium stands
    // One piece's baked scenery (buildings, mesas, hills...), laid out with the piece's generator.
    MeshPtr (*scenery)(Rng& r, int piece);
    // One far silhouette at x; returns where the next one goes.
    float (*silhouette)(MeshBuilder& b, Rng& r, float x);
    // The props of a piece that are objects of their own, after its spinning signs.
    void (*pieceProps)(Transform* piece, Rng& r, Mats& m);
    // Anything the theme has once, after its pieces; may be empty.
    void (*themeProps)(Transform* root, Mats& m);
};

const ThemeScenery& CityScenery();
const ThemeScenery& DesertScenery();
const ThemeScenery& CountryScenery();
const ThemeScenery& SnowScenery();

// The looping neon picture of the city's billboards.
TexturePtr NeonAdvert();

}  // namespace tb::track::scenery

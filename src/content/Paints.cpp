// The paints of bikes, rider outfits and traffic: one shared material per colour, made on first use.
#include <array>
#include <map>
#include <string>

#include "content/ModelKit.h"
#include "content/Models.h"

namespace tb::models {

namespace {

// Callers choose a paint by its position, so reordering a palette changes the colour an index
// gives. The array sizes are written by hand, and a size larger than its list leaves black entries
// at the end.
const std::array<uint32_t, 12> kBikePaints = {0xe63232, 0x1f6fe0, 0x2bb34a, 0xf28c1a, 0x111318, 0xf2f2f2,
                                              0x8e35d6, 0xf5d21f, 0x17b8c4, 0xe8368f, 0x7a8a99, 0x9b1c1c};
const std::array<uint32_t, 8> kOutfits = {0x2d2f36, 0xc0392b, 0x2e6fd1, 0x27ae60,
                                          0xf39c12, 0x8e44ad, 0xecf0f1, 0x16a085};
const std::array<uint32_t, 10> kVehiclePaints = {0xd64541, 0x3b7dd8, 0xf0f0f0, 0x2f3640, 0xf4b400,
                                                 0x44a36b, 0x9aa5b1, 0x7b4fb8, 0xe07b39, 0x2aa7b8};

template <size_t N>
MaterialPtr Cached(std::map<int, MaterialPtr>& cache, const std::array<uint32_t, N>& palette, int i,
                   const char* what) {
    // Wraps any index into the palette, negative ones too, since % keeps the sign in C++. With 12
    // colours, 14 gives 2, and -1 gives -1 + 12 = 11.
    const int k = ((i % static_cast<int>(N)) + static_cast<int>(N)) % static_cast<int>(N);
    // A first lookup puts an empty slot in the map, which is the sign that the material still has
    // to be made and registered.
    auto& slot = cache[k];
    if (!slot)
        slot = RegisterBendingMaterial(
            MakeMaterial(std::string(what) + " " + std::to_string(k), Hex(palette[static_cast<size_t>(k)])));
    return slot;
}

}  // namespace

int bikePaintCount() {
    return static_cast<int>(kBikePaints.size());
}
int outfitCount() {
    return static_cast<int>(kOutfits.size());
}

// Each palette needs a cache of its own, because the key is the bare index: with one shared map,
// outfit 3 could come back as bike paint 3. Everyone asking for the same index shares one
// material, so a change to it shows on all of them.
MaterialPtr BikePaint(int i) {
    static std::map<int, MaterialPtr> cache;
    return Cached(cache, kBikePaints, i, "Bike paint");
}

MaterialPtr RiderOutfit(int i) {
    static std::map<int, MaterialPtr> cache;
    return Cached(cache, kOutfits, i, "Rider outfit");
}

MaterialPtr VehiclePaint(int i) {
    static std::map<int, MaterialPtr> cache;
    return Cached(cache, kVehiclePaints, i, "Vehicle paint");
}

}  // namespace tb::models

#pragma once
// The GL half of UI drawing: uploads a UiBatch and draws it in as few calls as the textures allow.
// Created on the first overlay call, with the renderer's GLES 3.0 context current.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/ui/UiBatch.h"

namespace tb::ui {

// Where the fragment stage's work goes: the area (pixels) of the triangles drawn, per kind of run
// (in the order of UiShading), summed over every Draw while a tally is set. For benchmarks.
struct UiPixelTally {
    static constexpr size_t kKinds = kUiShadings;
    double pixels[kKinds] = {};
    double runs[kKinds] = {};
    double triangles[kKinds] = {};
    int64_t draws = 0;
};

class UiRendererGL {
  public:
    UiRendererGL();
    ~UiRendererGL();
    // Returns the number of draw calls issued.
    int Draw(const UiBatch& batch, int width, int height);
    // Every renderer adds what it draws to `tally` until it is set back to null.
    static void SetTally(UiPixelTally* tally);

  private:
    unsigned TextureFor(const void* key, bool atlas);
    struct Cached {
        unsigned id = 0;
        uint64_t version = 0;
        int w = 0, h = 0;
        int64_t lastUsed = 0;
    };
    static constexpr size_t kShadings = kUiShadings;  // one program per UiShading
    struct Program {
        unsigned id = 0;
        bool tried = false;
        int64_t drawn = -1;  // the Draw its screen size was set for
        int uScreen = -1, uTex = -1;
    };
    // The program of one shading, built on first use and bound, its uniforms set for this Draw.
    const Program& ProgramFor(size_t shading, int width, int height);
    Program programs_[kShadings];
    // Whether every triangle of a picture run lays the picture's texels on the pixels one for
    // one, each texel's centre on a pixel's centre (a kept HUD box, an icon at its own size):
    // smooth filtering then gives each pixel exactly its texel, and the nearest texel is the same
    // for far less work.
    static bool TexelForPixel(const UiDrawCommand& cmd, const std::vector<UiVertex>& vertices,
                              const std::vector<uint32_t>& indices, int width, int height);
    unsigned nearest_[2] = {0, 0};  // sampler objects for those runs: clamped, repeating
    UiRunMerger runs_;              // the batch in its drawing order
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::unordered_map<const void*, Cached> textures_;
    int64_t frame_ = 0;
    bool ok_ = false;
};

}  // namespace tb::ui

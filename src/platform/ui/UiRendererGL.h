#pragma once
// The GL half of UI drawing: uploads a UiBatch and draws it in as few calls as the textures allow.
// Created on the first overlay call, with the renderer's GLES 3.0 context current.
#include <cstdint>
#include <unordered_map>

namespace tb::ui {

class UiBatch;

class UiRendererGL {
  public:
    UiRendererGL();
    ~UiRendererGL();
    // Returns the number of draw calls issued.
    int Draw(const UiBatch& batch, int width, int height);

  private:
    unsigned TextureFor(const void* key, bool atlas);
    struct Cached {
        unsigned id = 0;
        uint64_t version = 0;
        int w = 0, h = 0;
        int64_t lastUsed = 0;
    };
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    int uScreen_ = -1, uTex_ = -1;
    std::unordered_map<const void*, Cached> textures_;
    int64_t frame_ = 0;
    bool ok_ = false;
};

}  // namespace tb::ui

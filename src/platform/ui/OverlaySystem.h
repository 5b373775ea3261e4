#pragma once
// The immediate-mode overlay server, on Dear ImGui: in its Render step (before the 3D renderer's)
// it opens an ImGui frame the size of the screen, lets every live ScreenOverlay describe what it
// draws, and closes the frame; the renderer's overlay hook then draws the result with GL, after
// the UI canvases. Headless it runs the same (the game's overlays keep their state) and draws
// nothing. The context, the fonts and the GL drawing stay inside this server.
#include <cstdint>
#include <memory>

#include "platform/Engine.h"

namespace tb::ui {

class UiRendererGL;

class OverlaySystem final : public EngineSystem {
  public:
    explicit OverlaySystem(bool drawWithGl);
    ~OverlaySystem() override;
    static OverlaySystem* instance() { return instance_; }

    void Render() override;
    // The overlay hook: draws the last finished frame with the renderer's context current.
    void Draw(int width, int height);
    // Mixes what the next Draw would show into `hash` (frames that look alike are not drawn).
    uint64_t Signature(uint64_t hash) const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<UiRendererGL> gl_;
    bool drawWithGl_;
    bool haveFrame_ = false;
    bool HasSomethingToDraw() const;
    uint64_t serial_ = 0;
    static inline OverlaySystem* instance_ = nullptr;
};

}  // namespace tb::ui

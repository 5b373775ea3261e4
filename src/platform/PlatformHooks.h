#pragma once
// Meeting points between platform servers that are built apart: the window hands every SDL event
// to the sinks (input, UI), and the renderer calls the overlays after the 3D pass (UI canvas,
// immediate-mode tools). Game code never uses these.
#include <cstdint>
#include <functional>

namespace tb::hooks {

// `event` is an SDL_Event*; it stays opaque here so this header pulls in no SDL.
using EventSink = std::function<void(const void* event)>;
void AddEventSink(EventSink sink);
void DispatchEvent(const void* event);

// Draws on top of the 3D frame with the GL context current; w and h in pixels.
using OverlayDrawer = std::function<void(int width, int height)>;
// Mixes what an overlay is about to draw at that size into `hash` (the renderer skips a frame
// that would look exactly like the last one); false when the overlay cannot tell.
using OverlaySignature = std::function<bool(int width, int height, uint64_t& hash)>;
void AddOverlay(OverlayDrawer draw, OverlaySignature signature = {});
void DrawOverlays(int width, int height);
// False when some overlay cannot tell what it will draw.
bool OverlaySignatures(int width, int height, uint64_t& hash);

void ClearAll();

}  // namespace tb::hooks

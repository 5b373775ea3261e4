#pragma once
// Meeting points between platform servers that are built apart: the window hands every SDL event
// to the sinks (input, UI), and the renderer calls the overlays after the 3D pass (UI canvas,
// immediate-mode tools). Game code never uses these.
#include <functional>

namespace tb::hooks {

// `event` is an SDL_Event*; it stays opaque here so this header pulls in no SDL.
using EventSink = std::function<void(const void* event)>;
void AddEventSink(EventSink sink);
void DispatchEvent(const void* event);

// Draws on top of the 3D frame with the GL context current; w and h in pixels.
using OverlayDrawer = std::function<void(int width, int height)>;
void AddOverlay(OverlayDrawer draw);
void DrawOverlays(int width, int height);

void ClearAll();

}  // namespace tb::hooks

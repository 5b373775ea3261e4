#include "platform/PlatformHooks.h"

#include <vector>

namespace tb::hooks {
namespace {
std::vector<EventSink>& Sinks() {
    static std::vector<EventSink> s;
    return s;
}
std::vector<OverlayDrawer>& Overlays() {
    static std::vector<OverlayDrawer> o;
    return o;
}
}  // namespace

void AddEventSink(EventSink sink) {
    Sinks().push_back(std::move(sink));
}
void DispatchEvent(const void* event) {
    for (auto& s : Sinks()) s(event);
}
void AddOverlay(OverlayDrawer draw) {
    Overlays().push_back(std::move(draw));
}
void DrawOverlays(int w, int h) {
    for (auto& o : Overlays()) o(w, h);
}
void ClearAll() {
    Sinks().clear();
    Overlays().clear();
}

}  // namespace tb::hooks

/*
 * Holds two process-wide lists, event sinks and overlays, and calls their entries in the order
 * they were added. Entries stay until ClearAll.
 */
#include "platform/PlatformHooks.h"

#include <vector>

namespace tb::hooks {
namespace {
std::vector<EventSink>& Sinks() {
    static std::vector<EventSink> s;
    return s;
}
struct Overlay {
    OverlayDrawer draw;
    OverlaySignature signature;
};
std::vector<Overlay>& Overlays() {
    static std::vector<Overlay> o;
    return o;
}
}  // namespace

void AddEventSink(EventSink sink) {
    Sinks().push_back(std::move(sink));
}
void DispatchEvent(const void* event) {
    // A sink must not add another sink from here: growing the vector would invalidate this loop.
    for (auto& s : Sinks()) s(event);
}
void AddOverlay(OverlayDrawer draw, OverlaySignature signature) {
    Overlays().push_back({std::move(draw), std::move(signature)});
}
void DrawOverlays(int w, int h) {
    for (auto& o : Overlays()) o.draw(w, h);
}
bool OverlaySignatures(int w, int h, uint64_t& hash) {
    bool known = true;
    // known comes last so that each signature present is still mixed into the hash after an
    // earlier overlay could not tell. With no overlays the result is true.
    for (auto& o : Overlays()) known = o.signature && o.signature(w, h, hash) && known;
    return known;
}
void ClearAll() {
    Sinks().clear();
    Overlays().clear();
}

}  // namespace tb::hooks

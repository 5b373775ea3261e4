#pragma once
namespace tb {
// "Showcase": every model on a bending road with fog and sky, riders playing their clips,
// particles, 3D text and the page of UI widgets. A place to look at what the renderer does.
void BuildShowcaseScene();
}  // namespace tb

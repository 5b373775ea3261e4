#pragma once
namespace tb {
// Build index 1, "Menu".
void BuildMenuScene();
}  // namespace tb

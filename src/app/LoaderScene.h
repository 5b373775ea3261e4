#pragma once
namespace tb {
// Build index 0: the long-lived objects of the game and the first load of the menu.
void BuildLoaderScene();
}  // namespace tb

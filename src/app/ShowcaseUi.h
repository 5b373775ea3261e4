#pragma once
namespace tb {
// The page of UI widgets shown over the showcase scene, with a running tween.
void BuildShowcaseUiPage();
}  // namespace tb

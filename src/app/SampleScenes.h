#pragma once
// The framework's sample scenes: reference pages that show how a game's pages call the
// framework ("MenuSample", "LevelSelectionSample", "UpgradeSample", "InGameSample",
// "AdsCheckPage"). Reached with --scene MenuSample or from the settings page's developer entry.
namespace tb {

class SceneManager;
class Transform;

void RegisterSampleScenes(SceneManager& scenes);
// The settings page's developer entry into the samples.
void BuildSamplesEntry(Transform* settingsPage);

}  // namespace tb

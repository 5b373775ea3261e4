/*
 * Ties each scene name to the function that builds it. The order of the calls is the order of the
 * build list, so the loader must stay first and the menu second.
 */
#include "app/Scenes.h"

#include "app/ClassicScenes.h"
#include "app/FreeRideScene.h"
#include "app/LevelScene.h"
#include "app/LoaderScene.h"
#include "app/MenuScene.h"
#include "app/SampleScenes.h"
#include "app/ShowcaseScene.h"
#include "level/ClassicWorlds.h"
#include "platform/SceneManager.h"

namespace tb {

void RegisterScenes(SceneManager& scenes) {
    scenes.Register("Loader", BuildLoaderScene);
    scenes.Register("Menu", BuildMenuScene);
    scenes.Register("THEME_CITY", BuildLevelScene);
    scenes.Register("Showcase", BuildShowcaseScene);
    // The sample scenes take their places here, ahead of the free ride and the classic screens.
    RegisterSampleScenes(scenes);
    scenes.Register(kFreeRideScene, BuildFreeRideScene);
    // The classic screens: the splash, the 3D menu and the four worlds.
    scenes.Register("SpalshScreen", BuildSplashScene);
    scenes.Register("MainMenu", BuildClassicMenuScene);
    // The world's number is copied into the lambda, which runs after the loop is over.
    for (const classic::World& w : classic::kWorlds)
        scenes.Register(w.scene, [n = w.number] { BuildWorldScene(n); });
}

}  // namespace tb

#include "app/Scenes.h"

#include "app/FreeRideScene.h"
#include "app/LevelScene.h"
#include "app/LoaderScene.h"
#include "app/MenuScene.h"
#include "app/SampleScenes.h"
#include "app/ShowcaseScene.h"
#include "platform/SceneManager.h"

namespace tb {

void RegisterScenes(SceneManager& scenes) {
    scenes.Register("Loader", BuildLoaderScene);
    scenes.Register("Menu", BuildMenuScene);
    scenes.Register("THEME_CITY", BuildLevelScene);
    scenes.Register("Showcase", BuildShowcaseScene);
    RegisterSampleScenes(scenes);
    scenes.Register(kFreeRideScene, BuildFreeRideScene);
}

}  // namespace tb

/*
 * Checks what a scene change destroys, keeps, builds and reports. Scenes are registered as build
 * functions and numbered from 0 in that order. LoadNow runs one at once, LoadScene waits for the
 * end of the frame, and LoadSceneAsync spreads the work over frames and can be held before
 * activation. The tests step frames in between and look objects up by name to see which world is
 * in place.
 */
#include <gtest/gtest.h>

#include "platform/EngineFixture.h"

using namespace tb;
using tbtest::EngineFixture;
using tbtest::Recorder;

TEST(SceneLoading, DestroysNonSurvivorsKeepsSurvivorsAndNotifies) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    EngineFixture f;
    auto& scenes = f.engine.scenes();
    scenes.Register("Loader", [&] {
        GameObject::Create("Keeper")->AddComponent<Recorder>(&log, false);
        DontDestroyOnLoad(GameObject::Find("Keeper"));
        GameObject* old = GameObject::Create("Old");
        old->AddComponent<Recorder>(&log, false);
        GameObject::Create("OldChild", old->transform())->AddComponent<Recorder>(&log, false);
    });
    scenes.Register("Menu", [&] { GameObject::Create("MenuRoot"); });
    std::vector<std::string> loaded;
    auto sub = scenes.sceneLoaded.Subscribe([&](Object*, const SceneLoadedArgs& a) {
        loaded.push_back(a.scene.name + "#" + std::to_string(a.scene.buildIndex));
    });
    scenes.LoadNow(f.engine, 0);
    f.Seconds(1);
    // Drops what the first scene logged while starting and running, so only the effects of the
    // change remain.
    log.clear();
    EXPECT_TRUE(scenes.LoadScene("Menu"));
    EXPECT_NE(GameObject::Find("Old"), nullptr);  // loads at the end of the frame
    f.Frames(1);
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_EQ(GameObject::Find("OldChild"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    // The whole subtree is disabled first, parent before child, and only then destroyed in the
    // same order. Keeper has a recorder too, but logs nothing because it survives.
    const std::vector<std::string> expected = {"Old:OnDisable", "OldChild:OnDisable", "Old:OnDestroy",
                                               "OldChild:OnDestroy"};
    EXPECT_EQ(log, expected);
    const std::vector<std::string> names = {"Loader#0", "Menu#1"};
    EXPECT_EQ(loaded, names);
    EXPECT_EQ(scenes.activeScene().name, "Menu");
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.f, 1e-6f);
    EXPECT_FALSE(scenes.LoadScene("NoSuchScene"));
    // Only indices 0 and 1 are registered; an unknown index is refused with false, like an unknown
    // name.
    EXPECT_FALSE(scenes.LoadScene(7));
}

TEST(SceneLoading, BackgroundLoadReportsProgressThenActivates) {
    EngineFixture f;
    auto& scenes = f.engine.scenes();
    scenes.Register("Loader", [] { GameObject::Create("LoaderRoot"); });
    scenes.Register("Menu", [] { GameObject::Create("MenuRoot"); });
    scenes.LoadNow(f.engine, 0);
    auto op = scenes.LoadSceneAsync(1);
    ASSERT_TRUE(op);
    // Set before any frame runs, so the load cannot activate before the hold is in place.
    op->allowSceneActivation = false;
    // Below any progress value, so the first comparison also holds for a progress of 0.
    float last = -1;
    for (int i = 0; i < 120; ++i) {
        f.Frames(1);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_NEAR(op->progress(), 0.9f, 1e-5f);  // held at 0.9 until activation is allowed
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(GameObject::Find("LoaderRoot"), nullptr);
    op->allowSceneActivation = true;
    f.Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(GameObject::Find("LoaderRoot"), nullptr);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
}

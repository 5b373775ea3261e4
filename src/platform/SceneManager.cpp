/*
 * LoadScene and LoadSceneAsync only note a request, and EndOfFrame carries it out, so the caller
 * gets control back with the old scene still in place. A background load advances its progress by
 * elapsed time, then loads in one step like a direct one. Both end in LoadNow, which clears the
 * old scene, runs the new builder and tells the listeners.
 */
#include "platform/SceneManager.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace tb {

void SceneManager::Register(std::string name, Builder build) {
    scenes_.push_back({std::move(name), std::move(build)});
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    // The first match wins if a name was registered twice.
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::LoadScene(std::string_view name) {
    const int i = BuildIndexOf(name);
    if (i < 0) {
        log::Error("Scene '{}' couldn't be loaded because it is not in the build list", name);
        return false;
    }
    return LoadScene(i);
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        log::Error("Scene with build index {} couldn't be loaded: the build list has {} scenes", buildIndex,
                   sceneCount());
        return false;
    }
    // A later request in the same frame replaces this one.
    pending_ = buildIndex;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int i = BuildIndexOf(name);
    if (i < 0) {
        log::Error("Scene '{}' couldn't be loaded because it is not in the build list", name);
        return nullptr;
    }
    return LoadSceneAsync(i);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        log::Error("Scene with build index {} couldn't be loaded in the background", buildIndex);
        return nullptr;
    }
    async_ = std::make_shared<AsyncOperation>();
    async_->buildIndex_ = buildIndex;
    async_->startedAt_ = Time::unscaledTimeAsDouble();
    return async_;
}

void SceneManager::EndOfFrame(Engine& engine, double realNow) {
    if (async_) {
        // realNow must come from the same clock as startedAt_. After 0.3 of the 0.6 seconds t is
        // 0.5 and progress 0.45.
        const double t = (realNow - async_->startedAt_) / kBackgroundLoadSeconds;
        async_->progress_ = static_cast<float>(std::clamp(t, 0.0, 1.0) * 0.9);
        // Progress rests at 0.9 for as long as allowSceneActivation is false.
        if (async_->progress_ >= 0.9f && async_->allowSceneActivation) {
            // Taken out first, so a background load begun by the builder or a sceneLoaded handler
            // stays in async_. Those handlers still see isDone() false, as it is set after LoadNow
            // returns.
            auto op = std::move(async_);
            LoadNow(engine, op->buildIndex_);
            op->progress_ = 1.f;
            op->done_ = true;
        }
    }
    if (pending_ >= 0) {
        // Cleared before loading, so a LoadScene call made during this load is kept for the end of
        // the next frame.
        const int i = std::exchange(pending_, -1);
        LoadNow(engine, i);
    }
}

// The index is used as it is; the LoadScene and LoadSceneAsync overloads check the range
// beforehand.
void SceneManager::LoadNow(Engine& engine, int buildIndex) {
    engine.DestroySceneObjects();
    engine.FlushDestroys();
    // Set before the builder runs, so activeScene() already names the new scene inside it.
    active_ = {scenes_[static_cast<size_t>(buildIndex)].name, buildIndex};
    engine.MarkLevelLoaded();
    log::Info("loading scene '{}' (build index {})", active_.name, buildIndex);
    // Like a scene file, the whole scene exists before any of its objects is created or enabled,
    // so a builder can wire references between objects before their first hooks run.
    engine.BeginConstruction();
    Engine::Guard("scene builder", active_.name, [&] { scenes_[static_cast<size_t>(buildIndex)].build(); });
    engine.EndConstruction();
    sceneLoaded.Raise(nullptr, SceneLoadedArgs{active_});
}

}  // namespace tb

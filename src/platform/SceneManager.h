#pragma once
// Scene loading by name or build index, at once (at the end of the frame) or in the background
// with a progress value; a notification is raised once a scene has loaded.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Notification.h"

namespace tb {

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

struct SceneLoadedArgs {
    SceneInfo scene;
};

class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    int buildIndex_ = -1;
    double startedAt_ = 0;
};

class SceneManager {
  public:
    using Builder = std::function<void()>;
    // Seconds a background load takes to report progress 0.9 before it activates.
    static constexpr double kBackgroundLoadSeconds = 0.6;

    void Register(std::string name, Builder build);  // appended to the build list
    int BuildIndexOf(std::string_view name) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    const std::string& NameOf(int index) const { return scenes_.at(static_cast<size_t>(index)).name; }

    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    const SceneInfo& activeScene() const { return active_; }
    Notification<SceneLoadedArgs> sceneLoaded;

    // Engine side: runs at the end of each frame.
    void EndOfFrame(class Engine& engine, double realNow);
    void LoadNow(class Engine& engine, int buildIndex);

  private:
    struct Entry {
        std::string name;
        Builder build;
    };
    std::vector<Entry> scenes_;
    SceneInfo active_;
    int pending_ = -1;
    std::shared_ptr<AsyncOperation> async_;
};

}  // namespace tb

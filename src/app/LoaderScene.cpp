#include "app/LoaderScene.h"

#include <memory>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace tb {

namespace {
// Starts the background load of the menu scene and follows its progress.
class SceneLoader : public Behaviour {
public:
    void Start() override {
        op_ = Engine::Current()->scenes().LoadSceneAsync(1);
        log::Info("loading the menu scene");
    }
    void Update() override {
        if (op_ && op_->isDone()) op_.reset();
    }

private:
    std::shared_ptr<AsyncOperation> op_;
};
}  // namespace

void BuildLoaderScene() {
    GameObject* loader = GameObject::Create("Loader");
    loader->AddComponent<SceneLoader>();
}

}  // namespace tb

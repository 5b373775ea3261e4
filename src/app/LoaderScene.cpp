#include "app/LoaderScene.h"

#include <memory>

#include "content/Theme.h"
#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tb {

using namespace ui::theme;

namespace {
// Starts the background load of the menu scene and shows its progress on the bar.
class SceneLoader : public Behaviour {
  public:
    ui::Image* bar = nullptr;
    ui::Text* percent = nullptr;

    void Start() override {
        op_ = Engine::Current()->scenes().LoadSceneAsync(1);
        log::Info("loading the menu scene");
    }
    void Update() override {
        if (!op_) return;
        // Activation waits at 0.9; the bar fills the rest as the scene switches.
        const float shown = op_->isDone() ? 1.f : op_->progress() / 0.9f;
        if (bar) bar->fillAmount = shown < 0 ? 0 : (shown > 1 ? 1 : shown);
        if (percent)
            percent->text = std::to_string(static_cast<int>(bar ? bar->fillAmount * 100.f : 0.f)) + "%";
        if (op_->isDone()) op_.reset();
    }

  private:
    std::shared_ptr<AsyncOperation> op_;
};
}  // namespace

void BuildLoaderScene() {
    GameObject* camObj = GameObject::Create("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = {0.05f, 0.06f, 0.14f, 1};

    GameObject* canvas = MakeCanvas("LoadingCanvas", 10);
    Transform* c = canvas->transform();
    GameObject* bg = Node(c, "Backdrop", {{1280, 720}, {0, 0}});
    bg->GetComponent<ui::RectTransform>()->Stretch();
    auto* img = bg->AddComponent<ui::Image>();
    img->color = {0.12f, 0.14f, 0.32f, 1};
    img->gradientBottom = {0.3f, 0.3f, 0.4f, 1};
    Title(c, "Title", "THROTTLE BRAWL", {{900, 130}, {0, 70}}, 96);
    Label(c, "Loading", "LOADING", {{400, 40}, {0, -40}}, 28, true, kMuted);
    auto* loader = GameObject::Create("Loader")->AddComponent<SceneLoader>();
    loader->bar = FillBar(c, "Progress", {{640, 30}, {0, -90}}, kOrange);
    loader->bar->fillAmount = 0;
    loader->percent = Label(c, "Percent", "0%", {{200, 36}, {0, -136}}, 26, true);
}

}  // namespace tb

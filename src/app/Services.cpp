#include <memory>

#include "app/Application.h"
#include "app/Identity.h"
#include "app/Install.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/services/AppServices.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiSystem.h"

namespace tb {

namespace {
template <typename T, typename... A>
T* Own(Engine& engine, OwnedSystems& owned, A&&... args) {
    auto s = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = s.get();
    engine.AddSystem(raw);
    owned.push_back(std::move(s));
    return raw;
}
}  // namespace

void InstallServices(Engine& engine, const Options& options, OwnedSystems& owned) {
    AppServices::ClearQuit();
    if (options.headless) {
        // A scripted run never starts a browser; the address is still checked and logged.
        AppServices::SetUrlOpener([](const std::string& url) {
            log::Info("(headless) not opening {}", url);
            return true;
        });
    }
    // Input first, so everything after it in the frame sees this frame's state.
    Own<input::InputSystem>(engine, owned,
                            input::InputOptions{.useDevices = !options.headless,
                                                .replayFile = options.inputFile,
                                                .recordFile = options.recordFile,
                                                .recordingHeader = kRecordingHeader});
    Own<ui::UiSystem>(engine, owned, !options.headless || !options.screenshotFile.empty());
    Own<tween::TweenSystem>(engine, owned);
    Own<AudioSystem>(engine, owned, options.headless);
}

}  // namespace tb

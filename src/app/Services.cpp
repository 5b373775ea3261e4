#include <memory>

#include "app/Application.h"
#include "app/Identity.h"
#include "app/Install.h"
#include "app/Publisher.h"
#include "monetization/AdPanels.h"
#include "monetization/AdScreens.h"
#include "monetization/GDPRAndATT.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/services/AppServices.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/services/MainThread.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/WebService.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/OverlaySystem.h"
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
// A controller plays the whole game through the keys' bindings: A presses (and is nitro while
// riding), B goes back, X kicks, Y punches, the left shoulder brakes, the right one changes the
// camera, Start pauses and the pad moves the focus (and steers, brakes and burns nitro).
void BindControllerButtons(input::InputSystem& in) {
    using input::PadButton;
    in.BindPadButton(PadButton::A, KeyCode::Return);
    in.BindPadButton(PadButton::B, KeyCode::Escape);
    in.BindPadButton(PadButton::Back, KeyCode::Escape);
    in.BindPadButton(PadButton::Start, KeyCode::P);
    in.BindPadButton(PadButton::X, KeyCode::K);
    in.BindPadButton(PadButton::Y, KeyCode::J);
    in.BindPadButton(PadButton::LeftShoulder, KeyCode::S);
    in.BindPadButton(PadButton::RightShoulder, KeyCode::C);
    in.BindPadButton(PadButton::DpadUp, KeyCode::UpArrow);
    in.BindPadButton(PadButton::DpadDown, KeyCode::DownArrow);
    in.BindPadButton(PadButton::DpadLeft, KeyCode::LeftArrow);
    in.BindPadButton(PadButton::DpadRight, KeyCode::RightArrow);
}
}  // namespace

bool FirstLaunchMayGoFullScreen(const Options& options) {
    return !options.headless && !options.autoplay && options.ads.empty() && options.inputFile.empty() &&
           options.screenshotFile.empty() && !options.windowSizeGiven;
}

void InstallServices(Engine& engine, const Options& options, OwnedSystems& owned) {
    AppServices::ClearQuit();
    AppServices::SetFocused(true);  // a new run starts with the player's attention
    if (options.headless) {
        // A scripted run never starts a browser; the address is still checked and logged.
        AppServices::SetUrlOpener([](const std::string& url) {
            log::Info("(headless) not opening {}", url);
            return true;
        });
        // No window, no clipboard: the shared text is kept and logged instead.
        ShareSheet::SetHandler([](const std::string&, const std::string& text) {
            log::Info("(headless) shared text: {}", text);
            return ShareSheet::Result::Copied;
        });
    } else {
        ShareSheet::ResetHandler();
    }
    // Input first, so everything after it in the frame sees this frame's state.
    auto* input = Own<input::InputSystem>(engine, owned,
                                          input::InputOptions{.useDevices = !options.headless,
                                                              .replayFile = options.inputFile,
                                                              .recordFile = options.recordFile,
                                                              .recordingHeader = kRecordingHeader});
    BindControllerButtons(*input);
    Own<ui::UiSystem>(engine, owned, !options.headless || !options.screenshotFile.empty());
    // After the canvases, so the immediate-mode overlays draw over them.
    Own<ui::OverlaySystem>(engine, owned, !options.headless || !options.screenshotFile.empty());
    Own<tween::TweenSystem>(engine, owned);
    Own<AudioSystem>(engine, owned, options.headless);
    // The publisher's documents and pictures; reachability is measured against its storage.
    auto* web = Own<WebService>(engine, owned);
    web->SetOffline(options.offline);
    const std::string storage = ChoosePublisherStorage(options);
    web->SetReachabilityTarget(storage);
    // The house advertisement network reads the same storage; its answers, and every other
    // callback queued for the main thread, run at the start of the frame.
    auto* house = Own<ads::HouseAdNetwork>(engine, owned, storage, web);
    house->SetNoFill(options.ads == "none");
    ads::AdNetwork::Install(house);
    Own<MainThreadDispatcher>(engine, owned);
    MainThreadDispatcher::Clear();
    // Who watches the advertisements: the player, or in scripted runs the built-in viewer, which
    // also answers the consent form with "Accept".
    const bool scripted = options.headless || options.autoplay || !options.ads.empty();
    AdScreens::viewer = options.ads == "close" ? AdScreens::Viewer::Close
                        : scripted             ? AdScreens::Viewer::Watch
                                               : AdScreens::Viewer::Person;
    GDPRAndATT::autoAccept = scripted;
    FullScreenController::allowed = FirstLaunchMayGoFullScreen(options);
}

}  // namespace tb

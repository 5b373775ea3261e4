/*
 * Owns the SDL window and its GL context, and gives the main loop its events, buffer swaps and
 * frame pacing. Open builds everything or returns null. PumpEvents turns SDL events into a few
 * flags and a time of last input; WaitWhileAway, PaceFrame and the one-shot Take methods act on
 * those later. Screen is kept at the drawable's pixel size, which can differ from the window's own
 * size on high-density displays. WritePng stands apart and needs no window.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/PlatformHooks.h"
#include "platform/Screen.h"
#include "platform/render/GlProgram.h"
#include "platform/services/AppServices.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC defines this macro, while Clang answers through __has_feature. That test sits in a nested
// #if because a preprocessor without __has_feature could not parse the call.
#define TB_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TB_LEAK_CHECKED 1
#endif
#endif
#if defined(TB_LEAK_CHECKED) && defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace tb {

namespace {
bool InitVideo(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    // Copied now because a second attempt overwrites SDL's error text; the caller is told why the
    // real display failed, not the fallback.
    const std::string first = SDL_GetError();
    // With no display and no driver chosen, fall back to EGL offscreen so pictures still work.
    if (!std::getenv("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    if (error) *error = "no video: " + first;
    return false;
}

// Mesa's DRI drivers (swrast_dri.so here) keep a few small allocations in statics they never free.
// Once SDL unloads the driver at shutdown, LeakSanitizer finds them unreachable inside a module it
// can no longer name, so no suppression can match them. In the leak-checked build the driver stays
// mapped for the rest of the process, which keeps them reachable; our own leaks are still reported.
void KeepGlDriverMapped() {
#if defined(TB_LEAK_CHECKED) && defined(__linux__) && !defined(__ANDROID__)
    // The walk over loaded modules only collects names; dlopen waits until it is over, so the
    // module list is not touched from inside the callback.
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) -> int {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.ends_with("_dri.so")) static_cast<std::vector<std::string>*>(out)->emplace_back(name);
            return 0;
        },
        &drivers);
    // RTLD_NOLOAD finds a module only if it is already loaded, and RTLD_NODELETE then pins it. The
    // driver must therefore be loaded by now, which is why Open calls this after making the
    // context.
    for (const std::string& d : drivers) dlopen(d.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

// SDL reads these when it creates a window as well as the context, so they must be set before
// SDL_CreateWindow. The reset clears what the previous attempt asked for.
void SetContextAttributes(bool es) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}
}  // namespace

std::unique_ptr<Window> Window::Open(const Config& cfg, std::string* error) {
    if (!InitVideo(error)) return nullptr;
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<Window> w(new Window());
    w->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (cfg.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    // Each attempt gets a new window, because the pixel format chosen at creation depends on the
    // attributes. ES goes first; the loop stops at the first context that works.
    for (bool es : {true, false}) {
        SetContextAttributes(es);
        SDL_Window* sw = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          cfg.width, cfg.height, flags);
        if (!sw) continue;
        SDL_GLContext ctx = SDL_GL_CreateContext(sw);
        if (!ctx) {
            log::Info("no {} context: {}", es ? "GLES 3.0" : "GL 3.3 core", SDL_GetError());
            SDL_DestroyWindow(sw);
            continue;
        }
        w->window_ = sw;
        w->context_ = ctx;
        w->desktopGl_ = !es;
        break;
    }
    // The error text is copied before SDL shuts down. The Window holds neither handle here, so its
    // destructor leaves the video subsystem alone and the quit below is the one that balances
    // InitVideo.
    if (!w->context_) {
        if (error) *error = std::string("no GL context: ") + SDL_GetError();
        w.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(w->window_), w->context_);
    KeepGlDriverMapped();
    // A refused swap interval is not fatal, since PaceFrame sleeps where the swap does not wait.
    // It is logged only when vsync was asked for.
    if (SDL_GL_SetSwapInterval(cfg.vsync ? 1 : 0) != 0 && cfg.vsync) log::Info("vsync is not available here");
    w->UpdateScreenSize();
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(w->window_));
    // SDL reports a rate of 0 when it does not know it; the default of 60 then stays, and
    // PaceFrame can divide by it.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        w->refreshHz_ = mode.refresh_rate;
    log::Info("window {}x{} on '{}' with a {} context", w->drawableWidth(), w->drawableHeight(), w->driver_,
              w->desktopGl_ ? "desktop GL 3.3" : "GLES 3.0");
    return w;
}

// Teardown runs in reverse order of creation: context, window, then the video subsystem.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return h;
}

void Window::UpdateScreenSize() {
    Screen::SetSize(drawableWidth(), drawableHeight());
}

// Empties the queue even after a quit request, so later events still reach the hooks and the
// flags; only the return value remembers the quit.
bool Window::PumpEvents() {
    bool keepGoing = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        hooks::DispatchEvent(&e);
        // This first switch only stamps the time of last input, which ends PaceFrame's idle rate.
        // Key presses are stamped in the second switch, where F11 is handled too.
        switch (e.type) {
            case SDL_KEYUP:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEWHEEL:
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
            case SDL_CONTROLLERAXISMOTION:
            case SDL_JOYBUTTONDOWN:
            case SDL_TEXTINPUT:
                lastInput_ = std::chrono::steady_clock::now();
                break;
            default:
                break;
        }
        switch (e.type) {
            case SDL_QUIT:
                keepGoing = false;
                break;
            case SDL_KEYDOWN:
                lastInput_ = std::chrono::steady_clock::now();
                // Held keys send repeats; without this test, holding F11 would flip the mode over
                // and over.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                    ToggleFullscreen();
                    toggled_ = true;
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateScreenSize();
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    hasFocus_ = false;
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    hasFocus_ = true;
                else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                         e.window.event == SDL_WINDOWEVENT_HIDDEN)
                    minimized_ = true;
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                         e.window.event == SDL_WINDOWEVENT_SHOWN ||
                         e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                    minimized_ = false;
                // Kept out of the chain above, whose first branch already takes SIZE_CHANGED: a
                // resize must both update Screen and ask for a redraw.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    exposed_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                background_ = true;
                break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                background_ = false;
                break;
            default:
                break;
        }
    }
    // A size switched without a size event (full screen set through the app services, or a
    // driver that sends none): the picture follows the drawable and is drawn whole again.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    // A zero size is ignored, so Screen keeps its last usable one.
    if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height())) {
        Screen::SetSize(w, h);
        exposed_ = true;
    }
    // Reported once, after the whole queue: losing and regaining focus within one call ends as
    // focused. A window that has focus but is minimised counts as unfocused.
    AppServices::SetFocused(hasFocus_ && !minimized_ && !background_);
    return keepGoing;
}

// With a null event pointer SDL leaves the event that woke it in the queue, so the next PumpEvents
// still handles it. A visible window returns at once.
void Window::WaitWhileAway(int milliseconds) {
    // Nothing is seen and nothing heard: wake for the next event or a slow tick, not every vsync.
    if (minimized_ || background_) SDL_WaitEventTimeout(nullptr, milliseconds);
}

void Window::Swap() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
    gl::AfterSwap();
}

// Holds passes to a schedule kept in lastPace_. At 60 Hz the period is about 16.7 ms and the
// threshold 15 ms: a pass of 5 ms sleeps some 11.7 ms more, while one of 16 ms goes straight
// through.
void Window::PaceFrame() {
    using Clock = std::chrono::steady_clock;
    const auto now = Clock::now();
    // Left alone, a page that only shows decorative motion needs no more than its idle rate.
    constexpr auto kIdleAfter = std::chrono::seconds(2);
    const double idleHz = AppServices::idleFrameRate();
    // The idle rate counts only when set, lower than the display's, and after more than two
    // seconds without input. At 30 Hz the period is 33.3 ms, so even a pass held by a 60 Hz vsync
    // sleeps.
    const double hz =
        idleHz > 0 && idleHz < refreshHz_ && now - lastInput_ > kIdleAfter ? idleHz : refreshHz_;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
    // A swap that waited for the display took about a period already; only a pass clearly
    // shorter than that is held back, so working vsync is never slowed down further.
    if (lastPace_ != Clock::time_point{} && now - lastPace_ < period * 9 / 10) {
        std::this_thread::sleep_until(lastPace_ + period);
        // Moves on by exactly one period rather than to the time of waking, so small oversleeps do
        // not add up. When the wake-up is more than a period late, the schedule restarts from now
        // instead of rushing passes to catch up.
        lastPace_ += period;
        if (Clock::now() - lastPace_ > period) lastPace_ = Clock::now();
    } else {
        lastPace_ = now;
    }
}

// Uses desktop full screen, which keeps the display's resolution. Screen is updated at once rather
// than with the next pumped event; on failure it is left as it was.
void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
        0) {
        log::Error("full screen could not be switched: {}", SDL_GetError());
        return;
    }
    UpdateScreenSize();
}

bool Window::fullscreen() const {
    // SDL's desktop full-screen flag includes this bit, so the test covers both full-screen modes.
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(window_)) & SDL_WINDOW_FULLSCREEN) != 0;
}

// The PNG is encoded in memory before the file is opened, so bad input or a failed encode does not
// truncate a picture already at that path.
bool WritePng(const std::string& path, const std::vector<unsigned char>& rgba, int w, int h,
              std::string* why) {
    const auto fail = [&](const std::string& reason) {
        log::Error("---------- could not write the picture {}: {}", path, reason);
        if (why) *why = reason;
        return false;
    };
    // Extra bytes are accepted and ignored; too few would make the encoder read past the end. A
    // 2x2 picture needs 16.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
        return fail("there is no picture to write");
    std::vector<unsigned char> png;
    // Captures nothing, so it converts to the plain function pointer stb expects; the vector comes
    // in through `out`. Appending copes with output that arrives in several pieces.
    const auto append = [](void* out, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(out)->insert(
            static_cast<std::vector<unsigned char>*>(out)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4))
        return fail("it could not be encoded");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail(std::strerror(errno));
    // fwrite may only fill the stream's buffer; the flush pushes the bytes out, so a full disk
    // shows up here.
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size() && std::fflush(f) == 0;
    // Saved because fclose can overwrite errno.
    const int writeErrno = errno;
    // fclose stands first so that it runs even after a failed write. The reason comes from the
    // write if that failed, otherwise from the close.
    if (std::fclose(f) != 0 || !written) return fail(std::strerror(written ? errno : writeErrno));
    log::Info("picture written to {} ({}x{})", path, w, h);
    return true;
}

}  // namespace tb

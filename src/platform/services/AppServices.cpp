/*
 * Connects the game to the desktop through SDL: web addresses, quitting, focus, screen sleep and
 * full screen. Addresses pass a strict check before they reach a replaceable opener function. The
 * window calls look up the current window at the time of the call and do without one when video is
 * not running, while the wishes for full screen and sleep are remembered in static fields either
 * way.
 */
#include "platform/services/AppServices.h"

#include <SDL.h>

#include <cctype>

#include "platform/Log.h"

#ifndef TB_VERSION
#define TB_VERSION "0.0.0"
#endif

namespace tb {

namespace {

AppServices::UrlOpener& Opener() {
    // Built on first use and returned by reference, so SetUrlOpener can assign a replacement in
    // place.
    static AppServices::UrlOpener o = [](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) {
            log::Error("---------- could not open '{}': {}", url, SDL_GetError());
            return false;
        }
        return true;
    };
    return o;
}

// `prefix` must already be lower case, since only the characters of `s` are lowered.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// SDL reports the window whose GL context is current on the calling thread, so the result can be
// null even with video running; callers treat null as no window.
SDL_Window* CurrentWindow() {
    return SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentWindow() : nullptr;
}

}  // namespace

std::string AppServices::version() {
    return TB_VERSION;
}

std::filesystem::path AppServices::executableDirectory() {
    // SDL allocates this string; the path copies it before it is freed.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path p(base);
    SDL_free(base);
    return p;
}

bool AppServices::IsOpenableAddress(std::string_view url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (url.size() > 4096) return false;
    // Spaces, quotes and control characters have no place in an address and are how an address
    // turns into something else when a helper program parses it.
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes above 0x7F pass, so UTF-8 text in an address is accepted.
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>')
            return false;
    }
    const std::string_view after = url.substr(rest);
    // The host part ends at the first of these characters or at the end of the text. For
    // "user@host:80/path" the authority is "user@host:80", and cutting after the last '@' leaves
    // "host:80".
    const size_t hostEnd = after.find_first_of("/?#");
    std::string_view authority = after.substr(0, hostEnd);
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    // Refuses a missing host, a port without a host, and a leading '-', which a helper program
    // could take for an option.
    if (authority.empty() || authority.front() == ':' || authority.front() == '-') return false;
    return true;
}

bool AppServices::OpenURL(std::string_view url) {
    if (!IsOpenableAddress(url)) {
        log::Error("---------- refused to open '{}': only http and https addresses are opened", url);
        return false;
    }
    // Recorded before the opener runs, so lastOpenedUrl also holds an address that failed to open,
    // but not a refused one.
    last_ = std::string(url);
    log::Info("opening {}", last_);
    return Opener()(last_);
}

void AppServices::SetUrlOpener(UrlOpener opener) {
    // An empty function is ignored, so OpenURL has something to call.
    if (opener) Opener() = std::move(opener);
}

void AppServices::Quit() {
    quit_ = true;
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }
}

void AppServices::MoveToBackground() {
    if (SDL_Window* w = CurrentWindow()) SDL_MinimizeWindow(w);
}

void AppServices::SetFocused(bool focused) {
    // Repeated reports raise nothing. The state starts as focused, so a first report of true is
    // silent as well.
    if (focused == focused_) return;
    // Stored before the notification, so listeners that ask focused() get the new state.
    focused_ = focused;
    log::Info(focused ? "back in focus" : "out of focus");
    FocusArgs args;
    args.focused = focused;
    focusChanged.Raise(nullptr, args);
}

void AppServices::SetSleepTimeout(int timeout) {
    // Kept even when video is not running; in that case the screen saver is left as it is.
    sleepTimeout_ = timeout;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (timeout == kNeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void AppServices::SetFullScreen(bool on) {
    fullScreen_ = on;
    // A hidden window only makes pictures; it never takes over the screen.
    SDL_Window* w = CurrentWindow();
    if (!w || (SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN)) return;
    if (SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log::Error("full screen could not be switched: {}", SDL_GetError());
}

bool AppServices::fullScreen() {
    // The window's own state wins over the last request. SDL's desktop full-screen flag contains
    // the SDL_WINDOW_FULLSCREEN bit, so this test covers both kinds.
    if (SDL_Window* w = CurrentWindow()) return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
    return fullScreen_;
}

}  // namespace tb

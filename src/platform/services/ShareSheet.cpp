/*
 * Passes a shared text to a replaceable handler, by default one that copies it to the SDL
 * clipboard, and remembers the text for lastText.
 */
#include "platform/services/ShareSheet.h"

#include <SDL.h>

#include "platform/Log.h"

namespace tb {

namespace {

ShareSheet::Result ToClipboard(const std::string& /*title*/, const std::string& text) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        log::Error("---------- share: there is no clipboard without a window");
        return ShareSheet::Result::Failed;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        log::Error("---------- share: could not copy to the clipboard: {}", SDL_GetError());
        return ShareSheet::Result::Failed;
    }
    return ShareSheet::Result::Copied;
}

ShareSheet::Handler& Current() {
    // A function-local static is built on first use, so a handler can be set even during static
    // initialization.
    static ShareSheet::Handler h = ToClipboard;
    return h;
}

}  // namespace

ShareSheet::Result ShareSheet::Share(const std::string& title, const std::string& text) {
    last_ = text;
    log::Info("share '{}'", title);
    return Current()(title, text);
}

void ShareSheet::SetHandler(Handler handler) {
    // An empty handler is ignored, which keeps Share's call valid.
    if (handler) Current() = std::move(handler);
}

void ShareSheet::ResetHandler() {
    Current() = ToClipboard;
}

}  // namespace tb

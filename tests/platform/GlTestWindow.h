// A small hidden window with a GL context and no vsync, for tests that draw (offscreen unless
// the environment names a video driver).
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/Window.h"

namespace tbtest {

// Null where no GL context can be made here, with the reason in `error`.
inline std::unique_ptr<tb::Window> OpenHiddenWindow(int width, int height, std::string* error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    tb::Window::Config cfg;
    cfg.hidden = true;
    cfg.vsync = false;
    cfg.width = width, cfg.height = height;
    return tb::Window::Open(cfg, error);
}

}  // namespace tbtest

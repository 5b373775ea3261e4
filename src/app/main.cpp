#include <cstdlib>

#include "app/Application.h"
#include "platform/Log.h"
#include "platform/MemoryTuning.h"

int main(int argc, char** argv) {
    tb::memory::TuneAllocator();
    // Mesa's software rasterizer starts a drawing thread per core; past eight, this game's frames
    // come no faster and the threads spend more time handing work to one another. A player's own
    // LP_NUM_THREADS stays as set; other drivers ignore it.
    setenv("LP_NUM_THREADS", "8", 0);
    tb::Options options;
    if (auto code = tb::ParseOptions(argc, argv, options)) return *code;
    tb::log::Init(options.headless, options.verbose);
    tb::Application app(std::move(options));
    return app.Run();
}

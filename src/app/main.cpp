#include "app/Application.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
    tb::Options options;
    if (auto code = tb::ParseOptions(argc, argv, options)) return *code;
    tb::log::Init(options.headless, options.verbose);
    tb::Application app(std::move(options));
    return app.Run();
}

#include "platform/Object.h"

namespace tb {
namespace {
uint64_t g_nextId = 1;
}
Object::Object() : id_(g_nextId++), alive_(std::make_shared<bool>(true)) {}
Object::~Object() {
    *alive_ = false;
}
}  // namespace tb

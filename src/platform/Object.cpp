/*
 * Numbers objects upward from 1, gives each a shared life flag that turns false on destruction,
 * and draws their memory from the spare blocks.
 */
#include "platform/Object.h"

#include "platform/SpareBlocks.h"

namespace tb {
namespace {
uint64_t g_nextId = 1;
}
Object::Object() : id_(g_nextId++), alive_(std::allocate_shared<bool>(spare::Allocator<bool>(), true)) {}
void* Object::operator new(std::size_t size) {
    return spare::Take(size);
}
// The virtual destructor makes size that of the complete object, matching what operator new asked
// for.
void Object::operator delete(void* p, std::size_t size) noexcept {
    spare::Give(p, size);
}
Object::~Object() {
    *alive_ = false;
}
}  // namespace tb

#include "platform/MemoryTuning.h"

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tb::memory {

void TuneAllocator() {
#if defined(__GLIBC__)
    // Unset, glibc raises its threshold to the largest block freed so far (up to 32 MiB): after
    // the first decoded picture, blocks that size come from the heap and are not given back.
    constexpr int kOwnMappingFrom = 256 * 1024;
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (tunables && std::strstr(tunables, "mmap_threshold")) return;
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
#endif
}

void GiveBackFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace tb::memory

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
    // Setting the threshold also fixes the heap's trim point at 128 KiB. The software renderer
    // allocates and frees some 3-5 MB of small blocks every frame it draws: trimmed at 128 KiB,
    // that memory went back to the system and was faulted in afresh each frame (a tenth of the
    // menu's processor time). Free space up to this much stays at the heap's top.
    constexpr int kKeepAtTop = 8 * 1024 * 1024;
    if (!tunables || !std::strstr(tunables, "trim_threshold")) mallopt(M_TRIM_THRESHOLD, kKeepAtTop);
#endif
}

void GiveBackFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace tb::memory

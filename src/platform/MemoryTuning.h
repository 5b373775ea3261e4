#pragma once
// How the C library's allocator keeps this game's memory.

namespace tb::memory {

// Call first thing in main, before any thread starts. Blocks of 256 KiB and more (decoded
// pictures, file contents, the graphics driver's buffers and compiler work) get mappings of their
// own that go back to the system when freed, instead of staying in the heap as holes that later
// small blocks only partly fill. Up to 8 MiB of free heap is kept at its top between frames, so
// the graphics driver's per-frame blocks are not handed back and faulted in again every frame. A
// player's own GLIBC_TUNABLES settings for either stay as set; other C libraries are left alone.
void TuneAllocator();

// Hands whole free pages inside the heap back to the system (after a burst of work that freed
// much, such as building shaders). Costs a walk of the heap: not for every frame.
void GiveBackFreePages();

}  // namespace tb::memory

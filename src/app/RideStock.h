#pragma once
// Spare blocks laid in when a level is built, so that a ride at its busiest (traffic, coin rows,
// pickups, rivals and blows alive at once) takes its objects from them and not from the heap.

namespace tb::level {

// Fills each size class's spare list up to what a ride has been measured to ask of it beyond what
// is in use when the level has been built (about 290 KB in all), and lays in the spare see-through
// copies for blockers that fade. Does nothing off the main thread.
void StockRideBlocks();

}  // namespace tb::level

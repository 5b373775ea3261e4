#include "app/RideStock.h"

#include <cstddef>

#include "bike/ClearView.h"
#include "content/Models.h"
#include "platform/SpareBlocks.h"

namespace tb::level {

namespace {

struct ClassStock {
    std::size_t bytes;  // a block size (one size class)
    std::size_t count;  // blocks of it a ride has in use at once beyond those in use at its start
};

// The most a ride asked of each class, over the autoplay's rides of levels 1, 4 and 15 (to their
// finish), the bare ride of level 4 and level 15 against six rivals (bench/ride_stock_bench.cpp
// measures it again). Blocks are by size, so a type that grows moves to another class: the table
// then misses a little until it is measured again, and a ride asks the heap as it used to.
constexpr ClassStock kRideStock[] = {
    {16, 534}, {32, 1293}, {48, 27}, {64, 38},  {80, 2},    {96, 15},   {112, 247}, {128, 46},
    {144, 57}, {160, 349}, {176, 9}, {192, 18}, {208, 41},  {224, 305}, {240, 13},  {256, 5},
    {272, 18}, {288, 15},  {304, 2}, {336, 12}, {416, 8},   {432, 1},   {528, 7},   {544, 13},
    {576, 7},  {624, 1},   {864, 2}, {1152, 2}, {1440, 11}, {1728, 2},  {1760, 5},
};

}  // namespace

void StockRideBlocks() {
    for (const ClassStock& s : kRideStock) spare::Stock(s.bytes, s.count);
    // See-through copies for blockers that fade, in the shape of a paint (the same properties:
    // a copy assigned another paint then reuses its own storage).
    ViewBlocker::StockSpareCopies(*models::BikePaint(0));
}

}  // namespace tb::level

#pragma once
// One seeded generator for the whole game. Integer ranges are half-open [a, b); real ranges are
// closed [a, b].
#include <cstdint>

namespace tb::Random {

void Seed(uint64_t seed);
// [a, b); returns a when b <= a.
int Range(int a, int b);
// [a, b], both ends included.
float Range(float a, float b);
// [0, 1].
float Value();

}  // namespace tb::Random

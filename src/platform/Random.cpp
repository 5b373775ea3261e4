#include "platform/Random.h"

#include <random>

namespace tb::Random {
namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 gen(12345);
    return gen;
}
}  // namespace

void Seed(uint64_t seed) {
    Gen().seed(seed);
}

int Range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(Gen());
}

float Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    const uint64_t bits = Gen()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / double((1u << 24) - 1));
}

float Range(float a, float b) {
    return a + (b - a) * Value();
}

}  // namespace tb::Random

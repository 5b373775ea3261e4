#pragma once
// What a fuzz target checks beyond "no crash": a broken promise stops the run at once, with the
// promise named, so libFuzzer keeps the input that broke it.
#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond)                                                                    \
    do {                                                                                    \
        if (!(cond)) {                                                                      \
            std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (0)

namespace fuzz {
// The readers log every refusal; a million refusals would only slow the search.
inline void Quiet() {
    spdlog::set_level(spdlog::level::off);
}
}  // namespace fuzz

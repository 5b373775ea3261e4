// The game's synthesized sounds.
#include "content/Sounds.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tb {
namespace {

TEST(Audio, EveryClipIsSynthesizedWithSoundInIt) {
    for (const std::string& name : ClipNames()) {
        const AudioClipPtr c = GetClip(name);
        ASSERT_TRUE(c) << name;
        EXPECT_GT(c->length(), 0.02f) << name;
        EXPECT_LT(c->length(), 20.f) << name;
        int peak = 0;
        for (int16_t s : c->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // Each recipe states its length so that a clip's timing is known before it is made.
        EXPECT_EQ(c->samples().size(), c->sampleCount()) << name;
        EXPECT_GT(peak, 20000) << name;  // normalised, not a whisper
    }
    EXPECT_EQ(GetClip("coin"), GetClip("coin"));
    EXPECT_EQ(GetClip("no such sound"), nullptr);
}

}  // namespace
}  // namespace tb

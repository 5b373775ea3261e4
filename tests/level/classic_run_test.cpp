// A classic run's distance count and the draws its spawners share.
#include <gtest/gtest.h>

#include <string>

#include "level/ClassicSpawns.h"
#include "level/GamePlayController.h"
#include "platform/Random.h"

using namespace tb;

TEST(ClassicRunDistance, TenUnitsOfRoadAreAMetreFromTheStartOfTheRoad) {
    EXPECT_EQ(GamePlayController::DistanceAt(-1104.015f), 0);
    EXPECT_EQ(GamePlayController::DistanceAt(895.985f), 200);
    EXPECT_EQ(GamePlayController::DistanceAt(-1104.015f + 14.9f), 1);
    EXPECT_EQ(GamePlayController::DistanceAt(-1104.015f + 4.f), 0);
}

TEST(ClassicSpawns, ADrawEqualToTheLastIsDrawnOnceMoreAndASecondEqualDrawSkips) {
    Random::Seed(11);
    int skips = 0, placed = 0;
    int last = 0;
    for (int i = 0; i < 400; ++i) {
        const int before = last;
        const int r = classic::DrawUnlike(last, 0, 2);
        if (r < 0) {
            ++skips;
            EXPECT_EQ(last, before);  // a skipped turn remembers nothing
        } else {
            ++placed;
            EXPECT_NE(r, before);
            EXPECT_EQ(last, r);
        }
    }
    // From two templates: a quarter of the turns are skipped.
    EXPECT_GT(skips, 60);
    EXPECT_LT(skips, 140);
    EXPECT_EQ(skips + placed, 400);
}

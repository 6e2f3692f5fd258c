// The platform core: the random stream, the tick counter and the resource table.
#include <gtest/gtest.h>

#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/system/resources.h"

namespace {

TEST(RandomStream, MatchesTheHandheldRuntime) {
    // Seed 1 gives the runtime's well-known opening values.
    platform::SeedRand(1);
    EXPECT_EQ(platform::Rand(), 41);
    EXPECT_EQ(platform::Rand(), 18467);
    EXPECT_EQ(platform::Rand(), 6334);
    platform::SeedRand(0);
    EXPECT_EQ(platform::Rand(), 38);
    // One step from state 0 leaves just the generator's increment, and the value drawn above is
    // its upper half: 2531011 / 65536 = 38.6, so 38.
    EXPECT_EQ(platform::RandState(), 2531011u);
}

uint32_t fixed_ticks = 0;
uint32_t FixedTicks() { return fixed_ticks; }

TEST(TickCounter, FollowsItsSourceAndWraps) {
    platform::SetTickSource(FixedTicks);
    fixed_ticks = 0xFFFFFFF0u;
    uint32_t before = platform::TickCount();
    fixed_ticks += 0x20;  // wraps past zero
    EXPECT_EQ(platform::TickCount(), 0x10u);
    // The unsigned counter went from 0xFFFFFFF0 to 0x10, yet the signed difference is still 0x20.
    EXPECT_EQ(platform::TickDifference(platform::TickCount(), before), 0x20);
    EXPECT_EQ(platform::TickDifference(before, platform::TickCount()), -0x20);
    platform::SetTickSource(nullptr);
}

TEST(ResourceTable, OverrideHidesAndRestores) {
    static const uint8_t bytes[] = {1, 2, 3};
    static const platform::ResourceEntry fake[] = {{"RCDATA", 7, {bytes, 3}}};
    platform::OverrideResources(fake);
    EXPECT_EQ(platform::FindResource("RCDATA", 7).size(), 3u);
    EXPECT_TRUE(platform::FindResource("RCDATA", 8).empty());
    EXPECT_TRUE(platform::FindResource("BITMAP", 7).empty());
    platform::OverrideResources({});
}

}  // namespace

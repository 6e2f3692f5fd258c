// Whole-factor scaling, letterboxing and mapping the mouse back to the screen.
#include <gtest/gtest.h>

#include "platform/sdl/viewport.h"

namespace {

using platform::sdl::FitViewport;
using platform::sdl::StartScale;
using platform::sdl::Viewport;
using platform::sdl::WindowToDevice;

TEST(Viewport, LargestWholeFactorCentred) {
    struct Case {
        int Width, Height, Scale, Left, Top;
    } cases[] = {
        {480, 640, 2, 0, 0},     // exact
        {481, 641, 2, 0, 0},     // odd pixel left over goes right and down
        {1000, 700, 2, 260, 30}, // height decides
        {720, 1920, 3, 0, 480},  // width decides
        {239, 319, 1, 0, 0},     // smaller than the screen: still factor 1
    };
    for (const Case& c : cases) {
        Viewport v = FitViewport(c.Width, c.Height);
        EXPECT_EQ(v.Scale, c.Scale) << c.Width << "x" << c.Height;
        EXPECT_EQ(v.Left, c.Left) << c.Width << "x" << c.Height;
        EXPECT_EQ(v.Top, c.Top) << c.Width << "x" << c.Height;
    }
}

TEST(Viewport, StartsAtLeastTwiceTheScreen) {
    EXPECT_EQ(StartScale(800, 600), 2);    // a small display still gets 2
    EXPECT_EQ(StartScale(1920, 1000), 2);  // 3 * 320 and a frame do not fit 1000
    EXPECT_EQ(StartScale(1920, 1400), 4);
    EXPECT_EQ(StartScale(3840, 2100), 6);
}

TEST(Viewport, WindowPixelsMapBackToDevicePixels) {
    Viewport v{3, 100, 10};  // screen at (100,10), 720 by 960
    int x = -1, y = -1;
    ASSERT_TRUE(WindowToDevice(v, 100, 10, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    ASSERT_TRUE(WindowToDevice(v, 102, 12, x, y));  // same device pixel
    EXPECT_EQ(x, 0);
    ASSERT_TRUE(WindowToDevice(v, 100 + 719, 10 + 959, x, y));
    EXPECT_EQ(x, 239);
    EXPECT_EQ(y, 319);
    // On the bars: just outside each edge, even by less than a device pixel.
    EXPECT_FALSE(WindowToDevice(v, 99, 500, x, y));
    EXPECT_FALSE(WindowToDevice(v, 98, 500, x, y));
    EXPECT_FALSE(WindowToDevice(v, 300, 9, x, y));
    EXPECT_FALSE(WindowToDevice(v, 820, 500, x, y));
    EXPECT_FALSE(WindowToDevice(v, 300, 970, x, y));
}

}  // namespace

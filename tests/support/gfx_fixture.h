// An off-screen 240 by 320 screen with a context on it, for pixel tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/draw/bitmap.h"
#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_context.h"
#include "platform/draw/gfx_draw.h"
#include "platform/draw/gfx_objects.h"

// Gives each test a 240 by 320 bitmap filled with Paper and a context that draws on it. A test
// draws through dc, then reads single pixels back with At or counts the changed ones with Touched.
struct ScreenFixture : ::testing::Test {
    static constexpr platform::Colour Paper = 0x123456;
    platform::Bitmap* screen = nullptr;
    platform::DrawContext* dc = nullptr;

    void SetUp() override {
        screen = platform::CreateColourBitmap(240, 320);
        ASSERT_NE(screen, nullptr);
        dc = platform::CreateContextOn(screen, {0, 0}, {0, 0, 240, 320});
        ASSERT_NE(dc, nullptr);
        Clear(Paper);
    }
    void TearDown() override {
        // The context goes first, since it draws on the bitmap.
        platform::ReleaseContext(dc);
        platform::ReleaseBitmap(screen);
    }
    void Clear(platform::Colour c) {
        platform::PixelRows rows = platform::ColourPixels(screen);
        // Stride is counted in pixels here, so any padding past the visible width is filled too.
        for (int i = 0; i < rows.Height * rows.Stride; ++i) rows.Pixels[i] = c;
    }
    platform::Colour At(int x, int y) const { return platform::BitmapPixel(screen, x, y); }
    // Pixels of the screen that differ from Paper.
    int Touched() const {
        // A pixel drawn in Paper's own colour counts as untouched.
        int n = 0;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x) n += At(x, y) != Paper;
        return n;
    }
};

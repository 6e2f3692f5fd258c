// An off-screen main-window client area (240 by 268) for the presentation's
// pixel and screen tests, set up as start-up would: run constants, the five
// fonts and their metrics, the colour scheme and, if asked, the tile image
// cache. While a test runs, CurrentDC draws on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/draw/bitmap.h"
#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_context.h"

constexpr int ClientWidth = 240;
constexpr int ClientHeight = 268;

struct ScreenOptions {
    uint8_t Scheme = 0;  // Preferences ColourScheme byte: 0 light, 1 dark
    bool Cache = true;   // create the tile image cache
};

class ClientScreenTest : public ::testing::Test {
protected:
    // A test calls Open (SetUp opens the light scheme with the cache) to choose.
    void SetUp() override;
    void TearDown() override;
    void Open(ScreenOptions options);
    void Close();

    platform::Colour At(int x, int y) const { return platform::BitmapPixel(screen_, x, y); }
    platform::Colour ReferenceAt(int x, int y) const { return platform::BitmapPixel(reference_, x, y); }
    void Fill(platform::Colour colour);
    // Runs `draw` with CurrentDC on the reference screen (same fonts and scheme).
    template <typename Draw>
    void OnReference(Draw draw);
    // True when the w by h blocks at (x, y) of the screen and the reference agree.
    bool SameAsReference(int x, int y, int w, int h) const;
    // Writes the screen to <build>/screens/<name>.png.
    bool SavePng(const std::string& name) const;

    platform::Bitmap* screen_ = nullptr;
    platform::DrawContext* dc_ = nullptr;
    platform::Bitmap* reference_ = nullptr;
    platform::DrawContext* reference_dc_ = nullptr;
    bool open_ = false;
};

// A fresh game in play (everything else zero): the 72 letters row by row, tiles at rest, no flags,
// round 1 at Easy with a full clock, score 0, no word picked.
void DealTestBoard(const char* letters72);

#include "ui/current_dc.h"

template <typename Draw>
void ClientScreenTest::OnReference(Draw draw) {
    ScopedCurrentDC on_reference(reference_dc_);
    draw();
}

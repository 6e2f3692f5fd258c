// Proof that drawing makes no heap allocation: global operator new is
// replaced in this small test program and counts while armed, around the
// drawing operations an animation frame and a panel redraw run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/draw/bitmap.h"
#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_context.h"
#include "platform/draw/gfx_draw.h"
#include "platform/draw/gfx_objects.h"
#include "platform/text/text.h"
#include "platform/text/text_draw.h"
#include "state/records.h"
#include "ui/colour_scheme.h"
#include "ui/current_dc.h"
#include "ui/dialog_title.h"
#include "ui/game_fonts.h"
#include "ui/primitives.h"

namespace {
bool armed = false;
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (armed) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (armed) ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace platform;

// A 1-bit 21 by 7 bitmap as resources hold it (no file header).
const uint8_t monoIcon[] = {
    40, 0, 0, 0, 21, 0, 0, 0, 7, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 28, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0,
    0x55, 0x55, 0x50, 0, 0xAA, 0xAA, 0xA8, 0, 0x55, 0x55, 0x50, 0, 0xAA, 0xAA, 0xA8, 0,
    0x55, 0x55, 0x50, 0, 0xAA, 0xAA, 0xA8, 0, 0x55, 0x55, 0x50, 0,
};

TEST(DrawingAllocation, NoDrawingOperationAllocates) {
    Bitmap* screen = CreateColourBitmap(240, 320);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(CreateGameFonts());
    Prefs.ColourScheme = 0;

    armed = true;
    DrawContext* dc = CreateContextOn(screen, {0, 0}, {0, 0, 240, 320});
    CurrentDC = dc;
    ApplyColourScheme();
    for (int frame = 0; frame < 3; ++frame) {
        // What a frame and a panel redraw do: fills, lines, outlines, clips,
        // text, copies within the screen and from a memory context.
        Region* saved = nullptr;
        SaveClip(saved);
        ClipToRect({5, 197, 147, 217});
        DrawFramedBox({0, 193, 149, 219}, Colours.StatusPanelFace, Colours.StatusPanelFrame);
        SelectFont(dc, StatusFont);
        SetBackgroundColour(dc, Colours.StatusPanelFace);
        DrawTextAt(u"Tap a letter (42)", 5, 197);
        int w = TextWidth(u"Tap a letter (42)");
        FillSolidRect({5 + w, 197, 147, 217}, Colours.StatusPanelFace);
        RestoreClip(saved);
        Pen* old = SelectPen(dc, GroundPen);
        DrawLine(216, 0, 216, 192);
        DrawLine(0, 192, 215, 192);
        DrawLine(0, 0, 23, 17);
        DrawOutline({24, 24, 49, 49});
        SelectPen(dc, old);
        FillRectangle(dc, {0, 0, 23, 24}, GroundBrush);
        SelectFont(dc, TileFont);
        const Rect inner{27, 27, 46, 46};
        DrawText(dc, 30, 28, TextClipped | TextOpaque, &inner, u"W");
        int fit = 0;
        TextExtentFit(dc, u"Qu", 24, &fit);
        TextMetrics metrics;
        GetTextMetrics(dc, &metrics);
        CopyBlock(dc, 24, 30, 23, 24, dc, 24, 24);
        ReadPixel(dc, 218, 2);
        Bitmap* icon = DecodeBitmap(monoIcon);
        Bitmap* none = LoadBitmapResource(101);
        DrawContext* mem = CreateCompatibleContext(dc);
        Bitmap* previous = SelectBitmap(mem, icon);
        CopyBlock(dc, 218, 2, 21, 7, mem, 0, 0);
        SelectBitmap(mem, previous);
        ReleaseContext(mem);
        ReleaseBitmap(icon);
        ReleaseBitmap(none);
        PaintDialogTitle(dc, u"Game Settings");
        DeviceCaps(dc, DeviceCap::HorizontalResolution);
        Font* f = CreateFont(FontSpecOf(FontRole::Panel));
        ReleaseFont(f);
        ASSERT_NE(icon, nullptr);
    }
    CurrentDC = nullptr;
    ReleaseContext(dc);
    ReleaseColourSchemeObjects();
    armed = false;

    EXPECT_EQ(allocations, 0);
    // The counter itself works: an allocation while armed is seen (a direct
    // call, which unlike a new-expression the optimiser may not drop).
    armed = true;
    ::operator delete(::operator new(8));
    armed = false;
    EXPECT_EQ(allocations, 1);
    ReleaseGameFonts();
    ReleaseBitmap(screen);
}

}  // namespace

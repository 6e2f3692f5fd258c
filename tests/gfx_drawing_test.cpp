// Pixel tests of the drawing layer on an off-screen screen: lines,
// rectangles, fills, clipping, copies, window contexts and object pools.
#include <gtest/gtest.h>

#include <vector>

#include "gfx_fixture.h"

using namespace platform;

namespace {

using DrawingTest = ScreenFixture;

// The two segments share the corner (20,10), which counts once: 11 pixels on row 10 for x 10 to
// 20, then 4 in column 20 for y 11 to 14, so 15 in all.
TEST_F(DrawingTest, PolylineLeavesOutOnlyItsLastPoint) {
    Pen* pen = CreateSolidPen(0xFF0000);
    SelectPen(dc, pen);
    const Point pts[3] = {{10, 10}, {20, 10}, {20, 15}};
    DrawPolyline(dc, pts, 3);
    for (int x = 10; x <= 20; ++x) EXPECT_EQ(At(x, 10), 0xFF0000u) << x;  // the corner is drawn
    for (int y = 11; y <= 14; ++y) EXPECT_EQ(At(20, y), 0xFF0000u) << y;
    EXPECT_EQ(At(20, 15), Paper);
    // The total catches stray pixels that the checks along the two segments would not see.
    EXPECT_EQ(Touched(), 11 + 4);
    ReleasePen(pen);
}

// The line runs 37 columns across but only 13 rows down, so x is the stepping axis and a gap would
// show as a column without a pixel.
TEST_F(DrawingTest, SlantedSegmentsAreConnected) {
    Pen* pen = CreateSolidPen(0xFFFFFF);
    SelectPen(dc, pen);
    const Point pts[2] = {{3, 4}, {40, 17}};
    DrawPolyline(dc, pts, 2);
    // One pixel per column, each row step at most 1.
    int lastY = -1;
    // Column 40 is left out of the loop because a polyline does not draw its last point.
    for (int x = 3; x < 40; ++x) {
        // y0 stays -1 when the column has no pixel; the assertion on hits then ends the test
        // before y0 is compared.
        int hits = 0, y0 = -1;
        for (int y = 0; y < 30; ++y)
            if (At(x, y) == 0xFFFFFFu) ++hits, y0 = y;
        ASSERT_EQ(hits, 1) << x;
        // The first column has no neighbour to its left to compare with, which the starting value
        // of -1 marks.
        if (lastY >= 0) {
            EXPECT_LE(y0 - lastY, 1);
        }
        lastY = y0;
    }
    EXPECT_EQ(At(3, 4), 0xFFFFFFu);
    EXPECT_EQ(At(40, 17), Paper);
    ReleasePen(pen);
}

TEST_F(DrawingTest, RectangleOutlinesInPenAndFillsInBrush) {
    Pen* pen = CreateSolidPen(0x0000FF);
    Brush* brush = CreateSolidBrush(0x00FF00);
    SelectPen(dc, pen);
    SelectBrush(dc, brush);
    // The right and bottom edges are exclusive: {5, 6, 12, 10} has its last column at x = 11 and
    // its last row at y = 9, and both belong to the outline.
    DrawRectangle(dc, {5, 6, 12, 10});
    // The scan reaches past the rectangle on all four sides, so an outline drawn one pixel too far
    // out fails as well.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            bool inside = x >= 5 && x < 12 && y >= 6 && y < 10;
            // The fill is what the outline leaves: x 6 to 10 and y 7 to 8, ten pixels.
            bool edge = inside && (x == 5 || x == 11 || y == 6 || y == 9);
            Colour want = !inside ? Paper : edge ? 0x0000FFu : 0x00FF00u;
            ASSERT_EQ(At(x, y), want) << x << "," << y;
        }
    }
    ReleasePen(pen);
    ReleaseBrush(brush);
}

TEST_F(DrawingTest, NullPenAndNullBrushDrawNothing) {
    SelectPen(dc, StockPen(StockPenKind::Null));
    SelectBrush(dc, StockBrush(StockBrushKind::Null));
    DrawRectangle(dc, {0, 0, 20, 20});
    const Point pts[2] = {{0, 0}, {30, 30}};
    DrawPolyline(dc, pts, 2);
    // Here the brush is passed as an argument, so this covers a path that does not depend on the
    // brush selected above.
    FillRectangle(dc, {0, 0, 20, 20}, StockBrush(StockBrushKind::Null));
    EXPECT_EQ(Touched(), 0);
}

TEST_F(DrawingTest, FillCoversExactlyTheRectangleAndHonoursTheClip) {
    Brush* brush = CreateSolidBrush(0xABCDEF);
    FillRectangle(dc, {2, 3, 7, 5}, brush);
    EXPECT_EQ(Touched(), 5 * 2);
    EXPECT_EQ(At(2, 3), 0xABCDEFu);
    EXPECT_EQ(At(6, 4), 0xABCDEFu);
    // The first fill has to be wiped, or its ten pixels would be counted with those of the clipped
    // fill.
    Clear(Paper);
    // Each call narrows the clip that is already there and answers the kind of region left. The
    // two rectangles overlap in columns 4 and 5 of row 4, so a fill of the whole screen changes
    // two pixels.
    EXPECT_EQ(IntersectClipRect(dc, {4, 4, 6, 100}), RegionSimple);
    EXPECT_EQ(IntersectClipRect(dc, {0, 0, 100, 5}), RegionSimple);  // now (4,4)-(6,5)
    FillRectangle(dc, {0, 0, 240, 320}, brush);
    EXPECT_EQ(Touched(), 2);
    EXPECT_EQ(At(4, 4), 0xABCDEFu);
    EXPECT_EQ(At(5, 4), 0xABCDEFu);
    // This rectangle does not meet the remaining (4,4)-(6,5), so nothing drawable is left.
    EXPECT_EQ(IntersectClipRect(dc, {50, 50, 60, 60}), RegionEmpty);
    ReleaseBrush(brush);
}

TEST_F(DrawingTest, ClipRegionCopiesOutAndSelectsBack) {
    // The target region must exist before the copy; its own rectangle is only a filler that the
    // first successful copy replaces.
    Region* saved = CreateRectRegion({0, 0, 1, 1});
    EXPECT_EQ(CopyClipRegion(dc, saved), 0);  // no clip yet
    EXPECT_TRUE(RectsEqual(DrawableBox(dc), {0, 0, 240, 320}));
    IntersectClipRect(dc, {10, 10, 20, 20});
    EXPECT_EQ(CopyClipRegion(dc, saved), 1);
    EXPECT_TRUE(RectsEqual(RegionBox(saved), {10, 10, 20, 20}));
    // The clip shrinks after it was copied out. Selecting the saved region must bring back
    // (10,10)-(20,20), which shows that the copy did not follow the later change.
    IntersectClipRect(dc, {15, 15, 30, 30});
    EXPECT_TRUE(RectsEqual(DrawableBox(dc), {15, 15, 20, 20}));
    SelectClipRegion(dc, saved);
    EXPECT_TRUE(RectsEqual(DrawableBox(dc), {10, 10, 20, 20}));
    // A null region takes the clip away instead of making it empty, so the whole screen is
    // drawable again and the next copy answers 0.
    SelectClipRegion(dc, nullptr);
    EXPECT_TRUE(RectsEqual(DrawableBox(dc), {0, 0, 240, 320}));
    EXPECT_EQ(CopyClipRegion(dc, saved), 0);
    EXPECT_EQ(CopyClipRegion(dc, nullptr), -1);
    ReleaseRegion(saved);
}

// Fills the screen with a pattern no two neighbouring pixels share.
void Pattern(ScreenFixture& f) {
    // With x below 240, y * 1000 + x is different for every pixel, and the largest value, 319239,
    // fits in a 24-bit colour. Rows are stepped by Stride, which need not equal the width.
    PixelRows rows = ColourPixels(f.screen);
    for (int y = 0; y < rows.Height; ++y)
        for (int x = 0; x < rows.Width; ++x) rows.Pixels[y * rows.Stride + x] = Colour(y * 1000 + x);
}

TEST_F(DrawingTest, OverlappingScreenCopiesMatchACopyThroughABuffer) {
    // x and y are the destination, sx and sy the source.
    struct Move { int x, y, sx, sy; };
    // The moves shift the block diagonally both ways, then up, down, left and right, by less than
    // its 40 by 30 size. No single copying order serves them all: moving down from row 5 to row 9,
    // a top-down copy would overwrite row 9 before reading it for row 13.
    for (Move m : {Move{10, 12, 13, 15}, Move{13, 15, 10, 12}, Move{20, 5, 20, 9}, Move{20, 9, 20, 5},
                   Move{4, 30, 9, 30}, Move{9, 30, 4, 30}}) {
        // The pattern is painted afresh for each move, since the one before leaves repeated values
        // behind.
        Pattern(*this);
        std::vector<Colour> before(240 * 320);
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x) before[size_t(y * 240 + x)] = At(x, y);
        ASSERT_TRUE(CopyBlock(dc, m.x, m.y, 40, 30, dc, m.sx, m.sy));
        for (int y = 0; y < 320; ++y) {
            for (int x = 0; x < 240; ++x) {
                bool moved = x >= m.x && x < m.x + 40 && y >= m.y && y < m.y + 30;
                // For the first move, pixel (10,12) must now hold what was at (13,15), the value
                // 15013.
                Colour want = moved ? before[size_t((y - m.y + m.sy) * 240 + (x - m.x + m.sx))]
                                    : before[size_t(y * 240 + x)];
                ASSERT_EQ(At(x, y), want) << m.x << "," << m.y << " from " << m.sx << "," << m.sy << " at " << x
                                          << "," << y;
            }
        }
    }
}

TEST_F(DrawingTest, MemoryContextCopiesToTheScreenAndClipsAtTheSourceEdge) {
    DrawContext* mem = CreateCompatibleContext(dc);
    Bitmap* bmp = CreateCompatibleBitmap(dc, 8, 4);
    // The bitmap selected before is kept so that it can go back in, which frees bmp from the
    // context before it is released.
    Bitmap* previous = SelectBitmap(mem, bmp);
    ASSERT_NE(previous, nullptr);
    Brush* brush = CreateSolidBrush(0x445566);
    FillRectangle(mem, {0, 0, 8, 4}, brush);
    // The memory context reports the width of the screen, not the 8 pixels of its bitmap.
    EXPECT_EQ(DeviceCaps(mem, DeviceCap::HorizontalResolution), 240);
    // Asking for more than the source holds copies only what is there.
    ASSERT_TRUE(CopyBlock(dc, 100, 200, 20, 20, mem, 0, 0));
    EXPECT_EQ(Touched(), 8 * 4);
    EXPECT_EQ(At(100, 200), 0x445566u);
    EXPECT_EQ(At(107, 203), 0x445566u);
    EXPECT_EQ(SelectBitmap(mem, previous), bmp);
    EXPECT_EQ(SelectBitmap(dc, bmp), nullptr);  // not a memory context
    ReleaseBrush(brush);
    ReleaseBitmap(bmp);
    ReleaseContext(mem);
}

TEST_F(DrawingTest, WindowContextDrawsAtItsOriginAndNeverOutsideItsBounds) {
    // Origin and bounds are in screen coordinates, while drawing calls count from the origin. The
    // window is 40 by 20, and its point (0,0) is the screen's (20,30).
    DrawContext* win = CreateContextOn(screen, {20, 30}, {20, 30, 60, 50});
    Brush* brush = CreateSolidBrush(0x0F0F0F);
    FillRectangle(win, {-100, -100, 1000, 1000}, brush);
    EXPECT_EQ(Touched(), 40 * 20);
    EXPECT_EQ(At(20, 30), 0x0F0F0Fu);
    EXPECT_EQ(At(59, 49), 0x0F0F0Fu);
    EXPECT_EQ(ReadPixel(win, 0, 0), 0x0F0F0Fu);
    EXPECT_EQ(ReadPixel(win, 40, 0), InvalidColour);
    EXPECT_EQ(ReadPixel(win, -1, 0), InvalidColour);
    EXPECT_TRUE(RectsEqual(DrawableBox(win), {0, 0, 40, 20}));
    // The clip is in window coordinates too and leaves the single pixel (5,5), which is (25,35) on
    // the screen.
    IntersectClipRect(win, {5, 5, 6, 6});
    EXPECT_EQ(ReadPixel(win, 0, 0), InvalidColour);  // outside the clip
    EXPECT_TRUE(WritePixel(win, 5, 5, 0x111111));
    EXPECT_EQ(At(25, 35), 0x111111u);
    EXPECT_FALSE(WritePixel(win, 6, 5, 0x111111));
    ReleaseBrush(brush);
    ReleaseContext(win);
}

TEST_F(DrawingTest, NewContextDefaultsAndSelectionsAnswerThePreviousObject) {
    EXPECT_EQ(TextColour(dc), 0x000000u);
    EXPECT_EQ(BackgroundColour(dc), 0xFFFFFFu);
    EXPECT_EQ(CurrentBackgroundMode(dc), BackgroundMode::Opaque);
    EXPECT_EQ(CurrentPen(dc), StockPen(StockPenKind::Black));
    EXPECT_EQ(CurrentBrush(dc), StockBrush(StockBrushKind::White));
    EXPECT_EQ(DeviceCaps(dc, DeviceCap::ColourCount), -1);
    EXPECT_EQ(DeviceCaps(dc, DeviceCap::HorizontalResolution), 240);
    Pen* pen = CreateSolidPen(1);
    // Each selection answers the object it replaces. Selecting the white stock pen next also takes
    // pen out of the context before it is released.
    EXPECT_EQ(SelectPen(dc, pen), StockPen(StockPenKind::Black));
    EXPECT_EQ(SelectPen(dc, StockPen(StockPenKind::White)), pen);
    EXPECT_EQ(SetTextColour(dc, 0x010203), 0x000000u);
    EXPECT_EQ(SetBackgroundColour(dc, 0x040506), 0xFFFFFFu);
    EXPECT_EQ(SetBackgroundMode(dc, BackgroundMode::Transparent), BackgroundMode::Opaque);
    ReleasePen(pen);
}

TEST(DrawingPools, ExhaustedPoolsAnswerNullAndReleasedSlotsComeBack) {
    std::vector<Pen*> pens;
    // The bound of 10000 ends the loop even if creation never answers null, and the assertion
    // after it then fails.
    for (Pen* p; (p = CreateSolidPen(0)) != nullptr && pens.size() < 10000;) pens.push_back(p);
    ASSERT_LT(pens.size(), 10000u);
    EXPECT_EQ(CreateSolidPen(0), nullptr);
    ReleasePen(pens.back());
    pens.pop_back();
    Pen* again = CreateSolidPen(0);
    EXPECT_NE(again, nullptr);
    ReleasePen(again);
    // Pens are created without a context, so those held here would be missing wherever pens are
    // made later.
    for (Pen* p : pens) ReleasePen(p);
    ReleasePen(StockPen(StockPenKind::Black));  // stock objects survive release
    EXPECT_NE(StockPen(StockPenKind::Black), nullptr);
}

}  // namespace

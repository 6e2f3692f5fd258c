// Pixel tests of the drawing layer on an off-screen screen: lines,
// rectangles, fills, clipping, copies, window contexts, object pools, and
// the drawn area a context keeps.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/support/gfx_fixture.h"
#include "platform/text/text_draw.h"

using namespace platform;

namespace {

using DrawingTest = ScreenFixture;

TEST_F(DrawingTest, PolylineLeavesOutOnlyItsLastPoint) {
    Pen* pen = CreateSolidPen(0xFF0000);
    SelectPen(dc, pen);
    const Point pts[3] = {{10, 10}, {20, 10}, {20, 15}};
    DrawPolyline(dc, pts, 3);
    for (int x = 10; x <= 20; ++x) EXPECT_EQ(At(x, 10), 0xFF0000u) << x;  // the corner is drawn
    for (int y = 11; y <= 14; ++y) EXPECT_EQ(At(20, y), 0xFF0000u) << y;
    EXPECT_EQ(At(20, 15), Paper);
    // Eleven pixels along the level run and four down the upright one, with the shared corner
    // counted once.
    EXPECT_EQ(Touched(), 11 + 4);
    ReleasePen(pen);
}

TEST_F(DrawingTest, LevelAndUprightSegmentsLeaveOutTheirLastPointEitherWay) {
    Pen* pen = CreateSolidPen(0x00FF00);
    SelectPen(dc, pen);
    struct Case {
        Point From, To;
        Rect Drawn;  // exactly the pixels set
    };
    // Drawn excludes its right and bottom edges. Going right from 10 to 20 sets columns 10 to 19,
    // while going left from 20 to 10 sets 20 down to 11, hence 11 to 21. Equal end points set
    // nothing, and the segment starting at -5 shows only columns 0 to 2.
    for (const Case& c : {Case{{10, 10}, {20, 10}, {10, 10, 20, 11}}, Case{{20, 10}, {10, 10}, {11, 10, 21, 11}},
                          Case{{5, 3}, {5, 9}, {5, 3, 6, 9}}, Case{{5, 9}, {5, 3}, {5, 4, 6, 10}},
                          Case{{7, 7}, {7, 7}, {0, 0, 0, 0}}, Case{{-5, 2}, {3, 2}, {0, 2, 3, 3}}}) {
        // The pixel count below must reflect this segment alone, so the previous one is wiped
        // first.
        Clear(Paper);
        const Point pts[2] = {c.From, c.To};
        DrawPolyline(dc, pts, 2);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                bool in = x >= c.Drawn.Left && x < c.Drawn.Right && y >= c.Drawn.Top && y < c.Drawn.Bottom;
                ASSERT_EQ(At(x, y), in ? 0x00FF00u : Paper)
                    << c.From.X << "," << c.From.Y << " to " << c.To.X << "," << c.To.Y << " at " << x << "," << y;
            }
        // The loops above look only at a 30 by 30 corner; comparing the total with the rectangle's
        // area also catches stray pixels beyond it.
        EXPECT_EQ(Touched(), (c.Drawn.Right - c.Drawn.Left) * (c.Drawn.Bottom - c.Drawn.Top));
    }
    ReleasePen(pen);
}

TEST_F(DrawingTest, SlantedSegmentsAreConnected) {
    Pen* pen = CreateSolidPen(0xFFFFFF);
    SelectPen(dc, pen);
    // The line spans 37 columns and 13 rows, so it advances a column at a time and may stay on the
    // same row for several of them. Its last point at column 40 is left out, which is why the loop
    // stops at 39.
    const Point pts[2] = {{3, 4}, {40, 17}};
    DrawPolyline(dc, pts, 2);
    // One pixel per column, each row step at most 1.
    int lastY = -1;
    for (int x = 3; x < 40; ++x) {
        int hits = 0, y0 = -1;
        for (int y = 0; y < 30; ++y)
            if (At(x, y) == 0xFFFFFFu) ++hits, y0 = y;
        ASSERT_EQ(hits, 1) << x;
        // The first column has no predecessor to compare with; lastY is still -1 there.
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
    // The right and bottom edges are exclusive, so the outline runs through columns 5 and 11 and
    // rows 6 and 9. The brush is left with columns 6 to 10 of rows 7 and 8.
    DrawRectangle(dc, {5, 6, 12, 10});
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            bool inside = x >= 5 && x < 12 && y >= 6 && y < 10;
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
    // The brush is passed directly here, so this covers a null brush as an argument as well as a
    // selected one.
    FillRectangle(dc, {0, 0, 20, 20}, StockBrush(StockBrushKind::Null));
    EXPECT_EQ(Touched(), 0);
}

TEST_F(DrawingTest, FillCoversExactlyTheRectangleAndHonoursTheClip) {
    Brush* brush = CreateSolidBrush(0xABCDEF);
    FillRectangle(dc, {2, 3, 7, 5}, brush);
    EXPECT_EQ(Touched(), 5 * 2);
    EXPECT_EQ(At(2, 3), 0xABCDEFu);
    EXPECT_EQ(At(6, 4), 0xABCDEFu);
    Clear(Paper);
    // Successive clips intersect instead of replacing each other: columns 4 and 5 from this call
    // and row 4 from the next leave two pixels. The screen-sized fill below can reach only those.
    EXPECT_EQ(IntersectClipRect(dc, {4, 4, 6, 100}), RegionSimple);
    EXPECT_EQ(IntersectClipRect(dc, {0, 0, 100, 5}), RegionSimple);  // now (4,4)-(6,5)
    FillRectangle(dc, {0, 0, 240, 320}, brush);
    EXPECT_EQ(Touched(), 2);
    EXPECT_EQ(At(4, 4), 0xABCDEFu);
    EXPECT_EQ(At(5, 4), 0xABCDEFu);
    // This box does not meet the clip already in force, so nothing drawable remains and the answer
    // changes to RegionEmpty.
    EXPECT_EQ(IntersectClipRect(dc, {50, 50, 60, 60}), RegionEmpty);
    ReleaseBrush(brush);
}

TEST_F(DrawingTest, FillsOfEveryWidthCoverTheirRectangleAndNoMore) {
    // Narrow rows go in overlapping blocks, wide ones through the library,
    // whole rows of the screen as one run: every width up to past the switch,
    // at even and odd starts, and the screen's full width.
    Brush* brush = CreateSolidBrush(0xABCDEF);
    std::vector<Rect> boxes;
    // Both starts are tried at each width, an even one over three rows and an odd one over a
    // single row.
    for (int w = 1; w <= 40; ++w) {
        boxes.push_back({10, 20, 10 + w, 23});
        boxes.push_back({3, 7, 3 + w, 8});
    }
    // One column short of the full width, so its rows cannot be joined into a single run as those
    // of the next box can.
    boxes.push_back({1, 5, 240, 9});
    boxes.push_back({0, 5, 240, 9});
    for (const Rect& box : boxes) {
        SCOPED_TRACE(testing::Message() << box.Left << "," << box.Top << " width " << box.Right - box.Left);
        Clear(Paper);
        FillRectangle(dc, box, brush);
        // The count alone would accept a rectangle of the right size in the wrong place; the two
        // opposite corners below fix its position.
        EXPECT_EQ(Touched(), (box.Right - box.Left) * (box.Bottom - box.Top));
        EXPECT_EQ(At(box.Left, box.Top), 0xABCDEFu);
        EXPECT_EQ(At(box.Right - 1, box.Bottom - 1), 0xABCDEFu);
    }
    ReleaseBrush(brush);
}

TEST_F(DrawingTest, ClipRegionCopiesOutAndSelectsBack) {
    // The region only has to exist to receive the copy; its first box is overwritten.
    // CopyClipRegion answers 1 when it copied a clip, 0 when the context has none, and -1 for a
    // null region.
    Region* saved = CreateRectRegion({0, 0, 1, 1});
    EXPECT_EQ(CopyClipRegion(dc, saved), 0);  // no clip yet
    EXPECT_TRUE(RectsEqual(DrawableBox(dc), {0, 0, 240, 320}));
    IntersectClipRect(dc, {10, 10, 20, 20});
    EXPECT_EQ(CopyClipRegion(dc, saved), 1);
    EXPECT_TRUE(RectsEqual(RegionBox(saved), {10, 10, 20, 20}));
    IntersectClipRect(dc, {15, 15, 30, 30});
    EXPECT_TRUE(RectsEqual(DrawableBox(dc), {15, 15, 20, 20}));
    // The saved region still holds 10 to 20 although the context has since been narrowed to 15 to
    // 20, so selecting it widens the drawable area again.
    SelectClipRegion(dc, saved);
    EXPECT_TRUE(RectsEqual(DrawableBox(dc), {10, 10, 20, 20}));
    // Selecting null removes the clip altogether, which brings back the whole screen and makes the
    // next copy answer 0.
    SelectClipRegion(dc, nullptr);
    EXPECT_TRUE(RectsEqual(DrawableBox(dc), {0, 0, 240, 320}));
    EXPECT_EQ(CopyClipRegion(dc, saved), 0);
    EXPECT_EQ(CopyClipRegion(dc, nullptr), -1);
    ReleaseRegion(saved);
}

// Fills the screen with a pattern no two neighbouring pixels share.
void Pattern(ScreenFixture& f) {
    // Pixels are written directly through the row stride, not through a context, so the pattern
    // ignores clips and adds nothing to a drawn area. As x stays below 1000, y * 1000 + x is
    // different for each pixel of the screen, and a pixel fetched from the wrong place shows.
    PixelRows rows = ColourPixels(f.screen);
    for (int y = 0; y < rows.Height; ++y)
        for (int x = 0; x < rows.Width; ++x) rows.Pixels[y * rows.Stride + x] = Colour(y * 1000 + x);
}

TEST_F(DrawingTest, OverlappingScreenCopiesMatchACopyThroughABuffer) {
    struct Move { int x, y, sx, sy; };
    // The moves go up-left, down-right, up, down, left and right, and in each one source and
    // target overlap. A copy that walked in one fixed direction would, for some of them, overwrite
    // source pixels before reading them.
    for (Move m : {Move{10, 12, 13, 15}, Move{13, 15, 10, 12}, Move{20, 5, 20, 9}, Move{20, 9, 20, 5},
                   Move{4, 30, 9, 30}, Move{9, 30, 4, 30}}) {
        Pattern(*this);
        // The expected result comes from this snapshot, since the copy changes its own source
        // area.
        std::vector<Colour> before(240 * 320);
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x) before[size_t(y * 240 + x)] = At(x, y);
        ASSERT_TRUE(CopyBlock(dc, m.x, m.y, 40, 30, dc, m.sx, m.sy));
        for (int y = 0; y < 320; ++y) {
            for (int x = 0; x < 240; ++x) {
                bool moved = x >= m.x && x < m.x + 40 && y >= m.y && y < m.y + 30;
                // Maps a target pixel back to its source. For the first move, (10, 12) must now
                // hold what (13, 15) held, which is 15013; pixels outside the target must be
                // unchanged.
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
    Bitmap* previous = SelectBitmap(mem, bmp);
    // A new memory context already has a bitmap selected. It is kept so that it can be put back
    // before bmp is released.
    ASSERT_NE(previous, nullptr);
    Brush* brush = CreateSolidBrush(0x445566);
    FillRectangle(mem, {0, 0, 8, 4}, brush);
    // The memory context reports the screen's width, not the 8 pixels of its selected bitmap.
    EXPECT_EQ(DeviceCaps(mem, DeviceCap::HorizontalResolution), 240);
    // Asking for more than the source holds copies only what is there.
    ASSERT_TRUE(CopyBlock(dc, 100, 200, 20, 20, mem, 0, 0));
    // The request was for 400 pixels, but the 8 by 4 source limits it to 32, ending at column 107
    // and row 203.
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
    // The origin and the bounds are given in screen coordinates, while drawing through win uses
    // coordinates relative to the origin. The window is therefore 40 by 20, and its (0, 0) is the
    // screen's (20, 30).
    DrawContext* win = CreateContextOn(screen, {20, 30}, {20, 30, 60, 50});
    Brush* brush = CreateSolidBrush(0x0F0F0F);
    FillRectangle(win, {-100, -100, 1000, 1000}, brush);
    EXPECT_EQ(Touched(), 40 * 20);
    EXPECT_EQ(At(20, 30), 0x0F0F0Fu);
    EXPECT_EQ(At(59, 49), 0x0F0F0Fu);
    EXPECT_EQ(ReadPixel(win, 0, 0), 0x0F0F0Fu);
    // One step past the right edge. The screen does have a pixel at (60, 30), but the context must
    // not answer for it.
    EXPECT_EQ(ReadPixel(win, 40, 0), InvalidColour);
    EXPECT_EQ(ReadPixel(win, -1, 0), InvalidColour);
    EXPECT_TRUE(RectsEqual(DrawableBox(win), {0, 0, 40, 20}));
    // The clip is also in window coordinates and leaves the single pixel (5, 5), which is (25, 35)
    // on the screen.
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
    EXPECT_EQ(SelectPen(dc, pen), StockPen(StockPenKind::Black));
    // Selecting the white stock pen takes pen out of the context, so it is no longer in use when
    // it is released below.
    EXPECT_EQ(SelectPen(dc, StockPen(StockPenKind::White)), pen);
    EXPECT_EQ(SetTextColour(dc, 0x010203), 0x000000u);
    EXPECT_EQ(SetBackgroundColour(dc, 0x040506), 0xFFFFFFu);
    EXPECT_EQ(SetBackgroundMode(dc, BackgroundMode::Transparent), BackgroundMode::Opaque);
    ReleasePen(pen);
}

// Every pixel an operation writes lies in the drawn area the context
// answers (the window system presents only that), and asking again
// answers nothing new.
TEST_F(DrawingTest, EveryPixelWrittenLiesInTheDrawnArea) {
    DrawContext* win = CreateContextOn(screen, {20, 30}, {20, 30, 220, 300});
    Pen* pen = CreateSolidPen(0xABCDEF);
    Brush* brush = CreateSolidBrush(0x010203);
    SelectPen(win, pen);
    SelectBrush(win, brush);
    Bitmap* icon = LoadBitmapResource(101);   // 1 bit a pixel
    Bitmap* strip = LoadBitmapResource(102);  // 4 bits a pixel
    ASSERT_TRUE(icon && strip);
    DrawContext* mem = CreateCompatibleContext(win);
    struct Case {
        const char* Name;
        std::function<void()> Draw;
    };
    // The lambdas hold references and run later, in this order, on the same contexts. A case that
    // changes the background mode or the clip must therefore restore it, or the cases after it
    // would draw under different rules.
    const Case cases[] = {
        {"fill", [&] { FillRectangle(win, {3, 4, 50, 9}, brush); }},
        {"fill cut by the bounds", [&] { FillRectangle(win, {-10, -10, 5, 400}, brush); }},
        {"rectangle", [&] { DrawRectangle(win, {10, 10, 40, 30}); }},
        {"polyline", [&] {
             const Point pts[4] = {{5, 5}, {60, 5}, {30, 40}, {30, 2}};
             DrawPolyline(win, pts, 4);
         }},
        {"pixel", [&] { WritePixel(win, 7, 8, 0x777777); }},
        {"mono copy", [&] {
             SelectBitmap(mem, icon);
             CopyBlock(win, 100, 50, 21, 7, mem, 0, 0);
         }},
        {"palette copy", [&] {
             SelectBitmap(mem, strip);
             // The request is 296 pixels wide but the window only 200, so the bounds cut this
             // copy.
             CopyBlock(win, 0, 100, 296, 16, mem, 0, 0);
         }},
        {"copy within the screen", [&] { CopyBlock(win, 40, 60, 30, 30, win, 45, 50); }},
        {"opaque text", [&] { DrawText(win, 10, 200, 0, nullptr, u"Words"); }},
        {"transparent text", [&] {
             SetBackgroundMode(win, BackgroundMode::Transparent);
             DrawText(win, 150, 220, 0, nullptr, u"MW");
             SetBackgroundMode(win, BackgroundMode::Opaque);
         }},
        {"text in a box", [&] {
             Rect box{0, 240, 60, 260};
             DrawText(win, 2, 242, TextOpaque | TextClipped, &box, u"Boxed text");
         }},
        {"clipped fill", [&] {
             IntersectClipRect(win, {10, 10, 20, 20});
             FillRectangle(win, {0, 0, 100, 100}, brush);
             SelectClipRegion(win, nullptr);
         }},
    };
    for (const Case& c : cases) {
        Pattern(*this);
        std::vector<Colour> before(240 * 320);
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x) before[size_t(y * 240 + x)] = At(x, y);
        // Empties what earlier drawing left behind. Without this, an old rectangle could cover a
        // pixel that the present case failed to report.
        TakeDrawnArea(win);
        c.Draw();
        const DirtyRects drawn = TakeDrawnArea(win);
        int changed = 0;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x) {
                // Changes are found by comparing colours, so a write that repeats the old colour
                // goes unnoticed. The varied pattern makes that rare.
                if (At(x, y) == before[size_t(y * 240 + x)]) continue;
                ++changed;
                bool inside = false;
                for (int i = 0; i < drawn.Count; ++i) {
                    const Rect& r = drawn.Parts[i];
                    // The drawn area may consist of several rectangles, and lying in one of them
                    // is enough.
                    inside = inside || (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom);
                }
                ASSERT_TRUE(inside) << c.Name << ": " << x << "," << y << " changed outside the drawn area";
            }
        // A case that drew nothing would pass the check above without testing anything.
        EXPECT_GT(changed, 0) << c.Name;
        EXPECT_TRUE(TakeDrawnArea(win).Empty()) << c.Name;
    }
    // The last bitmap selected into mem is still there, so the context goes before the bitmaps.
    ReleaseContext(mem);
    ReleaseBitmap(icon);
    ReleaseBitmap(strip);
    ReleasePen(pen);
    ReleaseBrush(brush);
    ReleaseContext(win);
}

TEST(DirtyRectsTest, PartsJoinOnlyWithoutWasteAndAlwaysHoldWhatWasAdded) {
    struct Case {
        const char* Name;
        std::vector<Rect> Added;
        std::vector<Rect> Parts;  // expected, in order
    };
    // Two parts join when their bounding box holds no pixel outside both. Tiles at rows 0 to 24
    // and 48 to 72 stay apart, because a join would add the rows between. In the three-part case
    // the last rectangle first extends 0 to 10 down to 20, and that result then touches 20 to 30.
    const Case cases[] = {
        {"empty rectangles count for nothing", {{5, 5, 5, 9}, {1, 1, 0, 4}}, {}},
        {"one inside another", {{0, 0, 24, 48}, {0, 10, 24, 20}}, {{0, 0, 24, 48}}},
        {"a column grows down", {{24, 0, 48, 24}, {24, 24, 48, 40}, {24, 30, 48, 60}}, {{24, 0, 48, 60}}},
        {"rows meet across", {{0, 5, 10, 8}, {10, 5, 30, 8}}, {{0, 5, 30, 8}}},
        {"a column and the time bar stay apart", {{48, 0, 72, 192}, {225, 12, 232, 192}},
         {{48, 0, 72, 192}, {225, 12, 232, 192}}},
        {"a gap between two tiles is not filled", {{0, 0, 24, 24}, {0, 48, 24, 72}}, {{0, 0, 24, 24}, {0, 48, 24, 72}}},
        {"a join that then meets a third part joins it too",
         {{0, 0, 10, 10}, {0, 20, 10, 30}, {0, 10, 10, 20}}, {{0, 0, 10, 30}}},
        {"a rectangle holding parts takes them in", {{2, 2, 4, 4}, {6, 6, 8, 8}, {0, 0, 10, 10}}, {{0, 0, 10, 10}}},
    };
    for (const Case& c : cases) {
        DirtyRects set;
        for (const Rect& r : c.Added) set.Add(r);
        // The loop below indexes the expected parts by set.Count, so a wrong count has to stop the
        // test here.
        ASSERT_EQ(set.Count, int(c.Parts.size())) << c.Name;
        for (int i = 0; i < set.Count; ++i)
            EXPECT_TRUE(RectsEqual(set.Parts[i], c.Parts[size_t(i)])) << c.Name << " part " << i;
    }
    // More separate rectangles than there is room for: parts join, and
    // every pixel added still lies in a part.
    DirtyRects full;
    std::vector<Rect> added;
    // Steps of 37 and 53 scatter the rectangles, and the remainders vary their sizes from 5 to 11
    // wide and 3 to 7 high. For i = 1 the result is (37, 53) to (43, 57).
    for (int i = 0; i < 3 * DirtyRects::Room; ++i) {
        Rect r{(i * 37) % 200, (i * 53) % 280, (i * 37) % 200 + 5 + i % 7, (i * 53) % 280 + 3 + i % 5};
        added.push_back(r);
        full.Add(r);
    }
    EXPECT_LE(full.Count, DirtyRects::Room);
    for (const Rect& r : added) {
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                bool inside = false;
                for (int i = 0; i < full.Count; ++i) {
                    const Rect& p = full.Parts[i];
                    inside = inside || (x >= p.Left && x < p.Right && y >= p.Top && y < p.Bottom);
                }
                ASSERT_TRUE(inside) << x << "," << y;
            }
    }
    // Forced joins may add area inside the set, but the overall bounds must stay exact. Starting
    // the union at the origin does not widen it, as the first rectangle added begins at (0, 0).
    EXPECT_TRUE(RectsEqual(full.Bounds(), [&] {
        Rect box{0, 0, 0, 0};
        for (const Rect& r : added) box = UnionRects(box, r);
        return box;
    }()));
}

TEST(DrawingPools, ExhaustedPoolsAnswerNullAndReleasedSlotsComeBack) {
    std::vector<Pen*> pens;
    // The limit of 10000 ends the loop if creation never answers null, and the assertion below
    // then fails.
    for (Pen* p; (p = CreateSolidPen(0)) != nullptr && pens.size() < 10000;) pens.push_back(p);
    ASSERT_LT(pens.size(), 10000u);
    EXPECT_EQ(CreateSolidPen(0), nullptr);
    // Freeing a single slot in a full pool must be enough for the next creation to succeed.
    ReleasePen(pens.back());
    pens.pop_back();
    Pen* again = CreateSolidPen(0);
    EXPECT_NE(again, nullptr);
    ReleasePen(again);
    // All the pens go back, so that an exhausted pool is not left for whatever runs next in the
    // process.
    for (Pen* p : pens) ReleasePen(p);
    ReleasePen(StockPen(StockPenKind::Black));  // stock objects survive release
    EXPECT_NE(StockPen(StockPenKind::Black), nullptr);
}

}  // namespace

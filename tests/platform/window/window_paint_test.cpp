// Painting: coalesced paint messages after everything else, contexts
// released exactly once, per-window surfaces composed in z-order, and
// presenting only what changed.
#include <gtest/gtest.h>

#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_context.h"
#include "platform/draw/gfx_draw.h"
#include "platform/draw/gfx_objects.h"
#include "platform/headless/headless_backend.h"
#include "platform/message/message.h"
#include "platform/message/timer.h"
#include "platform/window/window.h"
#include "platform/window/window_paint.h"
#include "tests/support/window_recorder.h"

namespace {

using namespace platform;
using namespace testing_support;

constexpr Colour Red = MakeColour(255, 0, 0);
constexpr Colour Blue = MakeColour(0, 0, 255);
constexpr Colour Green = MakeColour(0, 255, 0);

void Fill(DrawContext* dc, const Rect& r, Colour colour) {
    Brush* brush = CreateSolidBrush(colour);
    FillRectangle(dc, r, brush);
    ReleaseBrush(brush);
}

// Paints its whole client area in the colour it holds.
struct SolidPainter {
    explicit SolidPainter(Colour paint = 0) : Paint(paint) {}
    SolidPainter(const SolidPainter&) = delete;  // Does holds `this`
    Colour Paint;
    std::vector<Rect> Areas;
    Behaviour Does = [this](Window* w, uint32_t m, uintptr_t, intptr_t, intptr_t& result) {
        if (m != MsgPaint) return false;
        PaintSession session = BeginPaint(w);
        Areas.push_back(session.Area);
        Fill(session.Context, ClientRect(w), Paint);
        EndPaint(w, session);
        result = 0;
        return true;
    };
};

class WindowPaint : public ::testing::Test {
protected:
    void SetUp() override {
        headless::InstallHeadless(0);
        ClearLog();
    }
    void TearDown() override {
        EXPECT_EQ(OutstandingWindowContexts(), 0);
        headless::UninstallHeadless();
    }
};

TEST_F(WindowPaint, PaintComesOnceAfterPostedMessagesAndTimers) {
    SolidPainter painter;
    WindowOptions options;
    options.Does = &painter.Does;
    Window* w = MakeWindow(options);
    RunUntilIdle();
    ClearLog();
    painter.Areas.clear();
    InvalidateArea(w, {10, 10, 20, 20});
    InvalidateArea(w, {100, 50, 120, 60});
    InvalidateArea(w, {15, 5, 30, 12});
    PostToWindow(w, MsgUser);
    SetWindowTimer(w, 1, 0);
    Message m;
    ASSERT_TRUE(PeekNextMessage(m));
    EXPECT_EQ(m.Id, MsgUser);
    DispatchToWindow(m);
    ASSERT_TRUE(PeekNextMessage(m));
    EXPECT_EQ(m.Id, MsgTimer);
    KillWindowTimer(w, 1);
    ASSERT_TRUE(PeekNextMessage(m));
    EXPECT_EQ(m.Id, MsgPaint);
    DispatchToWindow(m);
    EXPECT_FALSE(PeekNextMessage(m));
    ASSERT_EQ(painter.Areas.size(), 1u);
    EXPECT_TRUE(RectsEqual(painter.Areas[0], Rect{10, 5, 120, 60}));  // one area covering all three
}

TEST_F(WindowPaint, HiddenWindowsWaitToBePaintedUntilShown) {
    SolidPainter painter;
    WindowOptions options;
    options.Does = &painter.Does;
    options.Visible = false;
    Window* w = MakeWindow(options);
    InvalidateWindow(w);
    RunUntilIdle();
    EXPECT_TRUE(Of(w, MsgPaint).empty());
    ShowWindow(w, true);
    RunUntilIdle();
    EXPECT_EQ(Of(w, MsgPaint).size(), 1u);
}

TEST_F(WindowPaint, AProcedureThatIgnoresPaintIsNotAskedForever) {
    Behaviour ignore = [](Window*, uint32_t m, uintptr_t, intptr_t, intptr_t& result) {
        result = 0;
        return m == MsgPaint;  // neither paints nor validates
    };
    WindowOptions options;
    options.Does = &ignore;
    Window* w = MakeWindow(options);
    EXPECT_EQ(RunUntilIdle(), LoopEnd::NoMoreInput);
    EXPECT_EQ(Of(w, MsgPaint).size(), 1u);
}

TEST_F(WindowPaint, AWindowInvalidatingItselfWhilePaintingIsPaintedAgain) {
    int paints = 0;
    Behaviour again = [&paints](Window* w, uint32_t m, uintptr_t, intptr_t, intptr_t& result) {
        if (m != MsgPaint) return false;
        PaintSession session = BeginPaint(w);
        EndPaint(w, session);
        if (++paints == 1) InvalidateWindow(w);
        result = 0;
        return true;
    };
    WindowOptions options;
    options.Does = &again;
    MakeWindow(options);
    RunUntilIdle();
    EXPECT_EQ(paints, 2);
}

TEST_F(WindowPaint, ContextsAreCountedAndReleasedExactlyOnce) {
    Window* w = MakeWindow({});
    DrawContext* a = GetWindowContext(w);
    DrawContext* b = GetWindowContext(w);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(OutstandingWindowContexts(), 2);
    EXPECT_TRUE(ReleaseWindowContext(w, a));
    EXPECT_FALSE(ReleaseWindowContext(w, a));  // a second release is refused
    EXPECT_EQ(OutstandingWindowContexts(), 1);
    Window* other = MakeWindow({});
    EXPECT_FALSE(ReleaseWindowContext(other, b));  // not that window's
    EXPECT_TRUE(ReleaseWindowContext(w, b));
    PaintSession session = BeginPaint(w);
    EXPECT_EQ(OutstandingWindowContexts(), 1);
    EndPaint(w, session);
    EndPaint(w, session);  // the session forgets its context
    EXPECT_EQ(OutstandingWindowContexts(), 0);
    EXPECT_EQ(GetWindowContext(nullptr), nullptr);
}

TEST_F(WindowPaint, AWindowBelowRepaintingNeverCoversTheOneAbove) {
    SolidPainter mainPainter(Red);
    SolidPainter dialogPainter(Blue);
    WindowOptions mainOptions;
    mainOptions.Does = &mainPainter.Does;
    Window* main = MakeWindow(mainOptions);  // (0,26)-(240,294)
    WindowOptions dialogOptions;
    dialogOptions.Owner = main;
    dialogOptions.Bounds = {20, 100, 220, 200};
    dialogOptions.Does = &dialogPainter.Does;
    Window* dialog = MakeWindow(dialogOptions);
    RunUntilIdle();
    EXPECT_EQ(headless::FramebufferPixel(5, 50), Red);
    EXPECT_EQ(headless::FramebufferPixel(100, 150), Blue);
    EXPECT_EQ(headless::FramebufferPixel(5, 5), Colour{0});  // no window there

    // The main window draws over the dialog's place outside of painting.
    DrawContext* dc = GetWindowContext(main);
    Fill(dc, ClientRect(main), Green);
    ReleaseWindowContext(main, dc);
    InvalidateWindow(main);
    RunUntilIdle();
    EXPECT_EQ(headless::FramebufferPixel(100, 150), Blue);
    EXPECT_EQ(headless::FramebufferPixel(5, 50), Red);
    EXPECT_EQ(WindowPixel(main, 100, 150 - 26), Red);  // its own pixels, under the dialog
    EXPECT_EQ(WindowPixel(dialog, 0, 0), Blue);
    EXPECT_EQ(WindowPixel(dialog, 200, 0), InvalidColour);

    DestroyWindow(dialog);
    RunUntilIdle();
    EXPECT_EQ(headless::FramebufferPixel(100, 150), Red);
}

TEST_F(WindowPaint, AChildDrawsAtItsPlaceAndNoFurther) {
    Window* main = MakeWindow({});
    WindowOptions childOptions;
    childOptions.Parent = main;
    childOptions.Bounds = {10, 20, 30, 40};
    Window* child = MakeWindow(childOptions);
    DrawContext* dc = GetWindowContext(child);
    Fill(dc, Rect{-50, -50, 500, 500}, Green);
    ReleaseWindowContext(child, dc);
    RunUntilIdle();
    EXPECT_EQ(WindowPixel(main, 10, 20), Green);
    EXPECT_EQ(WindowPixel(main, 29, 39), Green);
    EXPECT_NE(WindowPixel(main, 9, 20), Green);
    EXPECT_NE(WindowPixel(main, 30, 39), Green);
    EXPECT_NE(WindowPixel(main, 10, 40), Green);
    EXPECT_EQ(headless::FramebufferPixel(10, 46), Green);
    EXPECT_EQ(WindowPixel(child, 0, 0), Green);
}

TEST_F(WindowPaint, PresentsOnlyWhenSomethingChanged) {
    SolidPainter painter(Red);
    WindowOptions options;
    options.Does = &painter.Does;
    Window* w = MakeWindow(options);
    RunUntilIdle();
    int presents = headless::PresentCount();
    EXPECT_GT(presents, 0);
    RunUntilIdle();
    headless::AdvanceClock(1000);
    EXPECT_EQ(headless::PresentCount(), presents);
    EXPECT_TRUE(RectIsEmpty(ScreenDirtyArea()));
    InvalidateWindow(w);
    RunUntilIdle();
    EXPECT_EQ(headless::PresentCount(), presents + 1);
}

// A frame that redraws one board column (as a falling column does) hands the
// backend that column's rectangle and nothing more; a second change far
// away (the time bar's strip) comes as a rectangle of its own.
TEST_F(WindowPaint, AFrameThatChangesOneColumnPresentsThatColumnsRectangle) {
    SolidPainter painter(Red);
    WindowOptions options;
    options.Does = &painter.Does;
    Window* main = MakeWindow(options);  // at (0, 26) on the screen
    RunUntilIdle();
    const int presents = headless::PresentCount();

    DrawContext* dc = GetWindowContext(main);
    Fill(dc, Rect{48, 0, 72, 192}, Blue);
    ReleaseWindowContext(main, dc);
    RunUntilIdle();
    ASSERT_EQ(headless::PresentCount(), presents + 1);
    const DirtyRects& shown = headless::LastPresentedArea();
    ASSERT_EQ(shown.Count, 1);
    EXPECT_TRUE(RectsEqual(shown.Parts[0], Rect{48, 26, 72, 218}));
    EXPECT_EQ(headless::FramebufferPixel(48, 26), Blue);
    EXPECT_EQ(headless::FramebufferPixel(71, 217), Blue);
    EXPECT_EQ(headless::FramebufferPixel(47, 26), Red);
    EXPECT_EQ(headless::FramebufferPixel(72, 100), Red);

    dc = GetWindowContext(main);
    Fill(dc, Rect{96, 0, 120, 48}, Green);
    Fill(dc, Rect{96, 48, 120, 96}, Green);    // the same column further down: one rectangle
    Fill(dc, Rect{225, 12, 232, 192}, Green);  // far off: a rectangle of its own
    ReleaseWindowContext(main, dc);
    RunUntilIdle();
    ASSERT_EQ(headless::LastPresentedArea().Count, 2);
    EXPECT_TRUE(RectsEqual(headless::LastPresentedArea().Parts[0], Rect{96, 26, 120, 122}));
    EXPECT_TRUE(RectsEqual(headless::LastPresentedArea().Parts[1], Rect{225, 38, 232, 218}));
    EXPECT_EQ(headless::FramebufferPixel(100, 121), Green);
    EXPECT_EQ(headless::FramebufferPixel(228, 38), Green);
}

// Composing a changed area copies the windows over it and clears only
// what no window covers: the bars' gap here.
TEST_F(WindowPaint, ComposingClearsOnlyWhatNoWindowCovers) {
    SolidPainter top(Red), bottom(Blue);
    WindowOptions a;
    a.Bounds = Rect{0, 0, 240, 100};
    a.Does = &top.Does;
    WindowOptions b;
    b.Bounds = Rect{0, 120, 240, 320};
    b.Does = &bottom.Does;
    Window* upper = MakeWindow(a);
    MakeWindow(b);
    RunUntilIdle();
    EXPECT_EQ(headless::FramebufferPixel(10, 99), Red);
    EXPECT_EQ(headless::FramebufferPixel(10, 110), Colour{0});
    EXPECT_EQ(headless::FramebufferPixel(10, 120), Blue);
    // The first window moves down over the gap and under the second (made
    // later, so above it): the gap takes its pixels, its old place shows
    // black where nothing is, and the second stays on top.
    MoveWindow(upper, Rect{0, 50, 240, 150});
    RunUntilIdle();
    EXPECT_EQ(headless::FramebufferPixel(10, 49), Colour{0});
    EXPECT_EQ(headless::FramebufferPixel(10, 50), Red);
    EXPECT_EQ(headless::FramebufferPixel(10, 119), Red);
    EXPECT_EQ(headless::FramebufferPixel(10, 120), Blue);
    EXPECT_EQ(headless::FramebufferPixel(10, 149), Blue);
}

// A window nothing overlaps draws straight on the screen; when one comes
// over it, it goes on drawing on pixels of its own, and what it drew under
// the other shows once that goes. Moving it carries its pixels along.
TEST_F(WindowPaint, AWindowKeepsItsPixelsWhetherItDrawsOnTheScreenOrNot) {
    Window* main = MakeWindow({});  // (0,26)-(240,294), drawn directly
    DrawContext* dc = GetWindowContext(main);
    Fill(dc, ClientRect(main), Red);
    ReleaseWindowContext(main, dc);
    RunUntilIdle();
    EXPECT_EQ(headless::FramebufferPixel(100, 150), Red);

    SolidPainter popupPainter(Blue);
    WindowOptions popupOptions;
    popupOptions.Bounds = {20, 100, 220, 200};
    popupOptions.Does = &popupPainter.Does;
    Window* popup = MakeWindow(popupOptions);
    dc = GetWindowContext(main);  // drawn before the pop-up is first shown ...
    Fill(dc, Rect{0, 0, 240, 100}, Green);
    ReleaseWindowContext(main, dc);
    RunUntilIdle();
    EXPECT_EQ(headless::FramebufferPixel(100, 150), Blue);
    EXPECT_EQ(headless::FramebufferPixel(5, 50), Green);
    EXPECT_EQ(WindowPixel(main, 100, 106 - 26), Green);  // ... and kept under it

    dc = GetWindowContext(main);  // drawn while covered
    Fill(dc, Rect{100, 120, 110, 130}, Red);
    ReleaseWindowContext(main, dc);
    RunUntilIdle();
    EXPECT_EQ(headless::FramebufferPixel(105, 150), Blue);
    EXPECT_EQ(WindowPixel(main, 105, 124), Red);

    DestroyWindow(popup);
    RunUntilIdle();
    EXPECT_EQ(headless::FramebufferPixel(105, 150), Red);
    EXPECT_EQ(headless::FramebufferPixel(100, 110), Green);
    EXPECT_EQ(headless::FramebufferPixel(100, 180), Red);

    MoveWindow(main, Rect{0, 10, 240, 278});  // same size: the pixels travel with it
    dc = GetWindowContext(main);
    Fill(dc, Rect{0, 0, 10, 10}, Blue);
    ReleaseWindowContext(main, dc);
    RunUntilIdle();
    EXPECT_EQ(headless::FramebufferPixel(5, 15), Blue);
    EXPECT_EQ(headless::FramebufferPixel(105, 134), Red);
    EXPECT_EQ(headless::FramebufferPixel(100, 94), Green);
    EXPECT_EQ(headless::FramebufferPixel(100, 290), Colour{0});  // its old foot: nothing there now
}

TEST_F(WindowPaint, AResizedWindowKeepsAnOutstandingContextSafe) {
    Window* w = MakeWindow({});
    DrawContext* dc = GetWindowContext(w);
    MoveWindow(w, Rect{0, 26, 120, 100});  // the surface is replaced under the context
    Fill(dc, Rect{0, 0, 240, 268}, Green);  // draws on the retired surface, harmlessly
    EXPECT_TRUE(ReleaseWindowContext(w, dc));
    EXPECT_EQ(OutstandingWindowContexts(), 0);
    EXPECT_TRUE(RectsEqual(ClientRect(w), Rect{0, 0, 120, 74}));
}

}  // namespace

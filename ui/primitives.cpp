// The drawing primitives on CurrentDC.
#include "ui/primitives.h"

#include "platform/draw/gfx_draw.h"
#include "platform/text/text.h"
#include "platform/text/text_draw.h"
#include "ui/current_dc.h"

using platform::Point;
using platform::Rect;

// The edges are exclusive: x = 10 and w = 5 give Right = 15, so columns 10 to 14 are covered. The
// returned reference is the caller's own object.
Rect& MakeRect(Rect& rect, int x, int y, int w, int h) {
    rect = Rect{x, y, x + w, y + h};
    return rect;
}

void ClipToRect(const Rect& rect) { platform::IntersectClipRect(CurrentDC, rect); }

// Overwrites `saved` without releasing what it held, so each save needs its RestoreClip before the
// variable is used again.
void SaveClip(platform::Region*& saved) {
    // The 1 by 1 region is only a holder for the copy to fill; a result of zero or less discards
    // it.
    saved = platform::CreateRectRegion(Rect{0, 0, 1, 1});
    if (platform::CopyClipRegion(CurrentDC, saved) <= 0) {
        platform::ReleaseRegion(saved);
        saved = nullptr;
    }
}

void RestoreClip(platform::Region*& saved) {
    platform::SelectClipRegion(CurrentDC, saved);
    if (saved) {
        platform::ReleaseRegion(saved);
        saved = nullptr;
    }
}

void FillSolidRect(const Rect& rect, platform::Colour colour) {
    platform::Brush* brush = platform::CreateSolidBrush(colour);
    platform::FillRectangle(CurrentDC, rect, brush);
    platform::ReleaseBrush(brush);
}

void DrawFramedBox(const Rect& rect, platform::Colour face, platform::Colour frame) {
    platform::Pen* pen = platform::CreateSolidPen(frame);
    platform::Brush* brush = platform::CreateSolidBrush(face);
    platform::Pen* oldPen = platform::SelectPen(CurrentDC, pen);
    platform::Brush* oldBrush = platform::SelectBrush(CurrentDC, brush);
    platform::DrawRectangle(CurrentDC, rect);
    // One pixel further in, this adds the second frame ring: for 0 to 10, columns 1 and 8 join 0
    // and 9.
    platform::DrawRectangle(CurrentDC, Rect{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1});
    // The old pen and brush go back first, so the context never holds a released object.
    platform::SelectPen(CurrentDC, oldPen);
    platform::SelectBrush(CurrentDC, oldBrush);
    platform::ReleasePen(pen);
    platform::ReleaseBrush(brush);
}

void DrawOutline(const Rect& rect) {
    // The repeated first corner closes the outline, and leaving out the last point loses nothing.
    const Point points[5] = {{rect.Left, rect.Top},
                             {rect.Right - 1, rect.Top},
                             {rect.Right - 1, rect.Bottom - 1},
                             {rect.Left, rect.Bottom - 1},
                             {rect.Left, rect.Top}};
    platform::DrawPolyline(CurrentDC, points, 5);
}

void DrawLine(int x1, int y1, int x2, int y2) {
    // The polyline leaves out its last point: lengthen straight lines by one
    // pixel, and draw a slanted one there and back so both ends are set.
    if (x1 == x2) {
        // From 1 to 23 the end becomes 24, from 23 to 1 it becomes 0; equal ends still set one
        // pixel.
        const Point points[2] = {{x1, y1}, {x2, y1 < y2 ? y2 + 1 : y2 - 1}};
        platform::DrawPolyline(CurrentDC, points, 2);
    } else if (y1 == y2) {
        const Point points[2] = {{x1, y1}, {x1 < x2 ? x2 + 1 : x2 - 1, y2}};
        platform::DrawPolyline(CurrentDC, points, 2);
    } else {
        // The far end is a middle point here, so it is drawn.
        const Point points[3] = {{x1, y1}, {x2, y2}, {x1, y1}};
        platform::DrawPolyline(CurrentDC, points, 3);
    }
}

void DrawTextAt(const char16_t* text, int length, int x, int y) {
    // A negative length would turn into a huge size_t in the cast below.
    if (!text || length <= 0) return;
    platform::DrawText(CurrentDC, x, y, platform::TextOpaque, nullptr,
                       std::u16string_view(text, static_cast<size_t>(length)));
}

int TextWidth(const char16_t* text, int length) {
    if (!text || length <= 0) return 0;
    return platform::TextExtent(CurrentDC, std::u16string_view(text, static_cast<size_t>(length))).Width;
}

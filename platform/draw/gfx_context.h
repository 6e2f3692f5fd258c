// Drawing contexts: where drawing goes (a window's part of its surface or a
// memory bitmap), what is selected into them, their colours and their clip.
// Contexts come from a fixed pool. All calls run on the user-interface thread.
#pragma once

#include "platform/draw/bitmap.h"
#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_objects.h"

namespace platform {

// Drawing contexts

struct DrawContext;  // a handle from the context pool
struct Font;         // see platform/text/text.h

enum class BackgroundMode : uint8_t { Opaque, Transparent };

// A context drawing into `target`: the context's point (0, 0) lies at
// `origin` of the target, and it never touches target pixels outside
// `bounds` (target coordinates, cut to the target). The window system makes
// one per window drawing occasion; the target must outlive the context.
// A new context has the black pen, white brush, the system UI font, black
// text on a white opaque background and no clip region.
DrawContext* CreateContextOn(Bitmap* target, Point origin, const Rect& bounds);
// A memory context with the properties of `like` (may be null: the screen),
// holding a 1 by 1 monochrome stock bitmap until one is selected.
DrawContext* CreateCompatibleContext(DrawContext* like);
// Releases the context (not the objects selected into it). Null is ignored.
void ReleaseContext(DrawContext* dc);

// Moves an existing window context (the window moved or changed size).
void SetContextPlacement(DrawContext* dc, Point origin, const Rect& bounds);
// The part of the target the context has drawn on since it was made (or
// since the last call), in target coordinates, and starts afresh: every
// pixel written lies in one of the rectangles. Empty when nothing was, and
// always for a memory context.
DirtyRects TakeDrawnArea(DrawContext* dc);

// Selection answers the object selected before, so it can be put back.
Pen* SelectPen(DrawContext* dc, Pen* pen);
Brush* SelectBrush(DrawContext* dc, Brush* brush);
Font* SelectFont(DrawContext* dc, Font* font);
// Memory contexts only: draws into `bitmap` from now on (its whole area).
// Answers the previous bitmap, or null when `dc` is not a memory context.
Bitmap* SelectBitmap(DrawContext* dc, Bitmap* bitmap);

Pen* CurrentPen(const DrawContext* dc);
Brush* CurrentBrush(const DrawContext* dc);
Font* CurrentFont(const DrawContext* dc);
// The bitmap drawn into (the target of a window context).
Bitmap* TargetBitmap(const DrawContext* dc);
// The context's own point (0, 0) in its bitmap.
Point ContextOrigin(const DrawContext* dc);

// Each setter answers the previous value.
Colour SetTextColour(DrawContext* dc, Colour colour);
Colour SetBackgroundColour(DrawContext* dc, Colour colour);
BackgroundMode SetBackgroundMode(DrawContext* dc, BackgroundMode mode);
Colour TextColour(const DrawContext* dc);
Colour BackgroundColour(const DrawContext* dc);
BackgroundMode CurrentBackgroundMode(const DrawContext* dc);

enum class DeviceCap : uint8_t {
    HorizontalResolution,  // pixels across the screen
    VerticalResolution,
    BitsPerPixel,          // 32
    ColourCount,           // -1: more than 256 colours
};
int DeviceCaps(const DrawContext* dc, DeviceCap cap);

// Clipping. Coordinates are the context's own.

// Intersects the clip with `box` (without a clip: the clip becomes `box`).
RegionKind IntersectClipRect(DrawContext* dc, const Rect& box);
// Copies the clip into `out`: 1 when there is a clip, 0 when there is none
// (out untouched), -1 on error (null arguments).
int CopyClipRegion(const DrawContext* dc, Region* out);
// Makes a copy of `region` the clip; null removes clipping altogether.
RegionKind SelectClipRegion(DrawContext* dc, const Region* region);
// The area drawing may touch, in context coordinates: the clip within the
// bounds (or the whole bitmap of a memory context).
Rect DrawableBox(const DrawContext* dc);
// The drawing room's own: the same area in target coordinates.
Rect DrawableTargetBox(const DrawContext* dc);

}  // namespace platform

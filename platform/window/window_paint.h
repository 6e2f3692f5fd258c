// Painting windows: invalidation, the paint message's begin and end, window
// drawing contexts, and the composition of the screen from the windows'
// backing surfaces.
//
// Every top-level window draws into its own surface; a child draws into its
// top-level window's surface at its place, clipped to its bounds. The
// screen is composed from the visible top-level windows in z-order and
// presented by the backend when something changed.
#pragma once

#include "platform/draw/bitmap.h"
#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_context.h"
#include "platform/message/message.h"
#include "platform/window/window.h"

namespace platform {

// Marks the whole client area (or a rectangle of it) to be painted: MsgPaint
// comes when the queue has nothing else, once however often it was asked.
// A window's visible children are invalidated with it, and painted after it.
void InvalidateWindow(Window* window, bool erase = true);
void InvalidateArea(Window* window, const Rect& area, bool erase = true);
// Nothing left to paint.
void ValidateWindow(Window* window);
// Sends MsgPaint now when the window (or a child) needs painting.
void UpdateWindowNow(Window* window);

// What BeginPaint gives: the context (clipped to the update area) and the area.
struct PaintSession {
    DrawContext* Context = nullptr;
    Rect Area{};  // client coordinates
    bool Erased = false;
};
// Called by the procedure for MsgPaint: validates the window, erases the area
// when it was asked and the class erases, and answers a context clipped to
// the area. Null context for a dead window or when no context is left.
PaintSession BeginPaint(Window* window);
// Releases the session's context; the screen is then out of date.
void EndPaint(Window* window, PaintSession& session);

// A context on the window's client area, outside painting (taps, ticks).
// Every one must go back through ReleaseWindowContext exactly once.
DrawContext* GetWindowContext(Window* window);
// False (and nothing released) for a context not obtained here or given back.
bool ReleaseWindowContext(Window* window, DrawContext* dc);
// Window and paint contexts obtained and not yet released.
int OutstandingWindowContexts();

// The colour of a pixel of the window's client area as last drawn (not
// covered by other windows); InvalidColour outside.
Colour WindowPixel(const Window* window, int x, int y);

// The screen as last composed (the backend's framebuffer source).
Bitmap* ScreenBitmap();
// The box around the part of the screen changed since the last present;
// empty when nothing.
Rect ScreenDirtyArea();
// Composes the visible top-level windows bottom to top into the changed
// rectangles of the screen bitmap and hands those to the backend; nothing
// when unchanged. What changed is what window contexts drew (each keeps the
// rectangles it wrote), and what windows uncovered or showed as they came,
// went, moved or changed size. The loop calls it before it waits; a backend
// may call it too.
bool PresentIfDirty();

}  // namespace platform

// The window system's own files only (window_internal.h brings these in).
namespace platform::window_detail {

void CreateSurface(Window* window);
void ResizeSurface(Window* window);
void ReleaseSurface(Window* window);
void MarkScreenDirty(const Rect& screenArea);
// Outstanding contexts of the window and its children follow it when it moves.
void FollowMovedWindow(Window* window);
bool TakePaintMessage(Message& out);
void ResizeScreen(Size size);
void ResetPaint();

}  // namespace platform::window_detail

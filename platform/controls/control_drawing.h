// What every control draws with, and the default handling of every control
// procedure. The controls' own files only (control_internal.h brings it in).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/lists/control_listview.h"
#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_context.h"
#include "platform/draw/gfx_objects.h"
#include "platform/window/window.h"
#include "platform/window/window_paint.h"

namespace platform {

// The font the controls draw with.
Font* DialogFont();

// Shared by every control procedure: frees the record on MsgDestroy,
// repaints on a change of focus (for the focus frame), hands a key the
// control has no use for to its dialog, and leaves everything else to the
// window system's default processing.
intptr_t ControlDefault(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Drawing helpers, on a paint context of the control.
// Width of `text` in the dialog font.
int MeasureText(std::u16string_view text);
void FillBox(DrawContext* dc, const Rect& box, SystemColourRole role);
// A 1-pixel frame just inside `box`.
void FrameBox(DrawContext* dc, const Rect& box, SystemColourRole role);
// One line of text in the dialog font, aligned within `box` horizontally,
// at its top vertically (centred when `centreVertically`), clipped to it,
// drawn transparent over what is there.
void DrawLabel(DrawContext* dc, std::u16string_view text, const Rect& box, ColumnAlign align, Colour colour,
               bool centreVertically = false);
// Paints the control through `paint`, between BeginPaint and EndPaint.
template <typename Painter>
intptr_t PaintControl(Window* window, Painter paint);

template <typename Painter>
intptr_t PaintControl(Window* window, Painter paint) {
    PaintSession session = BeginPaint(window);
    if (session.Context) {
        SelectFont(session.Context, DialogFont());
        paint(session.Context, ClientRect(window));
    }
    EndPaint(window, session);
    return 0;
}

}  // namespace platform

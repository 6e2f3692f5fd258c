// Drawing helpers shared by the controls: measuring and placing one line of
// dialog text, fills and frames in the system colours.
#include "platform/controls/control_drawing.h"

#include <algorithm>

#include "platform/controls/control_internal.h"
#include "platform/draw/gfx_draw.h"
#include "platform/message/message.h"

namespace platform {

// Measures and draws one-line labels, fills and frames with the stock font and the system colours,
// and gives the control procedures their common fallback. MeasureText makes its own context, so it
// works outside painting; DrawLabel uses the caller's, which must already have DialogFont
// selected, as PaintControl does.
Font* DialogFont() { return StockFont(StockFontKind::Ui); }

int MeasureText(std::u16string_view text) {
    if (text.empty()) return 0;
    DrawContext* dc = CreateCompatibleContext(nullptr);
    // A failed context reads as zero width, which callers can't tell from empty text.
    if (!dc) return 0;
    SelectFont(dc, DialogFont());
    const int width = TextExtent(dc, text).Width;
    ReleaseContext(dc);
    return width;
}

void FillBox(DrawContext* dc, const Rect& box, SystemColourRole role) {
    FillRectangle(dc, box, SystemColourBrush(role));
}

void FrameBox(DrawContext* dc, const Rect& box, SystemColourRole role) {
    // An empty box would still leave marks: with Left and Right both 5, the left edge would fill
    // column 5 and the right edge column 4.
    if (RectIsEmpty(box)) return;
    const Brush* brush = SystemColourBrush(role);
    FillRectangle(dc, {box.Left, box.Top, box.Right, box.Top + 1}, brush);
    FillRectangle(dc, {box.Left, box.Bottom - 1, box.Right, box.Bottom}, brush);
    FillRectangle(dc, {box.Left, box.Top, box.Left + 1, box.Bottom}, brush);
    FillRectangle(dc, {box.Right - 1, box.Top, box.Right, box.Bottom}, brush);
}

void DrawLabel(DrawContext* dc, std::u16string_view text, const Rect& box, ColumnAlign align, Colour colour,
               bool centreVertically) {
    if (text.empty() || RectIsEmpty(box)) return;
    const Size extent = TextExtent(dc, text);
    int x = box.Left;
    if (align == ColumnAlign::Right) x = box.Right - extent.Width;
    // Text wider than the box overhangs both sides evenly: 50 in a box of 40 starts 5 pixels left
    // of it, and the clip cuts both ends.
    if (align == ColumnAlign::Centre) x = box.Left + (box.Right - box.Left - extent.Width) / 2;
    const int y = centreVertically ? box.Top + (box.Bottom - box.Top - extent.Height) / 2 : box.Top;
    SetTextColour(dc, colour);
    // The background mode is put back after drawing; the text colour stays as set here.
    const BackgroundMode before = SetBackgroundMode(dc, BackgroundMode::Transparent);
    DrawText(dc, x, y, TextClipped, &box, text);
    SetBackgroundMode(dc, before);
}

intptr_t ControlDefault(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (message == MsgDestroy) {
        delete static_cast<ControlState*>(window->UserData);
        // Cleared so that no later message finds a pointer to the freed record.
        window->UserData = nullptr;
        return 0;
    }
    if (message == MsgSetFocus || message == MsgKillFocus) {
        InvalidateWindow(window);  // the focus frame comes or goes
        return 0;
    }
    if (message == MsgKeyDown) {
        // A key the control has no use for is its dialog's.
        if (Window* dialog = DialogOfControl(window)) return SendToWindow(dialog, message, wparam, lparam);
        // With no dialog the key is dropped and doesn't reach DefaultWindowProc.
        return 0;
    }
    return DefaultWindowProc(window, message, wparam, lparam);
}

}  // namespace platform

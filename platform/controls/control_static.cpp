// Controls that only show something: static texts (left, right or centred)
// and the program's icon.
#include "platform/controls/control_static.h"

#include "platform/controls/control_internal.h"
#include "platform/image/icon_image.h"
#include "platform/draw/gfx_draw.h"
#include "platform/system/resources.h"
#include "platform/message/message.h"

namespace platform {

// Paints the two display-only kinds: a static as one aligned label, an icon as a bitmap decoded
// from a numbered resource. Both procedures answer MsgPaint alone and hand other messages, or a
// window without a control record, to ControlDefault. The painting lambdas fill the background
// first, because the control classes are registered without erasing.
intptr_t StaticProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    ControlState* state = ControlOf(window);
    if (message != MsgPaint || !state) return ControlDefault(window, message, wparam, lparam);
    return PaintControl(window, [state](DrawContext* dc, const Rect& client) {
        FillBox(dc, client, SystemColourRole::Window);
        // Right wins when both style bits are set.
        const ColumnAlign align = (state->Style & StyleRight)    ? ColumnAlign::Right
                                  : (state->Style & StyleCentre) ? ColumnAlign::Centre
                                                                 : ColumnAlign::Left;
        DrawLabel(dc, state->Text, client, align, SystemColour(SystemColourRole::WindowText));
    });
}

intptr_t IconProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    ControlState* state = ControlOf(window);
    if (message != MsgPaint || !state) return ControlDefault(window, message, wparam, lparam);
    return PaintControl(window, [state](DrawContext* dc, const Rect& client) {
        FillBox(dc, client, SystemColourRole::Window);
        int id = 0;
        for (char16_t c : state->Text) {
            // Reads the text as a decimal number: "101" goes 1, 10, 101. The limit is tested
            // before multiplying, so id never passes 999999 and cannot overflow. Text with another
            // character leaves just the background.
            if (c < u'0' || c > u'9' || id > 99999) return;
            id = id * 10 + (c - u'0');
        }
        Bitmap* image = DecodeIconImage(FindResource("ICON", id), SystemColour(SystemColourRole::Window));
        if (!image) return;
        DrawContext* source = CreateCompatibleContext(dc);
        if (source) {
            Bitmap* before = SelectBitmap(source, image);
            CopyBlock(dc, 0, 0, BitmapWidth(image), BitmapHeight(image), source, 0, 0);
            // The earlier bitmap goes back in first, so the image is no longer selected when it is
            // released.
            SelectBitmap(source, before);
            ReleaseContext(source);
        }
        ReleaseBitmap(image);
    });
}

}  // namespace platform

// The title band of the High Scores and Game Settings dialogs.
#include "ui/dialog_title.h"

#include "platform/draw/gfx_draw.h"
#include "platform/text/text_draw.h"
#include "ui/game_fonts.h"

// Draws a dialog's heading and the line beneath it on the context it is given, measuring the width
// from that context. Each setting is saved as it is changed and put back before returning, so the
// dialog's later painting is unaffected. A null context draws nothing.
void PaintDialogTitle(platform::DrawContext* dc, std::u16string_view title) {
    if (!dc) return;
    int w = platform::DeviceCaps(dc, platform::DeviceCap::HorizontalResolution);
    platform::Font* oldFont = platform::SelectFont(dc, TitleFont);
    platform::Colour oldText =
        platform::SetTextColour(dc, platform::SystemColour(platform::SystemColourRole::Highlight));
    platform::BackgroundMode oldMode = platform::SetBackgroundMode(dc, platform::BackgroundMode::Transparent);
    platform::DrawTextInBox(dc, title, platform::Rect{8, 0, w, 24});
    platform::SetBackgroundMode(dc, oldMode);
    if (oldFont) platform::SelectFont(dc, oldFont);

    platform::Pen* pen = platform::CreateSolidPen(0x000000);
    platform::Pen* oldPen = platform::SelectPen(dc, pen);
    const platform::Point points[2] = {{0, 24}, {w, 24}};
    platform::DrawPolyline(dc, points, 2);
    if (oldPen) platform::SelectPen(dc, oldPen);
    // The pen is released only after the earlier one has been selected again, so the context is
    // not left holding a released pen.
    platform::ReleasePen(pen);
    platform::SetTextColour(dc, oldText);
}

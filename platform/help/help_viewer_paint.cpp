// Painting the help viewer in the shell's look.
#include "platform/help/help_viewer_paint.h"

#include <string_view>

#include "platform/shell/shell_look.h"
#include "platform/text/text_draw.h"
#include "platform/window/window_paint.h"

namespace platform::help {
namespace {

// Draws one frame of the viewer from its state, which it reads and leaves unchanged.
// PaintHelpViewer opens a paint session, fills the page ground, then draws the laid-out lines, the
// scroll bar and the title band in that order, each placed from the same client rectangle.
constexpr std::u16string_view DefaultTitle = u"Help";

void PaintTitle(DrawContext* dc, const ViewerState& state, const Rect& client) {
    const Rect band{client.Left, client.Top, client.Right, client.Top + TitleHeight};
    shell_look::Fill(dc, band, shell_look::BarFace);
    const bool back = !state.History.empty();
    // The title stops 4 pixels short of Back, or of the band's edge when the history is empty.
    const Rect text{band.Left, band.Top, back ? BackButton(client).Left - 4 : band.Right - 4, band.Bottom};
    shell_look::TextLeft(dc, StockFont(StockFontKind::UiBold), state.Page.Title.empty() ? DefaultTitle : state.Page.Title,
                         text, 6, shell_look::BarText);
    if (back) shell_look::Button(dc, BackButton(client), u"Back", false, false);
}

void PaintLines(DrawContext* dc, const ViewerState& state, const Rect& client) {
    const Rect view = ViewRect(client);
    const int originX = view.Left + TextLeft;
    // PagePoint in the window procedure undoes this same shift for taps, so the two must change
    // together or links are missed.
    const int originY = view.Top + PagePadding - state.Scroll;
    SetBackgroundMode(dc, BackgroundMode::Transparent);
    for (const LaidLine& line : state.Laid.Lines) {
        const int top = originY + line.Top;
        // Stopping here relies on the lines being stored from top to bottom.
        if (top >= view.Bottom) break;
        if (top + line.Height <= view.Top) continue;
        const int baseline = top + line.Ascent;
        // A negative MarkerX means no marker; an empty Marker gets a 4 by 4 square instead of
        // text.
        if (line.MarkerX >= 0 && line.Marker.empty()) {
            const int x = originX + line.MarkerX;
            shell_look::Fill(dc, {x, baseline - 6, x + 4, baseline - 2}, HelpTextColour);
        } else if (line.MarkerX >= 0) {
            SelectFont(dc, state.Fonts.Text);
            SetTextColour(dc, HelpTextColour);
            DrawText(dc, originX + line.MarkerX, baseline - FontMetrics(state.Fonts.Text).Ascent, TextClipped, &view,
                     line.Marker);
        }
        for (const LaidPiece& piece : line.Pieces) {
            // Subtracting each font's ascent puts mixed fonts on one baseline: at baseline 50,
            // ascents 12 and 15 give tops 38 and 35.
            const TextMetrics m = FontMetrics(piece.Face);
            SelectFont(dc, piece.Face);
            SetTextColour(dc, piece.Ink);
            const int x = originX + piece.X;
            DrawText(dc, x, baseline - m.Ascent, TextClipped, &view, piece.Text);
            if (piece.Link >= 0) {
                const int width = TextExtent(dc, piece.Text).Width;
                // Fill takes no clip rectangle, so the underline is cut to the view by hand.
                const Rect under = IntersectRects({x, baseline + 1, x + width, baseline + 2}, view);
                if (!RectIsEmpty(under)) shell_look::Fill(dc, under, piece.Ink);
            }
        }
    }
}

void PaintScrollBar(DrawContext* dc, const ViewerState& state, const Rect& client) {
    const Rect track = ScrollTrack(client);
    shell_look::Fill(dc, track, shell_look::MenuFace);
    shell_look::Fill(dc, {track.Left, track.Top, track.Left + 1, track.Bottom}, shell_look::MenuLine);
    // A page that fits shows the bare track.
    if (MaxScroll(state, client) == 0) return;
    const Rect thumb = ScrollThumb(state, client);
    shell_look::Fill(dc, {thumb.Left + 2, thumb.Top + 1, thumb.Right - 1, thumb.Bottom - 1}, shell_look::BarFace);
}

}  // namespace

void PaintHelpViewer(Window* window, const ViewerState& state) {
    PaintSession session = BeginPaint(window);
    if (session.Context == nullptr) return;
    DrawContext* dc = session.Context;
    const Rect client = ClientRect(window);
    shell_look::Fill(dc, ViewRect(client), shell_look::Face);
    PaintLines(dc, state, client);
    PaintScrollBar(dc, state, client);
    // Last, so the band covers a marker square reaching up into it from a half-scrolled line.
    PaintTitle(dc, state, client);
    EndPaint(window, session);
}

}  // namespace platform::help

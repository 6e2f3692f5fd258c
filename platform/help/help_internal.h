// The help viewer's own record and geometry, shared by its window and its
// drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry/geometry.h"
#include "platform/help/help_layout.h"
#include "platform/help/help_page.h"

namespace platform::help {

constexpr int TitleHeight = 22;      // the title band at the top
constexpr int ScrollBarWidth = 8;    // at the right of the page
constexpr int MinThumbHeight = 16;
constexpr int TextLeft = 6;          // margins of the text in the window
constexpr int TextRight = 4;
constexpr int PagePadding = 4;       // above the first line and below the last
constexpr int LineStep = 16;         // arrow keys
constexpr int WheelStep = 3 * LineStep;  // one notch of the wheel
constexpr int DragSlop = 4;          // a press that moves less is a tap
constexpr size_t MaxHistory = 64;    // Back remembers this many places

struct ViewerState {
    std::string Path;
    HelpPage Page;
    HelpFonts Fonts;
    LaidPage Laid;
    int Scroll = 0;                // page pixels above the top of the view
    std::vector<int> History;      // scroll positions Back returns to
    // A press in progress.
    bool Pressed = false;
    bool Dragging = false;
    bool ThumbDrag = false;
    Point PressAt{};
    int PressScroll = 0;
    int PressLink = -1;
};

inline Rect ViewRect(const Rect& client) {
    return {client.Left, client.Top + TitleHeight, client.Right - ScrollBarWidth, client.Bottom};
}
inline Rect ScrollTrack(const Rect& client) {
    return {client.Right - ScrollBarWidth, client.Top + TitleHeight, client.Right, client.Bottom};
}
// The title band's Back button, shown while Back has somewhere to go.
inline Rect BackButton(const Rect& client) {
    return {client.Right - 46, client.Top + 3, client.Right - 4, client.Top + TitleHeight - 3};
}
inline int TextWidth(const Rect& client) {
    return client.Right - client.Left - ScrollBarWidth - TextLeft - TextRight;
}
inline int MaxScroll(const ViewerState& state, const Rect& client) {
    const Rect view = ViewRect(client);
    const int over = state.Laid.Height + 2 * PagePadding - (view.Bottom - view.Top);
    return over > 0 ? over : 0;
}
// The thumb: its share of the track is the view's share of the page.
inline Rect ScrollThumb(const ViewerState& state, const Rect& client) {
    const Rect track = ScrollTrack(client);
    const int trackHeight = track.Bottom - track.Top;
    const int pageHeight = state.Laid.Height + 2 * PagePadding;
    const int maxScroll = MaxScroll(state, client);
    if (maxScroll == 0 || pageHeight <= 0) return track;
    int thumb = static_cast<int>(int64_t{trackHeight} * trackHeight / pageHeight);
    if (thumb < MinThumbHeight) thumb = MinThumbHeight;
    if (thumb > trackHeight) thumb = trackHeight;
    const int top = track.Top + static_cast<int>(int64_t{trackHeight - thumb} * state.Scroll / maxScroll);
    return {track.Left, top, track.Right, top + thumb};
}

}  // namespace platform::help

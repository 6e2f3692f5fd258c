// The help viewer's window: a top-level window over the program area and
// the shell's menu-bar band, its title band and Done button, and the ways
// it is worked: links, Back, dragging, the scroll bar, the wheel and keys.
#pragma once

#include <memory>
#include <string_view>

#include "platform/help/help_internal.h"
#include "platform/window/window.h"

namespace platform::help {

// Makes the window for `state` (kept until the window goes), raised over
// `owner`'s windows and activated. Null when it cannot be made.
Window* CreateViewerWindow(Window* owner, std::unique_ptr<ViewerState> state);
// The open viewer and its state; null when none.
Window* CurrentViewer();
ViewerState* ViewerStateOf(const Window* window);
// Puts in a new page (the old one goes) and shows it at the anchor.
void ReplacePage(Window* window, std::unique_ptr<ViewerState> state, std::string_view anchor);
// Scrolls to the anchor's block (the top when there is none); with
// `remember` the place left is kept for Back.
void ShowAnchor(Window* window, std::string_view anchor, bool remember);

}  // namespace platform::help

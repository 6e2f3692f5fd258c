// Drawing the help viewer: the title band (with Back while there is
// somewhere to go back to), the page's visible lines and the scroll bar.
#pragma once

#include "platform/help/help_internal.h"
#include "platform/window/window.h"

namespace platform::help {

// Paints the window's update area (a paint message).
void PaintHelpViewer(Window* window, const ViewerState& state);

}  // namespace platform::help

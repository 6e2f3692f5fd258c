// Where everything sits in the 240-pixel-wide main window, in client pixels
// (right and bottom exclusive). Read by the painting code of every panel.
#pragma once

#include "platform/geometry/geometry.h"
#include "state/records.h"

namespace ScreenLayout {

constexpr int ScreenWidth = 240;

// The cells (CellSize square; a tile's outline is one pixel wider and
// taller) and the ground lines right and below them.
constexpr int BoardRightLine = BoardColumns * CellSize;  // 216
constexpr int BoardBottomLine = BoardRows * CellSize;    // 192
constexpr platform::Rect Board{0, 0, BoardRightLine + 1, BoardBottomLine + 1};
constexpr platform::Rect SideStrip{217, 0, 240, 193};
constexpr platform::Rect TimeBar{225, 12, 232, 192};
constexpr platform::Point TimeIcon{218, 2};
constexpr int TimeIconWidth = 21;
constexpr int TimeIconHeight = 7;
constexpr platform::Rect StatusPanel{0, 193, 149, 219};
constexpr platform::Rect ScorePanel{149, 193, 240, 219};
constexpr platform::Rect GoalPanel{0, 219, 240, 268};

}  // namespace ScreenLayout

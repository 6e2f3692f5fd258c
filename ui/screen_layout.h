// Where everything sits in the 240-pixel-wide main window, in client pixels
// (right and bottom exclusive). Read by the painting code of every panel.
#pragma once

#include "platform/draw/gfx.h"

namespace ScreenLayout {

constexpr int ScreenWidth = 240;
constexpr int CellSize = 24;      // a cell's picture; its outline is 25 by 25
constexpr int BoardColumns = 9;
constexpr int BoardRows = 8;

constexpr platform::Rect Board{0, 0, 217, 193};
constexpr int BoardRightLine = 216;   // x of the board's right grid line
constexpr int BoardBottomLine = 192;  // y of the board's bottom grid line
constexpr platform::Rect SideStrip{217, 0, 240, 193};
constexpr platform::Rect TimeBar{225, 12, 232, 192};
constexpr platform::Point TimeIcon{218, 2};
constexpr int TimeIconWidth = 21;
constexpr int TimeIconHeight = 7;
constexpr platform::Rect StatusPanel{0, 193, 149, 219};
constexpr platform::Rect ScorePanel{149, 193, 240, 219};
constexpr platform::Rect GoalPanel{0, 219, 240, 268};

}  // namespace ScreenLayout

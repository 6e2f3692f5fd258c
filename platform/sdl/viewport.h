// Where the 240 by 320 device screen sits in the desktop window: a whole
// scale factor, centred, with bars around it. Pure arithmetic, no SDL.
#pragma once

namespace platform::sdl {

constexpr int DeviceWidth = 240;
constexpr int DeviceHeight = 320;

struct Viewport {
    int Scale;    // device pixels become Scale by Scale window pixels, >= 1
    int Left;     // the screen's top-left corner in window pixels
    int Top;
};

// The largest whole factor that fits a window of this size (at least 1),
// centred. Called on every size change.
Viewport FitViewport(int windowWidth, int windowHeight);

// The factor the window opens with: the largest that fits the display's
// usable area less room for the window frame, but at least 2.
int StartScale(int usableWidth, int usableHeight);

// A window pixel back to a device pixel. False for a point on the bars
// around the screen: such a press is not the stylus on the screen.
bool WindowToDevice(const Viewport& viewport, int windowX, int windowY, int& deviceX, int& deviceY);

}  // namespace platform::sdl

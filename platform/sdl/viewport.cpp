// Scale factor, letterbox and the mapping of window pixels to device pixels.
#include "platform/sdl/viewport.h"

#include <algorithm>

namespace platform::sdl {
namespace {

// Title bar and borders the window manager adds around the client area.
constexpr int FrameAllowanceX = 16;
constexpr int FrameAllowanceY = 64;

int FloorDiv(int value, int divisor) {
    int quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

Viewport FitViewport(int windowWidth, int windowHeight) {
    int scale = std::max(1, std::min(windowWidth / DeviceWidth, windowHeight / DeviceHeight));
    return {scale, (windowWidth - DeviceWidth * scale) / 2, (windowHeight - DeviceHeight * scale) / 2};
}

int StartScale(int usableWidth, int usableHeight) {
    int fit = std::min((usableWidth - FrameAllowanceX) / DeviceWidth, (usableHeight - FrameAllowanceY) / DeviceHeight);
    return std::max(2, fit);
}

bool WindowToDevice(const Viewport& viewport, int windowX, int windowY, int& deviceX, int& deviceY) {
    // Floor division, so a point just left of or above the screen does not
    // round onto column or row 0.
    int x = FloorDiv(windowX - viewport.Left, viewport.Scale);
    int y = FloorDiv(windowY - viewport.Top, viewport.Scale);
    if (x < 0 || y < 0 || x >= DeviceWidth || y >= DeviceHeight) return false;
    deviceX = x;
    deviceY = y;
    return true;
}

}  // namespace platform::sdl

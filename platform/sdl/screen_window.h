// The desktop window that shows the device screen: made once at start-up,
// it scales the 240 by 320 screen by a whole factor and keeps it centred.
// Drawn in software into the window's own surface (no GPU path: a picture
// this small needs none, and GL drivers cost more to load than the game).
// Used by the SDL backend's loop only, on the user-interface thread.
#pragma once

#include <cstdint>

#include "platform/geometry/geometry.h"
#include "platform/sdl/viewport.h"

struct SDL_Window;

namespace platform::sdl {

// Starts SDL's video and opens the window at its start size, hidden until
// the first frame is shown. False (after one line on stderr) when the
// display or the window cannot be had.
bool OpenScreenWindow(const char* title);

// Closes the window and SDL's video. Safe when nothing is open.
void CloseScreenWindow();

// Takes the changed parts `dirty` (device pixels) of a new frame of the
// device screen (240 by 320 colour words 0x00BBGGRR, `stride` words per
// row) and shows them: only their scaled rectangles of the window are
// updated.
void PresentScreen(const uint32_t* pixels, int stride, const DirtyRects& dirty);

// Shows the whole last frame again, bars included, after the window was
// resized or uncovered.
void ShowLastFrame();

// The screen's place in window coordinates (those of mouse events).
Viewport WindowViewport();

// Brings the window to the front (a second start asked for it).
void RaiseScreenWindow();

// Desktop full screen on and off (the picture keeps its whole factor and
// its bars); the window manager then resizes the window.
void ToggleFullScreen();

SDL_Window* ScreenWindowHandle();

}  // namespace platform::sdl

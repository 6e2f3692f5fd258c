// The desktop window that shows the device screen: made once at start-up,
// it scales the 240 by 320 screen by a whole factor and keeps it centred.
// Used by the SDL backend's loop only, on the user-interface thread.
#pragma once

#include <cstdint>

#include "platform/sdl/viewport.h"

struct SDL_Window;

namespace platform::sdl {

// Starts SDL's video and opens the window at its start size, hidden until
// the first frame is shown. False (after one line on stderr) when the
// display or the window cannot be had.
bool OpenScreenWindow(const char* title);

// Closes the window and SDL's video. Safe when nothing is open.
void CloseScreenWindow();

// Takes a new frame of the device screen (240 by 320 colour words
// 0x00BBGGRR, `stride` words per row) and shows it.
void PresentScreen(const uint32_t* pixels, int stride);

// Shows the last frame again after the window was resized or uncovered.
void ShowLastFrame();

// The screen's place in window coordinates (those of mouse events).
Viewport WindowViewport();

// Brings the window to the front (a second start asked for it).
void RaiseScreenWindow();

SDL_Window* ScreenWindowHandle();

}  // namespace platform::sdl

// The window system's shared state and window.cpp's hooks for the other
// files of the room; it brings in their hooks too, each declared in the
// header of the file that implements it (window_detail). Only
// platform/window/*.cpp include it.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/window/message.h"
#include "platform/window/message_input.h"
#include "platform/window/timer.h"
#include "platform/window/window.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"

namespace platform::window_detail {

struct ClassRecord {
    std::string Name;
    WindowProc Proc;
    bool Erases;
    Colour Background;
};

struct WindowSystem {
    std::vector<Window*> Live;       // every window not yet destroyed
    std::vector<Window*> TopLevels;  // z-order, bottom first
    std::vector<Window*> Graveyard;  // destroyed, freed when no procedure runs
    std::vector<Window*> Dying;      // being destroyed now
    std::vector<ClassRecord> Classes;
    WindowError LastError = WindowError::None;
    Window* Active = nullptr;
    Window* ActiveWhenBack = nullptr;  // to reactivate when the program returns
    Window* Focus = nullptr;
    Window* Capture = nullptr;
    bool CaptureByPress = false;
    bool ProgramActive = true;
    Size Screen{DeviceScreenWidth, DeviceScreenHeight};
    int DispatchDepth = 0;
};
WindowSystem& System();

// Which windows (by pointer) are still alive; no dereference.
bool IsLive(const Window* window);
// The window and its ancestors are all enabled.
bool IsEffectivelyEnabled(const Window* window);
// The window is `ancestor` or lies inside it.
bool IsWithin(const Window* window, const Window* ancestor);
// The screen offset of a window's client origin.
Point ScreenOrigin(const Window* window);
// Frees records of destroyed windows once no procedure can hold them.
void CollectDestroyed();

}  // namespace platform::window_detail

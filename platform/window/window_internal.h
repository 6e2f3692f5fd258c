// The window system's shared state (window.cpp keeps it); it brings in the
// room's files' hooks for each other, each declared in the header of the
// file that implements it (window_detail). Only
// platform/window/*.cpp include it.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/message/message.h"
#include "platform/message/message_input.h"
#include "platform/message/timer.h"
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
    const Window* LastFoundLive = nullptr;  // in Live: IsLive's last answer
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
WindowSystem& System();  // window.cpp

}  // namespace platform::window_detail

// The window system's shared state and the hooks between its files
// (windows, activation, messages, timers, painting, input). Only
// platform/window*.cpp, message*.cpp and timer*.cpp include it.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/window/message.h"
#include "platform/window/window.h"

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

// Activation (window_activation.cpp): the window goes away or hides.
void ForgetActivation(Window* window);
// Sends the deactivation to `leaving` when it is the active window (it is
// being hidden or destroyed); nothing otherwise.
void DeactivateLeaving(Window* leaving);
void ActivateNextAfter(Window* leaving);

// Messages (message.cpp).
void DropMessagesFor(const Window* window);
void ResetMessages();

// Timers (timer.cpp).
bool TakeDueTimer(Message& out);
void KillTimersFor(const Window* window);
void ResetTimers();

// Painting (window_paint.cpp).
void CreateSurface(Window* window);
void ResizeSurface(Window* window);
void ReleaseSurface(Window* window);
void MarkScreenDirty(const Rect& screenArea);
// Outstanding contexts of the window and its children follow it when it moves.
void FollowMovedWindow(Window* window);
bool TakePaintMessage(Message& out);
void ResizeScreen(Size size);
void ResetPaint();

// Input (message_input.cpp): one backend event becomes messages.
void HandleInputEvent(const InputEvent& event);

}  // namespace platform::window_detail

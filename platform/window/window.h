// Windows: the window record, window classes, creation and destruction, the
// tree of parents and children, the z-order of top-level windows, geometry,
// visibility, enabling and hit-testing.
//
// Everything runs on the user-interface thread. A Window* stays a valid
// handle until the window is destroyed; after that IsWindow answers false
// and every call taking it does nothing (the record itself is freed only
// once no message of the current loop can still reach it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/bitmap.h"
#include "platform/geometry/geometry.h"

namespace platform {

struct Window;

// The window procedure: every message of a window goes through it. Messages
// it does not handle go to DefaultWindowProc (platform/message.h).
using WindowProc = intptr_t (*)(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// The device screen and the shell's bars around the program's windows.
constexpr int DeviceScreenWidth = 240;
constexpr int DeviceScreenHeight = 320;
constexpr int NavigationBarHeight = 26;  // top of the screen, drawn by the shell
constexpr int MenuBarHeight = 26;        // bottom of the screen, drawn by the shell

// The window record. Fields are read freely; they change only through the
// functions below (which send the messages a change implies). Nothing here
// owns UserData.
struct Window {
    std::string ClassName;
    std::u16string Title;
    WindowProc Proc = nullptr;
    Rect Bounds{};  // top-level: screen coordinates; child: parent's client coordinates
    Window* Parent = nullptr;  // children only
    Window* Owner = nullptr;   // top-level windows owned by another (dialogs, message boxes)
    std::vector<Window*> Children;  // first is drawn first, last is on top
    bool Visible = false;
    bool Enabled = true;
    bool Destroyed = false;
    bool NeverActive = false;    // shell bars, pop-ups, input panel: never the active window
    bool DefaultPlaced = false;  // follows the program area when the screen changes size
    bool TakesDrags = false;     // a mouse press on it is handed over as down, moves and lift (WindowTakesDragsAt)
    bool Erases = false;         // paint fills the update area with Background first
    Colour Background = 0;
    int Id = 0;                  // control identifier (children)
    uint32_t Style = 0;          // the creator's own style bits; the window system ignores them
    void* UserData = nullptr;    // the creator's per-window state

    // Kept by the window system (platform/window_paint.h).
    Bitmap* Surface = nullptr;   // top-level windows: the backing surface, its size
    Rect SurfaceOnScreen{};      // where the surface draws straight on the screen (nothing overlaps it), else empty
    bool NeedsPaint = false;
    bool NeedsErase = false;
    Rect UpdateArea{};           // client coordinates
    uint32_t InvalidationSerial = 0;
};

// A window class: a name with the procedure and background its windows get.
struct WindowClass {
    std::string_view Name;
    WindowProc Proc = nullptr;
    bool Erases = false;  // fill the update area with Background before painting
    Colour Background = 0;
};

enum class WindowError : int {
    None = 0,
    InvalidArgument = 87,
    ClassExists = 1410,
    ClassNotFound = 1407,
    CreateRefused = 1,  // the procedure answered -1 to MsgCreate
};

// Registers a class; false (and LastWindowError set) when the name is empty,
// the procedure is missing or the name is taken.
bool RegisterWindowClass(const WindowClass& windowClass);
// The error of the last failed call of this header.
WindowError LastWindowError();

struct WindowSpec {
    std::string_view ClassName;
    std::u16string_view Title;
    WindowProc Proc = nullptr;  // overrides the class's procedure; the class may then be unregistered
    Rect Bounds{};              // as Window::Bounds
    bool DefaultPlacement = false;  // top-level: the program area between the shell's bars
    Window* Parent = nullptr;   // makes a child window
    Window* Owner = nullptr;    // top-level only
    bool Visible = false;
    bool NoActivate = false;    // showing the window does not activate it
    bool NeverActive = false;   // the window is never activated (a press neither)
    bool TakesDrags = false;    // as Window::TakesDrags
    int Id = 0;
    uint32_t Style = 0;
    void* UserData = nullptr;
    void* CreateParam = nullptr;  // handed to MsgCreate as lparam
};

// Makes a window on top of its siblings: sends MsgCreate (lparam
// CreateParam) and MsgSize, then, when Visible, shows it (a top-level window
// is activated unless NoActivate). Null when the class is unknown, the
// arguments are unusable, or the procedure answers -1 to MsgCreate.
// The procedure may run nested loops (message boxes) during MsgCreate.
Window* CreateWindow(const WindowSpec& spec);

// Destroys the windows it owns, sends MsgDestroy to the window and then to
// its children (deepest last), kills their timers, drops their queued
// messages and gives up focus, capture and activation they hold.
void DestroyWindow(Window* window);
bool IsWindow(const Window* window);

// Replaces the title (message boxes and dialogs show it); false for a dead window.
bool SetWindowTitle(Window* window, std::u16string_view title);

// The top-level window (self for a top-level window).
Window* TopLevelOf(Window* window);
// The first visible-or-not top-level window with this class and title, from
// the top of the z-order; null when none.
Window* FindTopLevelWindow(std::string_view className, std::u16string_view title);
// The child with this control identifier; null when none.
Window* ChildById(Window* parent, int id);
// Top-level windows from the bottom of the z-order to the top.
const std::vector<Window*>& TopLevelWindows();

// Screen rectangle of the window.
Rect WindowScreenRect(const Window* window);
// (0, 0)-(width, height): windows here have no frame, so the client area is
// the whole window.
Rect ClientRect(const Window* window);
Point ScreenToClient(const Window* window, Point screen);
Point ClientToScreen(const Window* window, Point client);
// The program area between the shell's bars on the current screen:
// (0, 26)-(240, 294) on the device screen.
Rect DefaultWindowRect();

// Moves and sizes the window (Bounds as in Window::Bounds); a new size sends
// MsgSize and invalidates the window. False for a dead window.
bool MoveWindow(Window* window, const Rect& bounds);

// Shows or hides. Showing invalidates the window and, for an enabled
// top-level window, raises and activates it unless `activate` is false;
// hiding the active window activates the next one. Answers whether it was
// visible before.
bool ShowWindow(Window* window, bool show, bool activate = true);
// Visible, with every ancestor visible.
bool IsEffectivelyVisible(const Window* window);

// Enables or disables (sends MsgEnable with wparam 1 or 0 when it changes).
// A disabled window gets no stylus or key input, and gives up focus and
// capture. A visible top-level window enabled while no window is active
// is activated. Answers whether it was disabled before.
bool EnableWindow(Window* window, bool enable);

// Raises a top-level window to the top of the z-order, the windows it owns
// staying above it.
void RaiseWindow(Window* window);

// The deepest visible window under a screen point, among top-level windows
// from the top of the z-order and their children. A disabled window stops
// the search there: the answer is then that disabled window (which input
// does not reach). Null when the point is on no window.
Window* WindowAtScreenPoint(Point screen);

// Whether a press at this screen point lands on a top-level window that
// takes drags. Backends whose clicks are whole taps (a press and its lift at
// once, so every replay of a tap is exact) hand a press there over as it
// happens instead: down, the moves, the lift.
bool WindowTakesDragsAt(Point screen);

// The current screen size (the device screen unless the backend resized it).
Size ScreenSize();

// Tears the whole window system down without sending any message: windows,
// classes, queue, timers, focus. For tests and backends starting afresh.
void ResetWindowSystem();

}  // namespace platform

// The window system's own files only (window_internal.h brings these in).
namespace platform::window_detail {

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

// Messages: their numbers, the queue, sending and posting, the
// get/translate/dispatch loop, nested (modal) loops and default processing.
//
// The numbers are those the game's window procedure expects. Messages are
// taken in this order: posted messages, the quit message, one input event
// of the backend (turned into messages), due timers (earliest due first),
// then paint, only when nothing else is waiting. Then the screen is
// presented if it changed, and the backend waits for input or the next timer.
#pragma once

#include <cstdint>

#include "platform/window/window.h"

namespace platform {

// Message numbers.
constexpr uint32_t MsgNull = 0;
constexpr uint32_t MsgCreate = 1;      // lparam: WindowSpec::CreateParam; answer -1 refuses
constexpr uint32_t MsgDestroy = 2;
constexpr uint32_t MsgSize = 5;        // lparam: width in bits 0-15, height in bits 16-31
constexpr uint32_t MsgActivate = 6;    // wparam: platform/window_activation.h
constexpr uint32_t MsgSetFocus = 7;    // wparam: the window that lost focus
constexpr uint32_t MsgKillFocus = 8;   // wparam: the window getting focus
constexpr uint32_t MsgEnable = 10;     // wparam: 1 enabled, 0 disabled
constexpr uint32_t MsgPaint = 15;
constexpr uint32_t MsgClose = 16;
constexpr uint32_t MsgQuit = 18;       // wparam: the exit code
constexpr uint32_t MsgCancelMode = 31;
constexpr uint32_t MsgHelp = 83;
constexpr uint32_t MsgKeyDown = 256;   // wparam: key code; lparam: the character it types (bits 0-15), or 0, and KeyWithShift
constexpr uint32_t MsgKeyUp = 257;     // wparam: key code
constexpr uint32_t MsgChar = 258;      // wparam: a UTF-16 code unit
constexpr uint32_t MsgCommand = 273;   // wparam: identifier in bits 0-15, notification in 16-31; lparam: the control
constexpr uint32_t MsgTimer = 275;     // wparam: the timer identifier
constexpr uint32_t MsgMouseMove = 512; // lparam: client x in bits 0-15, y in 16-31, both signed
constexpr uint32_t MsgLButtonDown = 513;
constexpr uint32_t MsgLButtonUp = 514;
constexpr uint32_t MsgMouseWheel = 522; // wparam: notches in bits 16-31, signed, positive away from the user (WheelNotches)
constexpr uint32_t MsgUser = 0x0400;   // first number free for the program's own messages

// Key codes (wparam of MsgKeyDown/MsgKeyUp): letters and digits are their
// upper-case ASCII codes.
constexpr uintptr_t KeyBackspace = 8;
constexpr uintptr_t KeyTab = 9;
constexpr uintptr_t KeyEnter = 13;
constexpr uintptr_t KeyEscape = 27;
constexpr uintptr_t KeySpace = 32;
constexpr uintptr_t KeyPageUp = 33;
constexpr uintptr_t KeyPageDown = 34;
constexpr uintptr_t KeyEnd = 35;
constexpr uintptr_t KeyHome = 36;
constexpr uintptr_t KeyArrowLeft = 37;
constexpr uintptr_t KeyArrowUp = 38;
constexpr uintptr_t KeyArrowRight = 39;
constexpr uintptr_t KeyArrowDown = 40;
constexpr uintptr_t KeyDelete = 46;
constexpr uintptr_t KeyF1 = 112;
constexpr uintptr_t KeyF10 = 121;
constexpr uintptr_t KeyAlt = 18;  // Alt pressed and released alone
// In a MsgKeyDown's lparam: Shift was held (Shift+Tab moves the focus back).
constexpr intptr_t KeyWithShift = intptr_t(1) << 16;
// In a MsgKeyDown's lparam: Alt or Ctrl was held. Such a key types no
// character (its lparam's low half is 0).
constexpr intptr_t KeyWithAlt = intptr_t(1) << 17;
constexpr intptr_t KeyWithCtrl = intptr_t(1) << 18;
constexpr char16_t KeyCharacter(intptr_t lparam) { return static_cast<char16_t>(lparam & 0xFFFF); }

// Packing and unpacking the parameters.
constexpr intptr_t PackPoint(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(x))) |
                                 (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
}
constexpr int PointX(intptr_t lparam) { return static_cast<int16_t>(static_cast<uint16_t>(lparam)); }
constexpr int PointY(intptr_t lparam) { return static_cast<int16_t>(static_cast<uint16_t>(lparam >> 16)); }
constexpr intptr_t PackSize(int width, int height) { return PackPoint(width, height); }
constexpr unsigned LowWord(uintptr_t value) { return static_cast<uint16_t>(value); }
constexpr unsigned HighWord(uintptr_t value) { return static_cast<uint16_t>(value >> 16); }
constexpr uintptr_t PackWheel(int notches) { return static_cast<uintptr_t>(static_cast<uint16_t>(notches)) << 16; }
constexpr int WheelNotches(uintptr_t wparam) { return static_cast<int16_t>(HighWord(wparam)); }

struct Message {
    Window* Target = nullptr;  // null for the quit message
    uint32_t Id = MsgNull;
    uintptr_t WParam = 0;
    intptr_t LParam = 0;
    uint32_t Time = 0;  // tick count when it was posted or generated
};

// Calls the window's procedure now and answers its result; 0 for a dead
// window. May be called from inside any procedure.
intptr_t SendToWindow(Window* window, uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0);
// Queues a message for the window; false for a dead window.
bool PostToWindow(Window* window, uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0);
// Asks the loop to end: the quit message comes once the posted messages
// before it are taken.
void PostQuit(int exitCode);

enum class GetResult {
    Message,      // `out` holds a message to translate and dispatch
    Quit,         // the quit message; out.WParam is the exit code
    NoMoreInput,  // the backend has no more input and nothing is due
};
// Takes the next message, waiting for the backend when none is ready.
GetResult GetNextMessage(Message& out);
// Takes the next ready message without waiting; false when none is ready.
// Never answers the quit message (it stays pending).
bool PeekNextMessage(Message& out);

// A key-down that types a character posts MsgChar with it.
bool TranslateKeys(const Message& message);

struct InputEvent;
// Keys the menus take before the focus does (the shell installs its own):
// called with each key-down and character from the backend, true when it
// took the key. Null: none.
using MenuKeyFilter = bool (*)(const InputEvent& key);
void SetMenuKeyFilter(MenuKeyFilter filter);
// Hands the message to its window's procedure and answers its result.
intptr_t DispatchToWindow(const Message& message);

// What the window system does with a message a procedure leaves alone:
// MsgClose destroys the window, MsgPaint validates it (erasing when asked),
// MsgActivate focuses an activated window, everything else answers 0.
intptr_t DefaultWindowProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

enum class LoopEnd {
    Done,         // the flag was set
    WindowGone,   // the window the loop ran for was destroyed
    Quit,         // the quit message (left pending again for an outer loop)
    NoMoreInput,  // the backend has no more input
};

// The program's loop: get, translate, dispatch until the quit message or
// the end of input. Answers Quit or NoMoreInput; the exit code is QuitCode().
LoopEnd RunMessageLoop();
// A nested loop for modal dialogs and message boxes: runs until `done` is
// true or `window` (when not null) is destroyed. The quit message ends it
// and stays pending, so the outer loops end too. Every window keeps getting
// its messages meanwhile (paint, timers, activation of the main window).
LoopEnd RunModalLoop(Window* window, const bool& done);
// The exit code of the last quit message taken.
int QuitCode();

// Nested loops currently running (0 in the program's loop), for tests.
int ModalDepth();

}  // namespace platform

// The window system's own files only (window_internal.h brings these in).
namespace platform::window_detail {

void DropMessagesFor(const Window* window);
void ResetMessages();

}  // namespace platform::window_detail

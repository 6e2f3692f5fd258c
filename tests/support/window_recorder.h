// A recording window procedure for window-system tests: logs every message
// with the tick it arrived at, and lets a test give a window its own
// behaviour for chosen messages.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/message/message.h"
#include "platform/window/window.h"

namespace testing_support {

struct Received {
    platform::Window* Window;
    uint32_t Id;
    uintptr_t WParam;
    intptr_t LParam;
    uint32_t Tick;
};

// Answers true when it handled the message (result set); false lets the
// default processing run.
using Behaviour = std::function<bool(platform::Window*, uint32_t, uintptr_t, intptr_t, intptr_t& result)>;

// The log since the last ClearLog, oldest first.
std::vector<Received>& Log();
void ClearLog();
// The message numbers one window received, in order, ignoring `ignored`.
std::vector<uint32_t> IdsFor(const platform::Window* window, std::vector<uint32_t> ignored = {});
// The received messages of one kind for one window.
std::vector<Received> Of(const platform::Window* window, uint32_t id);

// Logs, then runs the behaviour in UserData (a Behaviour*) if any, else
// the default processing.
intptr_t RecordingProc(platform::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

struct WindowOptions {
    platform::Rect Bounds{0, 26, 240, 294};
    bool DefaultPlacement = false;
    platform::Window* Parent = nullptr;
    platform::Window* Owner = nullptr;
    bool Visible = true;
    Behaviour* Does = nullptr;  // must outlive the window
    std::u16string Title = u"Test";
    int Id = 0;
};
platform::Window* MakeWindow(const WindowOptions& options);

// Runs the loop until it would wait with nothing due.
platform::LoopEnd RunUntilIdle();

}  // namespace testing_support

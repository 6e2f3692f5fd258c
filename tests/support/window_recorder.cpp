// The recording window procedure and helpers for window-system tests.
#include "tests/support/window_recorder.h"

#include <algorithm>

#include "platform/system/clock.h"

namespace testing_support {

std::vector<Received>& Log() {
    // Built on first use and shared by all windows that use RecordingProc. It grows until
    // ClearLog, so a test clears it to look at one step alone.
    static std::vector<Received> log;
    return log;
}

void ClearLog() { Log().clear(); }

std::vector<uint32_t> IdsFor(const platform::Window* window, std::vector<uint32_t> ignored) {
    std::vector<uint32_t> ids;
    for (const Received& r : Log())
        if (r.Window == window && std::find(ignored.begin(), ignored.end(), r.Id) == ignored.end())
            ids.push_back(r.Id);
    return ids;
}

std::vector<Received> Of(const platform::Window* window, uint32_t id) {
    std::vector<Received> found;
    for (const Received& r : Log())
        if (r.Window == window && r.Id == id) found.push_back(r);
    return found;
}

intptr_t RecordingProc(platform::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    // Logged before the behaviour runs, so messages that a behaviour sends to recording windows
    // come after the one that caused them.
    Log().push_back(Received{window, message, wparam, lparam, platform::TickCount()});
    // The cast is unchecked: UserData must be null or point to a living Behaviour.
    if (auto* behaviour = static_cast<Behaviour*>(window->UserData)) {
        intptr_t result = 0;
        // On false the result is dropped and the default processing answers instead.
        if ((*behaviour)(window, message, wparam, lparam, result)) return result;
    }
    return platform::DefaultWindowProc(window, message, wparam, lparam);
}

platform::Window* MakeWindow(const WindowOptions& options) {
    platform::WindowSpec spec;
    spec.ClassName = "TestWindow";
    spec.Title = options.Title;
    spec.Proc = RecordingProc;
    spec.Bounds = options.Bounds;
    spec.DefaultPlacement = options.DefaultPlacement;
    spec.Parent = options.Parent;
    spec.Owner = options.Owner;
    spec.Visible = options.Visible;
    // RecordingProc finds the behaviour through this pointer, and null leaves the window with
    // default processing only.
    spec.UserData = options.Does;
    spec.Id = options.Id;
    return platform::CreateWindow(spec);
}

platform::LoopEnd RunUntilIdle() { return platform::RunMessageLoop(); }

}  // namespace testing_support

// The installed backend, and the null backend used until one is installed.
#include "platform/backend.h"

namespace platform {
namespace {

// Keeps one table of callbacks in which Wait, TakeInput and Present are never null, so callers can
// call them unchecked. InstallBackend starts from the null functions, overlays what it was given
// and then replaces the whole table.
WaitResult NullWait(bool, uint32_t) { return WaitResult::NoMoreInput; }
bool NullTakeInput(InputEvent&) { return false; }
void NullPresent(const PixelRows&, const DirtyRects&) {}

Backend NullBackend() {
    Backend backend;
    backend.Wait = NullWait;
    backend.TakeInput = NullTakeInput;
    backend.Present = NullPresent;
    return backend;
}

// Built on first use, so it is ready however early a caller asks.
Backend& Installed() {
    static Backend backend = NullBackend();
    return backend;
}

}  // namespace

void InstallBackend(const Backend* backend) {
    Backend next = NullBackend();
    if (backend) {
        next.Ticks = backend->Ticks;
        if (backend->Wait) next.Wait = backend->Wait;
        if (backend->TakeInput) next.TakeInput = backend->TakeInput;
        if (backend->Present) next.Present = backend->Present;
    }
    Installed() = next;
    SetTickSource(next.Ticks);
}

const Backend& CurrentBackend() { return Installed(); }

}  // namespace platform

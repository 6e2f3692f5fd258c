// Activation, focus and stylus capture, with the messages each change sends.
#include "platform/window/window_activation.h"

#include "platform/message/message.h"
#include "platform/window/window_internal.h"

namespace platform {
namespace window_detail {

// Active and ActiveWhenBack only ever name top-level windows, so they are compared with the window
// itself, while focus and capture may sit on a descendant and need IsWithin.
void ForgetActivation(Window* window) {
    WindowSystem& sys = System();
    if (sys.Focus && IsWithin(sys.Focus, window)) {
        Window* old = sys.Focus;
        // Cleared before the message goes out, so a MsgKillFocus handler asking for the focus
        // finds none; wparam 0 says that no window takes over.
        sys.Focus = nullptr;
        SendToWindow(old, MsgKillFocus, 0);
    }
    if (sys.Capture && IsWithin(sys.Capture, window)) sys.Capture = nullptr;
    if (sys.Active == window) sys.Active = nullptr;
    if (sys.ActiveWhenBack == window) sys.ActiveWhenBack = nullptr;
}

void ActivateNextAfter(Window* leaving) {
    WindowSystem& sys = System();
    // The handler of the deactivation that DeactivateLeaving sends may have activated another
    // window; that choice stands.
    if (sys.Active && sys.Active != leaving) return;  // something took over already
    if (sys.Active == leaving) sys.Active = nullptr;
    Window* next = nullptr;
    // The owner comes first, even when another window lies higher: closing a dialog returns to the
    // window that opened it.
    if (leaving && IsWindow(leaving->Owner) && leaving->Owner->Visible && leaving->Owner->Enabled &&
        !leaving->Owner->NeverActive)
        next = leaving->Owner;
    // TopLevels runs bottom first, so the reverse walk finds the topmost candidate; with an owner
    // already chosen the loop never starts.
    for (auto it = sys.TopLevels.rbegin(); !next && it != sys.TopLevels.rend(); ++it)
        if (*it != leaving && IsWindow(*it) && (*it)->Visible && (*it)->Enabled && !(*it)->NeverActive)
            next = *it;
    if (!sys.ProgramActive) {
        sys.ActiveWhenBack = next;
        return;
    }
    if (next) ActivateWindow(next);
}

}  // namespace window_detail

using namespace window_detail;

namespace {

void CancelCaptureIn(Window* top) {
    WindowSystem& sys = System();
    if (sys.Capture && TopLevelOf(sys.Capture) == top) {
        Window* capture = sys.Capture;
        // Capture is dropped before MsgCancelMode, so whatever the handler captures anew is kept.
        sys.Capture = nullptr;
        SendToWindow(capture, MsgCancelMode);
    }
}

}  // namespace

// Active still names the leaving window while the handler runs; ActivateNextAfter clears it
// afterwards.
void window_detail::DeactivateLeaving(Window* leaving) {
    WindowSystem& sys = System();
    if (sys.Active != leaving || !IsWindow(leaving)) return;
    CancelCaptureIn(leaving);
    SendToWindow(leaving, MsgActivate, ActivateInactive, 0);
}

Window* ActivateWindow(Window* window, uintptr_t how) {
    WindowSystem& sys = System();
    Window* top = TopLevelOf(window);
    Window* previous = sys.Active;
    if (!IsWindow(top) || !top->Enabled || top->NeverActive) return previous;
    if (!sys.ProgramActive) {
        sys.ActiveWhenBack = top;
        return previous;
    }
    if (top == previous) return previous;
    // Set before any message, so handlers already see the new active window, and a nested call for
    // the same window returns at once.
    sys.Active = top;
    RaiseWindow(top);
    if (IsWindow(previous)) {
        CancelCaptureIn(previous);
        SendToWindow(previous, MsgActivate, ActivateInactive, 0);
    }
    if (sys.Active != top || !IsWindow(top)) return previous;  // the handler moved on
    // Focus left in another top-level window is taken away before MsgActivate, whose handler can
    // then place it in its own window.
    if (sys.Focus && TopLevelOf(sys.Focus) != top) FocusWindow(nullptr);
    SendToWindow(top, MsgActivate, how, 0);
    return previous;
}

Window* ActiveWindow() { return System().Active; }

void BringToForeground(Window* window) {
    Window* top = TopLevelOf(window);
    if (!IsWindow(top)) return;
    // Needed apart from ActivateWindow, which returns without raising when the window is already
    // active or disabled.
    RaiseWindow(top);
    ActivateWindow(top);
    // A window refused the activation because a modal box or dialog holds it
    // disabled: that box stays above it.
    if (IsWindow(System().Active) && System().Active != top) RaiseWindow(System().Active);
}

void SetProgramActive(bool active, bool minimised) {
    WindowSystem& sys = System();
    if (active == sys.ProgramActive) return;
    if (!active) {
        Window* previous = sys.Active;
        // The state is complete before the message: a handler that activates a window now only
        // replaces ActiveWhenBack. Focus is left alone, so it is still there on return.
        sys.ProgramActive = false;
        sys.Active = nullptr;
        sys.ActiveWhenBack = previous;
        if (IsWindow(previous)) {
            CancelCaptureIn(previous);
            // Minimised gives wparam 0x10000: the low 16 bits stay ActivateInactive and bit 16 is
            // set.
            SendToWindow(previous, MsgActivate, ActivateInactive | (minimised ? 0x10000u : 0u), 0);
        }
        return;
    }
    // Must precede ActivateWindow below, which would otherwise only record the window again.
    sys.ProgramActive = true;
    Window* next = sys.ActiveWhenBack;
    sys.ActiveWhenBack = nullptr;
    if (!IsWindow(next) || !next->Enabled) {
        next = nullptr;
        for (auto it = sys.TopLevels.rbegin(); !next && it != sys.TopLevels.rend(); ++it)
            if (IsWindow(*it) && (*it)->Visible && (*it)->Enabled && !(*it)->NeverActive) next = *it;
    }
    if (next) ActivateWindow(next);
}

bool ProgramActive() { return System().ProgramActive; }

Window* FocusWindow(Window* window) {
    WindowSystem& sys = System();
    Window* old = sys.Focus;
    if (window == old) return old;
    if (window) {
        if (!IsWindow(window) || !IsEffectivelyEnabled(window)) return old;
        Window* top = TopLevelOf(window);
        if (sys.ProgramActive && sys.Active != top) {
            ActivateWindow(top);
            // Handlers run by the activation may have moved the focus or destroyed the window, so
            // both are looked at afresh.
            old = sys.Focus;
            if (window == old || !IsWindow(window)) return old;
        }
    }
    sys.Focus = window;
    if (IsWindow(old)) SendToWindow(old, MsgKillFocus, reinterpret_cast<uintptr_t>(window));
    // A MsgKillFocus handler may have focused something else; this window then gets no
    // MsgSetFocus.
    if (window && sys.Focus == window)
        SendToWindow(window, MsgSetFocus, reinterpret_cast<uintptr_t>(old));
    return old;
}

Window* FocusedWindow() { return System().Focus; }

void CaptureStylus(Window* window) {
    WindowSystem& sys = System();
    if (!IsWindow(window)) return;
    sys.Capture = window;
    // Marks the capture as asked for by the program, not taken by a press.
    sys.CaptureByPress = false;
}

// Sends no message, unlike CancelCaptureIn, and drops the capture whichever window holds it.
void ReleaseStylus() {
    WindowSystem& sys = System();
    sys.Capture = nullptr;
    sys.CaptureByPress = false;
}

Window* StylusCapture() { return System().Capture; }

}  // namespace platform

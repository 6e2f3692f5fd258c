// The message queue and loops: posting, sending, getting in priority order,
// translating keys, dispatching, default processing and nested loops.
#include "platform/message/message.h"

#include <algorithm>
#include <deque>

#include "platform/backend.h"
#include "platform/system/clock.h"
#include "platform/message/timer.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_internal.h"
#include "platform/window/window_paint.h"

namespace platform {
namespace {

// Keeps the one message queue and runs the loops that empty it. TakeReady picks the next piece of
// work, GetNextMessage adds presenting and waiting, and the loops pass each message through
// TranslateKeys and DispatchToWindow to the window's procedure. Quitting is a flag beside the
// queue, not an entry in it, which is how it comes after whatever is posted and how a nested loop
// can raise it again for the loop outside.
struct Queue {
    std::deque<Message> Posted;
    bool QuitPending = false;
    int QuitExitCode = 0;
    int LastQuitCode = 0;
    int ModalDepth = 0;
};

// Built on first use and reached without a lock, so everything that posts or takes messages must
// run on one thread.
Queue& TheQueue() {
    static Queue queue;
    return queue;
}

// Ready work without waiting: posted, quit, one input event, timers, paint.
enum class Ready { Message, Quit, Nothing };

// Fills `out` only when it answers Message or Quit. With allowQuit false, a pending quit is passed
// over and stays pending while input, timers and paint are still served.
Ready TakeReady(Message& out, bool allowQuit) {
    Queue& q = TheQueue();
    for (;;) {
        if (!q.Posted.empty()) {
            out = q.Posted.front();
            q.Posted.pop_front();
            return Ready::Message;
        }
        if (q.QuitPending && allowQuit) {
            q.QuitPending = false;
            q.LastQuitCode = q.QuitExitCode;
            out = Message{nullptr, MsgQuit, static_cast<uintptr_t>(q.QuitExitCode), 0, TickCount()};
            return Ready::Quit;
        }
        const Backend& backend = CurrentBackend();
        InputEvent event;
        if (backend.TakeInput && backend.TakeInput(event)) {
            // One event at a time: what it does (open a dialog, move a window)
            // decides where the next one lands.
            window_detail::HandleInputEvent(event);
            // Starts again from the top so that the messages this event posted are taken before
            // another event is read.
            continue;
        }
        if (window_detail::TakeDueTimer(out)) return Ready::Message;
        if (window_detail::TakePaintMessage(out)) return Ready::Message;
        return Ready::Nothing;
    }
}

}  // namespace

namespace window_detail {

// Matches by pointer and keeps the order of the rest. A message already taken from the queue is
// out of its reach, which is why DispatchToWindow checks the window itself.
void DropMessagesFor(const Window* window) {
    auto& posted = TheQueue().Posted;
    posted.erase(std::remove_if(posted.begin(), posted.end(),
                                [window](const Message& m) { return m.Target == window; }),
                 posted.end());
}

// Also forgets a pending quit, the last exit code and the modal depth, so it must not run inside a
// modal loop, whose exit would then count the depth down to -1.
void ResetMessages() { TheQueue() = Queue{}; }

}  // namespace window_detail

using namespace window_detail;

// Bypasses the queue, so the procedure runs before anything already posted. The window isn't
// touched after the call, since its procedure may have destroyed it.
intptr_t SendToWindow(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (!IsWindow(window) || !window->Proc) return 0;
    WindowSystem& sys = System();
    ++sys.DispatchDepth;
    intptr_t result = window->Proc(window, message, wparam, lparam);
    --sys.DispatchDepth;
    return result;
}

bool PostToWindow(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (!IsWindow(window)) return false;
    TheQueue().Posted.push_back(Message{window, message, wparam, lparam, TickCount()});
    return true;
}

// A second call before the quit is taken replaces the code: PostQuit(1) then PostQuit(2) gives one
// quit message with 2.
void PostQuit(int exitCode) {
    Queue& q = TheQueue();
    q.QuitPending = true;
    q.QuitExitCode = exitCode;
}

GetResult GetNextMessage(Message& out) {
    for (;;) {
        CollectDestroyed();
        Ready ready = TakeReady(out, true);
        if (ready == Ready::Message) return GetResult::Message;
        if (ready == Ready::Quit) return GetResult::Quit;
        // Reached only when nothing is ready, so a run of messages shows up on the screen in one
        // go.
        PresentIfDirty();
        const Backend& backend = CurrentBackend();
        uint32_t due = 0;
        bool hasDeadline = NextTimerDue(due);
        // `due` means something only when hasDeadline is true. A backend without Wait counts as
        // having no more input: ready work is still handed out, but a timer that isn't due yet
        // doesn't keep the loop alive.
        WaitResult waited = backend.Wait ? backend.Wait(hasDeadline, due) : WaitResult::NoMoreInput;
        if (waited == WaitResult::NoMoreInput) {
            // A last look: waiting may have made something due.
            ready = TakeReady(out, true);
            if (ready == Ready::Message) return GetResult::Message;
            if (ready == Ready::Quit) return GetResult::Quit;
            PresentIfDirty();
            return GetResult::NoMoreInput;
        }
    }
}

// Removes the message, so the caller must dispatch it. Even a call that answers false may have
// handled input events.
bool PeekNextMessage(Message& out) {
    CollectDestroyed();
    return TakeReady(out, false) == Ready::Message;
}

// Call it before dispatching the key-down, so that the character is queued ahead of anything the
// key's handler posts.
bool TranslateKeys(const Message& message) {
    if (message.Id != MsgKeyDown || KeyCharacter(message.LParam) == 0) return false;
    return PostToWindow(message.Target, MsgChar, KeyCharacter(message.LParam), 0);
}

intptr_t DispatchToWindow(const Message& message) {
    Window* window = message.Target;
    if (!IsWindow(window)) return 0;
    if (message.Id != MsgPaint) return SendToWindow(window, message.Id, message.WParam, message.LParam);
    // A procedure that neither paints nor validates would be asked again
    // forever; what it left invalid without asking again is taken as done.
    uint32_t serial = window->InvalidationSerial;
    intptr_t result = SendToWindow(window, message.Id, message.WParam, message.LParam);
    // Suppose the serial was 7. If it is still 7 and the window still needs paint, the window is
    // validated; if it is 8, the procedure invalidated again while painting and that request stays
    // for the next round.
    if (IsWindow(window) && window->NeedsPaint && window->InvalidationSerial == serial) ValidateWindow(window);
    return result;
}

intptr_t DefaultWindowProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t /*lparam*/) {
    if (!IsWindow(window)) return 0;
    switch (message) {
    case MsgClose:
        DestroyWindow(window);
        return 0;
    case MsgPaint: {
        PaintSession session = BeginPaint(window);
        EndPaint(window, session);
        return 0;
    }
    case MsgActivate:
        if (LowWord(wparam) != ActivateInactive) {
            Window* focus = FocusedWindow();
            // A child of this window that already has the focus keeps it.
            if (!focus || TopLevelOf(focus) != window) FocusWindow(window);
        }
        return 0;
    default:
        return 0;
    }
}

LoopEnd RunMessageLoop() {
    Message message;
    for (;;) {
        GetResult got = GetNextMessage(message);
        if (got == GetResult::Quit) return LoopEnd::Quit;
        if (got == GetResult::NoMoreInput) return LoopEnd::NoMoreInput;
        TranslateKeys(message);
        DispatchToWindow(message);
    }
}

// `done` is a reference that handlers set during dispatch, so it must outlive the loop. It is
// tested before the window, so a handler that sets it and destroys the window ends the loop with
// Done, not WindowGone.
LoopEnd RunModalLoop(Window* window, const bool& done) {
    Queue& q = TheQueue();
    bool watchWindow = window != nullptr;
    ++q.ModalDepth;
    LoopEnd end = LoopEnd::Done;
    Message message;
    for (;;) {
        if (done) {
            end = LoopEnd::Done;
            break;
        }
        if (watchWindow && !IsWindow(window)) {
            end = LoopEnd::WindowGone;
            break;
        }
        GetResult got = GetNextMessage(message);
        if (got == GetResult::Quit) {
            // Taking the quit cleared the flag; raising it with the same code lets the next loop
            // out see it too.
            PostQuit(static_cast<int>(message.WParam));
            end = LoopEnd::Quit;
            break;
        }
        if (got == GetResult::NoMoreInput) {
            end = LoopEnd::NoMoreInput;
            break;
        }
        TranslateKeys(message);
        DispatchToWindow(message);
    }
    --q.ModalDepth;
    return end;
}

// Changes when the quit is taken, not when PostQuit is called.
int QuitCode() { return TheQueue().LastQuitCode; }

int ModalDepth() { return TheQueue().ModalDepth; }

}  // namespace platform

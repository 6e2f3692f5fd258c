// The replay layer: a virtual clock moved to each timer's deadline and each
// step's tick in turn, as the headless driver's `wait` moves its clock, while
// the real backend sleeps the time between at the watcher's speed.
#include "app/replay/replay_playback.h"

#include <algorithm>
#include <chrono>
#include <deque>

#include "app/replay/replay_input.h"
#include "platform/backend.h"

namespace {

using platform::InputEvent;
using platform::InputKind;
using platform::WaitResult;

// A slice of real sleep, so a change of speed or a pause is seen soon.
constexpr int32_t SliceMs = 100;

platform::Backend inner;
ReplaySpeedSource speed_source = nullptr;
ReplayFinishedHook finished_hook = nullptr;
bool told_finished = false;
ReplayQuit quit_does = ReplayQuit::Closes;
std::vector<ReplayStep> steps;
size_t next_step = 0;
uint32_t now = 0;       // the replay's clock
uint32_t step_due = 0;  // the tick the step at next_step is due at
std::deque<InputEvent> pending;  // the inputs of the step the last wait took
std::vector<InputEvent> scratch;
bool installed = false;

uint32_t Ticks() { return now; }

uint32_t InnerTicks() {
    if (inner.Ticks) return inner.Ticks();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// Passes waits over: step_due becomes the tick of the next input step.
void SkipWaits() {
    while (next_step < steps.size() && steps[next_step].Kind == ReplayStepKind::Wait) {
        step_due += steps[next_step].Ms;
        ++next_step;
    }
}

// The watcher's own input: only a close request goes through.
bool TakeWatcherClose() {
    InputEvent event;
    bool close = false;
    while (inner.TakeInput && inner.TakeInput(event)) {
        if (event.Kind == InputKind::CloseRequest) close = true;
    }
    if (close) pending.push_back(InputEvent{InputKind::CloseRequest});
    return close;
}

WaitResult Wait(bool hasDeadline, uint32_t deadline) {
    for (;;) {
        if (!pending.empty()) return WaitResult::Input;
        SkipWaits();
        const bool stepLeft = next_step < steps.size();
        if (!stepLeft && platform::TickDifference(step_due, now) <= 0) {
            // Played out: the replay's clock stops at its last tick, as the
            // recorded session ended there, and the last screen stays until
            // the watcher closes it.
            if (!told_finished) {
                told_finished = true;
                if (finished_hook) finished_hook();
            }
            if (!inner.Wait || inner.Wait(false, 0) == WaitResult::NoMoreInput) return WaitResult::NoMoreInput;
            TakeWatcherClose();
            continue;
        }
        // A timer due by the step's tick goes first, as it did when played.
        const bool timerFirst = hasDeadline && platform::TickDifference(deadline, step_due) <= 0;
        const uint32_t target = timerFirst ? deadline : step_due;
        if (platform::TickDifference(target, now) <= 0) {
            if (timerFirst) return WaitResult::Timeout;
            if (!stepLeft) continue;  // the last wait has run out
            if (steps[next_step].Kind == ReplayStepKind::Quit && quit_does == ReplayQuit::KeepsLastScreen) {
                steps.resize(next_step);  // the replay ends here
                continue;
            }
            scratch.clear();
            AppendStepInputs(steps[next_step++], scratch);
            pending.insert(pending.end(), scratch.begin(), scratch.end());
            continue;
        }
        const int speed = speed_source ? speed_source() : 1;
        const int32_t left = platform::TickDifference(target, now);
        const int32_t sleep = speed <= 0 ? SliceMs : std::min(SliceMs, (left + speed - 1) / speed);
        const uint32_t before = InnerTicks();
        if (inner.Wait && inner.Wait(true, before + uint32_t(sleep)) == WaitResult::NoMoreInput) {
            return WaitResult::NoMoreInput;
        }
        if (TakeWatcherClose()) return WaitResult::Input;
        if (speed > 0) {
            const int32_t slept = std::max(platform::TickDifference(InnerTicks(), before), 0);
            now += uint32_t(std::min<int64_t>(int64_t(slept) * speed, left));
        }
    }
}

bool TakeInput(InputEvent& out) {
    if (pending.empty()) return false;
    out = pending.front();
    pending.pop_front();
    return true;
}

}  // namespace

void InstallReplayPlayback(const Replay& replay, ReplaySpeedSource speed, ReplayFinishedHook finished,
                           ReplayQuit quit) {
    quit_does = quit;
    inner = platform::CurrentBackend();
    speed_source = speed;
    finished_hook = finished;
    told_finished = false;
    steps = replay.Steps;
    next_step = 0;
    now = replay.Start.Clock;
    step_due = now;
    pending.clear();
    platform::Backend layer = inner;
    layer.Ticks = Ticks;
    layer.Wait = Wait;
    layer.TakeInput = TakeInput;
    platform::InstallBackend(&layer);
    installed = true;
}

void UninstallReplayPlayback() {
    if (!installed) return;
    installed = false;
    platform::InstallBackend(&inner);
}

bool ReplayPlaybackFinished() {
    SkipWaits();
    return next_step >= steps.size() && pending.empty();
}

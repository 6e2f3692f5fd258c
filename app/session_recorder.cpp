// The session recorder: a layer over the installed backend's input that
// writes each event it hands over as a replay step, after a `wait` for the
// time since the step before. Timer messages need no steps: the backends
// hand them over at their due ticks, so a replay's waits deliver the same
// timers at the same ticks among the inputs.
#include "app/session_recorder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/replay/replay_format.h"
#include "app/replay/replay_input.h"
#include "app/replay/replay_store.h"
#include "platform/backend.h"
#include "platform/system/clock.h"
#include "state/record_storage.h"

namespace {

namespace fs = std::filesystem;

FILE* output = nullptr;
RecordingSink sink = nullptr;
bool recording = false;
platform::Backend inner;  // the backend being recorded
uint32_t last_tick = 0;
char16_t high_surrogate = 0;
ReplayStep pending_text;   // characters taken at last_tick, not yet written
bool has_text = false;
ReplayStep pending_down;   // a stylus down, written as a press if its lift follows at once
bool has_down = false;

void Write(std::string_view text) {
    if (output) {
        std::fwrite(text.data(), 1, text.size(), output);
        std::fflush(output);  // a session that ends in a crash keeps its lines
    } else if (sink) {
        sink(text);
    }
}

void WriteStep(const ReplayStep& step) { Write(ReplayStepLine(step) + "\n"); }

void FlushPending() {
    if (has_text) WriteStep(pending_text);
    if (has_down) WriteStep(pending_down);
    has_text = has_down = false;
    pending_text.Text.clear();
}

// Brings the recording to `tick`: what was taken before goes out first.
void MoveTo(uint32_t tick) {
    const int32_t elapsed = platform::TickDifference(tick, last_tick);
    if (elapsed <= 0) return;
    FlushPending();
    ReplayStep wait;
    wait.Kind = ReplayStepKind::Wait;
    wait.Ms = static_cast<uint32_t>(elapsed);
    WriteStep(wait);
    last_tick = tick;
}

void Record(const platform::InputEvent& event) {
    MoveTo(platform::TickCount());
    ReplayStep step;
    if (!StepOfInput(event, high_surrogate, step)) return;
    if (step.Kind == ReplayStepKind::Text) {
        if (has_down) FlushPending();
        pending_text.Kind = ReplayStepKind::Text;
        pending_text.Text += step.Text;
        has_text = true;
        return;
    }
    if (step.Kind == ReplayStepKind::Lift && has_down && pending_down.X == step.X && pending_down.Y == step.Y) {
        pending_down.Kind = ReplayStepKind::Press;  // a whole tap at one tick and one pixel
        WriteStep(pending_down);
        has_down = false;
        return;
    }
    FlushPending();
    if (step.Kind == ReplayStepKind::Down) {
        pending_down = step;
        has_down = true;
        return;
    }
    WriteStep(step);
}

bool RecordingTakeInput(platform::InputEvent& out) {
    if (!inner.TakeInput || !inner.TakeInput(out)) return false;
    Record(out);
    return true;
}

// Characters taken on either side of a wait are two lines even at one tick:
// the program ran what was due between them, and a replay does that between
// two steps, never inside one.
platform::WaitResult RecordingWait(bool hasDeadline, uint32_t deadline) {
    FlushPending();
    return inner.Wait ? inner.Wait(hasDeadline, deadline) : platform::WaitResult::NoMoreInput;
}

void Begin() {
    recording = true;
    last_tick = platform::TickCount();
    high_surrogate = 0;
    has_text = has_down = false;
    pending_text = ReplayStep{};
    Write(ReplayHeaderText(ReadReplayStart(last_tick)));
    inner = platform::CurrentBackend();
    platform::Backend layer = inner;
    layer.TakeInput = RecordingTakeInput;
    layer.Wait = RecordingWait;
    platform::InstallBackend(&layer);
}

// The path as the file system would reach it: the folder resolved, the name kept.
fs::path Resolved(const fs::path& path) {
    std::error_code ignored;
    const fs::path absolute = fs::absolute(path, ignored);
    return fs::weakly_canonical(absolute, ignored);
}

}  // namespace

bool TouchesLiveStore(const std::string& file) {
    const fs::path store = Resolved(RecordsFolder());
    const fs::path target = Resolved(file);  // a link in the way is followed, as writing would
    bool inside = true;
    auto t = target.begin();
    for (auto s = store.begin(); s != store.end() && !s->empty(); ++s, ++t) {
        if (t == target.end() || *s != *t) {
            inside = false;
            break;
        }
    }
    if (inside) return true;
    // A hard link elsewhere to a stored value would be written through.
    std::error_code failure;
    if (!fs::exists(target, failure)) return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(store, failure)) {
        if (fs::equivalent(entry.path(), target, failure)) return true;
    }
    return false;
}

bool StartSessionRecording(const std::string& file, std::string& error) {
    if (recording) {
        error = "already recording";
        return false;
    }
    if (TouchesLiveStore(file)) {
        error = file + " lies in the store's own folder (" + RecordsFolder() + ")";
        return false;
    }
    output = std::fopen(file.c_str(), "w");
    if (!output) {
        error = "cannot write " + file;
        return false;
    }
    Begin();
    return true;
}

bool StartSessionRecording(RecordingSink to, std::string& error) {
    if (recording) {
        error = "already recording";
        return false;
    }
    sink = to;
    Begin();
    return true;
}

void StopSessionRecording() {
    if (!recording) return;
    FlushPending();
    MoveTo(platform::TickCount());  // the timers that ran after the last input
    if (output) std::fclose(output);
    output = nullptr;
    sink = nullptr;
    recording = false;
    platform::InstallBackend(&inner);
}

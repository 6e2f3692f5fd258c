// Fuzz target: any bytes as a replay file, read as every player reads it;
// what is read is written again and must read back the same, and its steps
// become input events of the device screen's kinds only.
#include "fuzz_targets.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/replay/replay_format.h"
#include "app/replay/replay_input.h"

void FuzzReplayReader(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Replay replay;
    ReplayError error;
    if (!ReadReplay(text, replay, error)) {
        FuzzCheck(!error.Reason.empty(), "a refused replay says why");
        FuzzCheck(error.Line >= 0, "a refused line has a number");
        return;
    }
    for (const auto* value : {&replay.Start.GameState, &replay.Start.Preferences}) {
        FuzzCheck(!*value || (*value)->size() <= ReplayMaxValueBytes, "a start value is within the limit");
    }
    const std::string written = WriteReplay(replay);
    Replay again;
    FuzzCheck(ReadReplay(written, again, error), "a replay written from one read reads back");
    FuzzCheck(WriteReplay(again) == written, "and reads back the same");
    FuzzCheck(again.Steps.size() == replay.Steps.size(), "with every step");
    std::vector<platform::InputEvent> events;
    for (const ReplayStep& step : replay.Steps) {
        events.clear();
        AppendStepInputs(step, events);
        FuzzCheck((step.Kind == ReplayStepKind::Wait) == events.empty(), "only a wait gives no input");
        for (const platform::InputEvent& event : events) {
            FuzzCheck(event.Kind != platform::InputKind::Resize, "a replay never resizes the screen");
            FuzzCheck(event.X >= -32768 && event.X <= 32767 && event.Y >= -32768 && event.Y <= 32767,
                      "points are 16-bit");
        }
    }
}

// The web program: the game in a web page (index.html beside it).
//
//   index.html?clock=MS   starts the clock at MS, as the headless driver's
//                         --clock does, so a seed and its presses replay.
//   index.html?replay=URL watches the replay at URL (same origin), as does
//                         a replay chosen or dropped on the page.
//
// Every game played is recorded as a replay the page can save. A watched
// replay plays on a store in memory: the player's stored game is untouched.
// The help page sits beside the page. The program's loop runs inside main,
// yielding to the browser whenever it waits.
#include <string>
#include <string_view>

#include "app/help.h"
#include "app/keyboard_play.h"
#include "app/program.h"
#include "app/replay/replay_format.h"
#include "app/replay/replay_playback.h"
#include "app/replay/replay_store.h"
#include "app/session_recorder.h"
#include "platform/system/clock.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_replay.h"

namespace {

void ToPage(std::string_view text) { platform::AppendPageRecording(text); }

int Watch(const std::string& text) {
    Replay replay;
    ReplayError error;
    if (!ReadReplay(text, replay, error)) {
        platform::ShowPageReplayError(error.Line, error.Reason);
        return 2;
    }
    if (!replay.Start.Daily.empty()) {
        platform::ShowPageReplayError(0, "a replay of the day's board cannot be played yet");
        return 2;
    }
    platform::KeepStoreInMemory();
    platform::InstallWebBackend(replay.Start.Clock);
    std::string reason;
    if (!WriteReplayStart(replay.Start, reason)) {
        platform::ShowPageReplayError(0, reason);
        return 2;
    }
    InstallReplayPlayback(replay, platform::PageReplaySpeed, platform::MarkPageReplayFinished,
                          ReplayQuit::KeepsLastScreen);
    SetHelpFolder(".");
    return RunProgram();
}

}  // namespace

int main() {
    std::string text, failure;
    if (platform::TakePageWatchText(text, failure)) return Watch(text);
    if (!failure.empty()) {
        platform::ShowPageReplayError(0, failure);
        return 2;
    }
    platform::InstallWebBackend(platform::PageStartClock());
    // Keys on the board become the taps a player would make, as on the
    // desktop, below the recorder, so the recording holds the taps.
    InstallKeyboardPlay();
    platform::BeginPageRecording(platform::TickCount());
    std::string error;
    StartSessionRecording(ToPage, error);
    SetHelpFolder(".");
    return RunProgram();
}

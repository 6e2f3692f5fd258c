// The web program: the game in a web page (index.html beside it).
//
//   index.html?clock=MS   starts the clock at MS, as the headless driver's
//                         --clock does, so a seed and its presses replay.
//   index.html?daily[=YYYY-MM-DD]
//                         plays the daily game of the date (today by UTC),
//                         app/daily/daily_game.h; daily.js shows its result
//                         beside the canvas.
//   index.html?replay=URL watches the replay at URL (same origin), as does
//                         a replay chosen or dropped on the page.
//
// Every game played is recorded as a replay the page can save. A watched
// replay plays on a store in memory: the player's stored game is untouched.
// The help page is compiled in (there is no file system) and also sits
// beside the page for a reader's browser. The program's loop runs inside
// main, yielding to the browser whenever it waits; when it ends (Options >
// Exit), the page says so and can start it again.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <span>
#include <string>
#include <string_view>

#include "app/daily/daily_game.h"
#include "app/help.h"
#include "app/keyboard_play.h"
#include "app/program.h"
#include "app/replay/replay_format.h"
#include "app/replay/replay_playback.h"
#include "app/replay/replay_store.h"
#include "app/session_recorder.h"
#include "platform/help/help_viewer.h"
#include "platform/system/clock.h"
#include "platform/system/resources.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_replay.h"
#include "programs/web/page_resources.h"

// The page's ?daily parameter into `out`: its length, 0 for ?daily alone,
// -1 when the page has none.
EM_JS(int, DailyParameter, (char* out, int room), {
    const value = new URLSearchParams(location.search).get("daily");
    if (value === null) return -1;
    stringToUTF8(value, out, room);
    return lengthBytesUTF8(value);
});

// What daily.js shows: the date played (and the text that was not a date),
// then each result as its game ends.
EM_JS(void, ShowDailyGame, (const char* date, const char* refused), {
    if (globalThis.TessaloomDaily) TessaloomDaily.started(UTF8ToString(date), UTF8ToString(refused));
});
EM_JS(void, ShowDailyResult, (const char* line, int streak), {
    if (globalThis.TessaloomDaily) TessaloomDaily.finished(UTF8ToString(line), streak);
});

namespace {

void PageDailyResult(const std::string& line, int streak) { ShowDailyResult(line.c_str(), streak); }

// A daily game when the page asks for one; a text that is no date plays today's.
void PrepareDailyGameOfPage() {
    char text[32] = {};
    const int length = DailyParameter(text, sizeof text);
    if (length < 0) return;
    DailyDate date = TodaysDailyDate();
    const bool dated = length > 0 && length < static_cast<int>(sizeof text) && ParseDailyDate(text, date);
    PrepareDailyGame(date, PageDailyResult);
    ShowDailyGame(FormatDailyDate(date).c_str(), length > 0 && !dated ? text : "");
}

}  // namespace

namespace {

void ToPage(std::string_view text) { platform::AppendPageRecording(text); }

// The help page, compiled in, read where the help looks for it.
void InstallHelpPage() {
    const std::span<const uint8_t> page = platform::FindResource("HELP", 1);
    platform::SetBuiltInHelpPage("/help/tessloom.htm", {reinterpret_cast<const char*>(page.data()), page.size()});
    SetHelpFolder("/help");
}

int Watch(const std::string& text) {
    Replay replay;
    ReplayError error;
    if (!ReadReplay(text, replay, error)) {
        platform::ShowPageReplayError(error.Line, error.Reason);
        return 2;
    }
    platform::KeepStoreInMemory();
    platform::InstallWebBackend(replay.Start.Clock);
    std::string reason;
    // Someone's day watched: its result is not the watcher's to share.
    if (!BeginReplayStart(replay.Start, nullptr, reason)) {
        platform::ShowPageReplayError(0, reason);
        return 2;
    }
    InstallReplayPlayback(replay, platform::PageReplaySpeed, platform::MarkPageReplayFinished,
                          ReplayQuit::KeepsLastScreen);
    InstallHelpPage();
    return RunProgram();
}

}  // namespace

int main() {
    InstallPageResources();
    std::string text, failure;
    if (platform::TakePageWatchText(text, failure)) return Watch(text);
    if (!failure.empty()) {
        platform::ShowPageReplayError(0, failure);
        return 2;
    }
    platform::InstallWebBackend(platform::PageStartClock());
    // The daily game first: the recording starts from its records.
    PrepareDailyGameOfPage();
    // Keys on the board become the taps a player would make, as on the
    // desktop, below the recorder, so the recording holds the taps.
    InstallKeyboardPlay();
    platform::BeginPageRecording(platform::TickCount());
    std::string error;
    StartSessionRecording(ToPage, error);
    InstallHelpPage();
    const int status = RunProgram();
    platform::ShowProgramEnded();
    return status;
}

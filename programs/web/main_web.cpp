// The web program: the game in a web page (index.html beside it).
//
//   index.html?clock=MS   starts the clock at MS, as the headless driver's
//                         --clock does, so a seed and its presses replay.
//   index.html?daily[=YYYY-MM-DD]
//                         plays the daily game of the date (today by UTC),
//                         app/daily/daily_game.h; daily.js shows its result
//                         beside the canvas.
//
// The help page sits beside the page. The program's loop runs inside main,
// yielding to the browser whenever it waits.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <string>

#include "app/daily/daily_game.h"
#include "app/help.h"
#include "app/keyboard_play.h"
#include "app/program.h"
#include "platform/web/web_backend.h"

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

int main() {
    platform::InstallWebBackend(platform::PageStartClock());
    // Keys on the board become the taps a player would make, as on the desktop.
    InstallKeyboardPlay();
    SetHelpFolder(".");
    PrepareDailyGameOfPage();
    return RunProgram();
}

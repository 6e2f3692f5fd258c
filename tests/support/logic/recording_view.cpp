// The recording view: a GameView whose every entry records its call.
#include "recording_view.h"

#include <algorithm>

#include "platform/system/clock.h"
#include "rules/game_view.h"
#include "rules/goal_text.h"
#include "rules/high_score_insert.h"
#include "rules/round_clock.h"
#include "state/records.h"
#include "state/run_state.h"

namespace view {

// Turns the logic's calls on its view into strings appended to Calls, which tests read whole or
// through Drawn, Only and Count. BeginDrawing and EndDrawing move ContextDepth, and a draw made
// while it is not above 0 is counted as well as recorded. No real timer runs: SetGameTimer keeps a
// period and a due tick, from which the virtual clock delivers the ticks. All this state is global
// and lasts from test to test until Install or Reset clears it.
std::vector<std::string> Calls;
int DrawsOutsideContext = 0;
int ContextDepth = 0;
int32_t TimerPeriod = -1;
uint32_t TimerDue = 0;
std::u16string GoalLine1, GoalLine2;
std::function<void()> DuringNameDialog;
std::function<void()> DuringTableDialog;

namespace {

void Record(std::string call) { Calls.push_back(std::move(call)); }

void RecordDraw(std::string call) {
    if (ContextDepth <= 0) ++DrawsOutsideContext;
    Record(std::move(call));
}

// A call without arguments has no space, so find gives npos and substr returns it whole: "DC+"
// stays "DC+", while "DrawCell 7 3" becomes "DrawCell".
std::string NameOf(const std::string& call) { return call.substr(0, call.find(' ')); }

}  // namespace

void Reset() {
    Calls.clear();
    DrawsOutsideContext = 0;
    ContextDepth = 0;
    TimerPeriod = -1;
    TimerDue = 0;
    GoalLine1.clear();
    GoalLine2.clear();
    // The hooks are dropped too, as one may hold references to locals of a test that has ended.
    DuringNameDialog = nullptr;
    DuringTableDialog = nullptr;
}

void ClearCalls() { Calls.clear(); }

std::vector<std::string> Drawn() {
    std::vector<std::string> out;
    for (const std::string& call : Calls) {
        std::string name = NameOf(call);
        // Sounds and dialogs stay in, so their place among the draws can be checked.
        if (name != "DC+" && name != "DC-" && name != "SetTimer" && name != "KillTimer") out.push_back(call);
    }
    return out;
}

std::vector<std::string> Only(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& call : Calls) {
        if (std::find(names.begin(), names.end(), NameOf(call)) != names.end()) out.push_back(call);
    }
    return out;
}

// Matches a whole call or just its name: "DrawCell" counts the draws of every cell, "DrawCell 7 3"
// those of one.
int Count(const std::string& call) {
    return static_cast<int>(std::count_if(Calls.begin(), Calls.end(), [&](const std::string& c) {
        return c == call || NameOf(c) == call;
    }));
}

}  // namespace view

namespace {

using view::Record;
using view::RecordDraw;

void BeginDrawing(DrawingNotes&) {
    ++view::ContextDepth;
    Record("DC+");
}
void EndDrawing(DrawingNotes&) {
    --view::ContextDepth;
    Record("DC-");
}

void DrawBoard() { RecordDraw("DrawBoard"); }
void DrawCell(int row, int column) {
    RecordDraw("DrawCell " + std::to_string(row) + " " + std::to_string(column));
}
void DrawFallingColumn(int column, int k, const int32_t*) {
    RecordDraw("DrawFallingColumn " + std::to_string(column) + " " + std::to_string(k));
}

void DrawStatusText() { RecordDraw("DrawStatusText"); }
void DrawScoreValue() { RecordDraw("DrawScoreValue"); }

// As the real bar: its height in pixels is the time left at 1.5 px per
// second, rounded, at most 180; empty at 0.
bool DrawTimeBar() {
    RecordDraw("DrawTimeBar");
    // In milliseconds, with 500 added to round: 100000 left gives 150 pixels, 334 gives 1, and 333
    // gives 999 / 1000 = 0, so the bar is reported empty shortly before the time is.
    uint32_t height = (3 * TimeLeft() / 2 + 500) / 1000;
    if (height > 180) height = 180;
    return height == 0;
}

void DrawGoalText() {
    RecordDraw("DrawGoalText");
    char16_t line1[GoalLineCapacity];
    char16_t line2[GoalLineCapacity];
    ComposeGoalLines(line1, line2);
    view::GoalLine1 = line1;
    view::GoalLine2 = line2;
}

void PlaySoundEffect(int index) { Record("Sound " + std::to_string(index)); }

// Fills the new entry as the real dialog does, with a fixed name.
void RunHighScoreNameDialog() {
    Record("NameDialog");
    // A negative index means there is no entry to fill; the call is still recorded and the hook
    // still runs.
    if (ThisRun.NewHighScoreIndex >= 0) {
        HighScoreEntry& entry = Prefs.HighScoreTable[Game.Level][ThisRun.NewHighScoreIndex];
        entry = HighScoreEntry{};
        entry.Name[0] = u'A';
        entry.Round = Game.Round;
        entry.Score = Game.Score;
    }
    // Runs after the entry is filled, so the hook sees the finished table.
    if (view::DuringNameDialog) view::DuringNameDialog();
}
void RunHighScoreTableDialog() {
    Record("TableDialog");
    if (view::DuringTableDialog) view::DuringTableDialog();
}

void SetGameTimer(uint32_t periodMs) {
    view::TimerPeriod = static_cast<int32_t>(periodMs);
    // TickCount reads the virtual clock once that is installed, so the due tick is in virtual
    // time.
    view::TimerDue = platform::TickCount() + periodMs;
    Record("SetTimer " + std::to_string(periodMs));
}
void KillGameTimer() {
    // TimerDue keeps its old value; the negative period alone stops delivery.
    view::TimerPeriod = -1;
    Record("KillTimer");
}

// Designated initialisers must stay in the order in which GameView declares its members.
const GameView RecordingView{
    .BeginDrawing = BeginDrawing,
    .EndDrawing = EndDrawing,
    .DrawBoard = DrawBoard,
    .DrawCell = DrawCell,
    .DrawFallingColumn = DrawFallingColumn,
    .DrawGoalText = DrawGoalText,
    .DrawScoreValue = DrawScoreValue,
    .DrawStatusText = DrawStatusText,
    .DrawTimeBar = DrawTimeBar,
    .PlaySoundEffect = PlaySoundEffect,
    .RunHighScoreNameDialog = RunHighScoreNameDialog,
    .RunHighScoreTableDialog = RunHighScoreTableDialog,
    .SetGameTimer = SetGameTimer,
    .KillGameTimer = KillGameTimer,
};

}  // namespace

namespace view {

void Install() {
    InstallGameView(RecordingView);
    Reset();
}

}  // namespace view

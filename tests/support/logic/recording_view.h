// The recording view: a GameView that keeps every drawing, sound, dialog and
// timer call the logic makes, in order, as short strings ("DrawCell 7 3",
// "Sound 2", "SetTimer 70", "DC+"), so tests can assert the redraw order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace view {

extern std::vector<std::string> Calls;
// Draws made while no drawing context was held: each one is a fault.
extern int DrawsOutsideContext;
// Drawing occasions open now.
extern int ContextDepth;
// The GameTimer: its period (-1 when off) and the tick it next fires at.
extern int32_t TimerPeriod;
extern uint32_t TimerDue;
// The last two lines DrawGoalText showed.
extern std::u16string GoalLine1, GoalLine2;
// Run inside the high-score dialogs, as a nested message loop would.
extern std::function<void()> DuringNameDialog;
extern std::function<void()> DuringTableDialog;

// Installs the recording view as the logic's view, with nothing recorded.
void Install();
void Reset();
// The calls without the drawing-context and timer bookkeeping.
std::vector<std::string> Drawn();
// The calls whose name (the text before the first space) is one of names.
std::vector<std::string> Only(const std::vector<std::string>& names);
int Count(const std::string& call);
// Forgets the calls made so far, keeping the timer and context state.
void ClearCalls();

}  // namespace view

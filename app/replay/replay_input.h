// A replay's input steps as the input events a backend hands over, the same
// for the driver, the desktop and the page.
#pragma once

#include <vector>

#include "app/replay/replay_format.h"
#include "platform/backend.h"

// Appends the events of one step (nothing for a wait): a press is its down
// and lift, a key its down (with the character it types, as the desktop
// hands it over) and up, a text one event a UTF-16 unit.
void AppendStepInputs(const ReplayStep& step, std::vector<platform::InputEvent>& out);

// The step an input event is recorded as; false for one a replay does not
// hold (a key's release, a resize), and for a lone surrogate half.
// `pendingHigh` carries a high surrogate between two calls.
bool StepOfInput(const platform::InputEvent& event, char16_t& pendingHigh, ReplayStep& out);

// The run-only state.
#include "state/run_state.h"

RunState ThisRun;

void ResetRunState() { ThisRun = RunState{}; }

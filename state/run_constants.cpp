// The timing constants of a run.
#include "state/run_constants.h"

uint32_t MsPerSecond;
uint32_t RoundTime;
uint32_t DoubleTapMs;
uint32_t FrameMs;

void SetRunConstants() {
    MsPerSecond = 1000;
    RoundTime = 120000;
    DoubleTapMs = 500;
    FrameMs = 70;
}

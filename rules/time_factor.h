// The TimeFactor's decay, shared by accepted words and RowBlasts.
#pragma once

// TimeFactor + TimeFactorStep, but never below TimeFactorFloor.
void StepTimeFactor();

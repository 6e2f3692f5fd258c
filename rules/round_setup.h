// Round setup: the goal, the offset columns, the time factors and the blast
// penalty of each round, from the level's table or at random.
// SetUpRound is called only by DealRound, after Round is set and before the
// letter bag is refilled; everything here writes the round fields of Game.
#pragma once

#include "rules/round_tables.h"

void SetUpRound();
void SetUpEasyRound();
void SetUpMediumRound();
void SetUpHardRound();
// The goal of a table row: its generator with the row's parameters, and its offset.
void ApplyRoundRecord(const RoundRecord& record);

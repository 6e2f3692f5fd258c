// The rules' invariants, checked by the soak player after every event: what
// must hold of the game record alone, and what must hold between the record
// before an event and after it. Each break is one line of text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/records.h"

// The game's time constants, written here independently of the program.
constexpr uint32_t SoakRoundTime = 120000;
constexpr uint32_t SoakFrameMs = 70;

// Breaks of the rules that one record shows. `now` is the tick counter.
std::vector<std::string> CheckRecord(const GameState& game, uint32_t now);

// Breaks between two records taken around one event, when no new game was
// started and the level did not change in between.
std::vector<std::string> CheckStep(const GameState& before, const GameState& after);

// Points of a lower-case word ("qu" for a Q tile): its length times the sum
// of its letters' values.
uint32_t SoakWordPoints(const std::string& word);

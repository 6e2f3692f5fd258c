// The random seed of a daily game: the same for everyone on one date and level.
#pragma once

#include <cstdint>

#include "app/daily/daily_date.h"

// FNV-1a (32 bits: offset basis 2166136261, prime 16777619, each byte
// xor-ed in and then multiplied) over the twelve ASCII bytes
// "YYYY-MM-DD/L", L the level's digit (0 Easy, 1 Medium, 2 Hard). The
// stream (platform/system/random.h) starts from it as its state.
uint32_t DailySeed(const DailyDate& date, int level);

// The listeners of a game's milestones: none until a program sets them.
#include "rules/game_events.h"

GameEvents Events{};

// Storage of the two global records.
#include "state/records.h"

GameState Game;
Preferences Prefs;

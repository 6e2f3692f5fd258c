// Keyboard play: keys turned into the stylus taps a player would make on the
// main window, so the game itself only ever sees taps (a character sent to
// the main window still does nothing).
//
// While the game has the keyboard (the main window is active, enabled and
// focused, no pop-up or capture is open), and for keys without Alt or Ctrl
// (Alt+O opens a menu):
//   letters    pick the tiles that spell the letters picked so far and the
//              new one: the current selection extended by a tile that
//              touches it (the top-left-most), else the top-left-most
//              selection of tiles that spells them, each touching one picked
//              before it; Q takes the Q tile, and a U typed right after it is
//              the tile's own. A letter no selection spells plays nothing.
//   Enter      submits: the tap on the last picked tile (3 letters or more)
//   Backspace  drops the last picked tile
//   Escape     drops the selection
//   Space      the tap below the board (pause, resume)
// While the game is idle, ready, paused, won or over, letters, Enter and
// Space are a tap on the board, as a tap there would start, begin, resume or
// continue. No key ever makes the taps of a blast or a submission the player
// did not ask for: a tap that would be taken as a double tap is avoided.
//
// Desktop and web programs install the layer over their backend; the
// headless driver's `keys` line calls KeyboardPlayTaps itself.
#pragma once

#include "platform/backend.h"
#include "platform/geometry/geometry.h"

// The taps one key asks for: device-screen points, each a press and a lift,
// in order.
struct KeyTaps {
    static constexpr int MaxTaps = 12;
    int Count = 0;
    platform::Point Points[MaxTaps];
};

// What one key of the player asks of the game. `key` is a TextChar (letters,
// space) or a KeyDown (Enter, Backspace, Escape), as the desktop backend hands
// them over. False when the key is not the game's: the game does not have the
// keyboard, or the layer has no use for the key; the caller then hands it on
// as it is. True when the game took it, with the taps to make (none when the
// key plays nothing now). Reads Game and the window system; changes only the
// layer's own memory of a typed Q.
bool KeyboardPlayTaps(const platform::InputEvent& key, KeyTaps& taps);

// Forgets the typed Q (a new run).
void ResetKeyboardPlay();

// Puts the layer over the installed backend: the keys the game takes become
// their taps, everything else passes as it is. Install after the backend and
// before the session recorder, so a recording holds the taps and replays on
// the headless driver as played. Uninstall puts the backend back.
void InstallKeyboardPlay();
void UninstallKeyboardPlay();

// Recording a session (`tessaloom --record FILE`, and every game in the
// page): every input the program takes, at the tick it takes it, written as
// a replay (app/replay/replay_format.h) that starts from the store's values
// as they were, so that the game replays to the tile wherever it is watched.
#pragma once

#include <string>
#include <string_view>

// Where the page's recording goes: the text of each piece, in order.
using RecordingSink = void (*)(std::string_view text);

// Called by the desktop program after its backend is installed and before
// the program starts: writes the replay's header (the store's two values as
// they are now, the start clock) into FILE and puts a recording layer over
// the installed backend. Nothing else is written or removed. False, with the
// reason in `error`, when FILE lies in the store's own folder or cannot be
// written.
bool StartSessionRecording(const std::string& file, std::string& error);

// The same, with the text going to `sink` instead of a file (the page).
bool StartSessionRecording(RecordingSink sink, std::string& error);

// Called after the program's loop has ended: writes the time since the last
// input, ends the file and puts back the backend it recorded. Safe when not
// recording.
void StopSessionRecording();

// True when `file` names a path inside the store's folder of the records
// (or that folder itself), however it is spelt or linked, or is another
// name (a hard link) of a value in it.
bool TouchesLiveStore(const std::string& file);

// Recording a session (`tessaloom --record FILE`): every input the program
// takes, at the tick it takes it, written in the headless driver's script
// language, so that the game replays headless to the tile.
#pragma once

#include <string>

// Called by the desktop program after its backend is installed and before
// the program starts: copies the store's records as they are now into
// FILE.store (the replay's store), writes the header with the start clock
// and the replay command, and puts a recording layer over the installed
// backend. `replayOptions` go into the replay command before the script
// (a daily game's "--daily=DATE"). False, with the reason in `error`, when
// FILE or its store copy cannot be written.
bool StartSessionRecording(const std::string& file, std::string& error, const std::string& replayOptions = "");

// Called after the program's loop has ended: writes the last line, closes
// the file and puts back the backend it recorded. Safe when not recording.
void StopSessionRecording();

// The store copy's folder for a recording file: FILE.store.
std::string RecordingStoreFolder(const std::string& file);

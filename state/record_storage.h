// Loading and saving the two global records, Game and Prefs, as the values
// "GameState" and "Preferences" of the game's key in the per-user store.
#pragma once

#include <string>
#include <string_view>

// The key that holds both values: the player's own records.
constexpr const char* RecordsKey = "Software\\Quorvale Software\\Tessaloom";

// Where LoadRecords, SaveRecords and RecordsFolder go: RecordsKey unless a
// program's entry (the daily game) has chosen another key before the
// program starts; an empty path gives RecordsKey back.
void SetRecordsKeyPath(std::string_view path);
const std::string& RecordsKeyPath();

// The folder of the records' key, made when missing; the store's root when
// it cannot be made. Start-up takes the single-instance claim on it.
std::string RecordsFolder();

// Gives Game and Prefs their defaults (a fresh game at Medium, sound on, the
// light scheme, first-start help, empty high-score tables).
void SetRecordDefaults();

// Called once during start-up, before the fonts and the main window: the
// defaults, then each stored value that has exactly its record's size (and,
// for the game, passes the load checks). Silent when a value is missing or
// refused; a value that is there but cannot be read (no permission, an I/O
// error) is said on stderr, once, with its path and the reason, and is not
// written by this run's saves.
void LoadRecords();

// Called at the four save moments (deactivation, after the Settings dialog,
// the end-of-game hand-off, shutdown): writes both records whole (but not
// one kept unread by LoadRecords). A failed first write does not stop the
// second; the first failure of the run is said on stderr in one line naming
// the path and the reason, later ones are not.
void SaveRecords();

// The records in the store: memory images written and read whole.
#include "state/record_storage.h"

#include <cstring>
#include <span>

#include "platform/store/store.h"
#include "platform/system/debug.h"
#include "state/record_checks.h"
#include "state/records.h"

namespace {

constexpr const char* GameStateValue = "GameState";
constexpr const char* PreferencesValue = "Preferences";

// A value that is there but could not be read at start-up is kept as it is
// for the whole run: it may hold a player's high scores, and a permission
// or a disk may yet be mended.
bool keep_stored_game = false;
bool keep_stored_prefs = false;
// A failed save is said once a run; the game plays on either way.
bool save_failure_said = false;

std::string& CurrentKeyPath() {
    static std::string path = RecordsKey;
    return path;
}

void SayUnreadable(const platform::StoreFailure& failure) {
    platform::DebugOutput("tessaloom: cannot read %s: %s; playing with defaults for it, and it is not saved over\n",
                          failure.Path.c_str(), std::strerror(failure.Error));
}

void SaySaveFailure(const platform::StoreFailure& failure) {
    if (save_failure_said) return;
    save_failure_said = true;
    platform::DebugOutput("tessaloom: cannot save %s: %s\n", failure.Path.c_str(), std::strerror(failure.Error));
}

// Reads one value into `scratch`: true when it was taken whole. A value that
// is there but cannot be read is said, and kept for the run.
bool ReadRecordValue(const platform::StoreKey& key, const char* name, std::span<uint8_t> scratch, bool& keep) {
    platform::StoreFailure failure;
    const platform::StoreRead found = platform::ReadStoreValue(key, name, scratch, nullptr, &failure);
    if (found == platform::StoreRead::Unreadable) {
        keep = true;
        SayUnreadable(failure);
    }
    return found == platform::StoreRead::Taken;
}

template <typename Record>
std::span<uint8_t> BytesOf(Record& record) {
    return {reinterpret_cast<uint8_t*>(&record), sizeof(Record)};
}

template <typename Record>
std::span<const uint8_t> BytesOf(const Record& record) {
    return {reinterpret_cast<const uint8_t*>(&record), sizeof(Record)};
}

}  // namespace

void SetRecordsKeyPath(std::string_view path) { CurrentKeyPath() = path.empty() ? RecordsKey : path; }

const std::string& RecordsKeyPath() { return CurrentKeyPath(); }

std::string RecordsFolder() {
    platform::StoreKey key;
    return platform::OpenStoreKey(RecordsKeyPath(), key) ? key.Folder : platform::StoreRoot();
}

void SetRecordDefaults() {
    std::memset(&Game, 0, sizeof Game);
    std::memset(&Prefs, 0, sizeof Prefs);
    Game.Phase = PhaseIdle;
    Game.Level = LevelMedium;
    Game.Round = 1;
    for (int row = 0; row < BoardRows; ++row) {
        for (Tile& tile : Game.Board[row]) tile.Top = row * CellSize;
    }
    Prefs.ShowHelpAtStart = 1;
    Prefs.SoundOn = 1;
}

void LoadRecords() {
    keep_stored_game = false;
    keep_stored_prefs = false;
    save_failure_said = false;
    SetRecordDefaults();
    platform::StoreKey key;
    if (!platform::OpenStoreKey(RecordsKeyPath(), key)) return;

    // Scratch copies: a refused value must leave no trace in the records.
    GameState stored_game;
    if (ReadRecordValue(key, GameStateValue, BytesOf(stored_game), keep_stored_game) &&
        GameStateIsSound(stored_game)) {
        std::memcpy(&Game, &stored_game, sizeof Game);
    }
    Preferences stored_prefs;
    if (ReadRecordValue(key, PreferencesValue, BytesOf(stored_prefs), keep_stored_prefs)) {
        MendPreferences(stored_prefs);
        std::memcpy(&Prefs, &stored_prefs, sizeof Prefs);
    }
}

void SaveRecords() {
    platform::StoreKey key;
    platform::StoreFailure failure;
    if (!platform::OpenStoreKey(RecordsKeyPath(), key, &failure)) {
        SaySaveFailure(failure);
        return;
    }
    if (!keep_stored_game && !platform::WriteStoreValue(key, GameStateValue, BytesOf(Game), &failure)) {
        SaySaveFailure(failure);
    }
    if (!keep_stored_prefs && !platform::WriteStoreValue(key, PreferencesValue, BytesOf(Prefs), &failure)) {
        SaySaveFailure(failure);
    }
}

// The records in the store: memory images written and read whole.
#include "state/record_storage.h"

#include <cstring>
#include <span>

#include "platform/store/store.h"
#include "state/record_checks.h"
#include "state/records.h"

namespace {

constexpr const char* GameStateValue = "GameState";
constexpr const char* PreferencesValue = "Preferences";

template <typename Record>
std::span<uint8_t> BytesOf(Record& record) {
    return {reinterpret_cast<uint8_t*>(&record), sizeof(Record)};
}

template <typename Record>
std::span<const uint8_t> BytesOf(const Record& record) {
    return {reinterpret_cast<const uint8_t*>(&record), sizeof(Record)};
}

}  // namespace

std::string RecordsFolder() {
    platform::StoreKey key;
    return platform::OpenStoreKey(RecordsKey, key) ? key.Folder : platform::StoreRoot();
}

void SetRecordDefaults() {
    std::memset(&Game, 0, sizeof Game);
    std::memset(&Prefs, 0, sizeof Prefs);
    Game.Phase = PhaseIdle;
    Game.Level = LevelMedium;
    Game.Round = 1;
    for (int row = 0; row < BoardRows; ++row) {
        for (Tile& tile : Game.Board[row]) tile.Top = row * 24;
    }
    Prefs.ShowHelpAtStart = 1;
    Prefs.SoundOn = 1;
}

void LoadRecords() {
    SetRecordDefaults();
    platform::StoreKey key;
    if (!platform::OpenStoreKey(RecordsKey, key)) return;

    // Scratch copies: a refused value must leave no trace in the records.
    GameState stored_game;
    if (platform::ReadStoreValue(key, GameStateValue, BytesOf(stored_game)) &&
        GameStateIsSound(stored_game)) {
        std::memcpy(&Game, &stored_game, sizeof Game);
    }
    Preferences stored_prefs;
    if (platform::ReadStoreValue(key, PreferencesValue, BytesOf(stored_prefs))) {
        MendHighScoreNames(stored_prefs);
        std::memcpy(&Prefs, &stored_prefs, sizeof Prefs);
    }
}

void SaveRecords() {
    platform::StoreKey key;
    if (!platform::OpenStoreKey(RecordsKey, key)) return;
    platform::WriteStoreValue(key, GameStateValue, BytesOf(Game));
    platform::WriteStoreValue(key, PreferencesValue, BytesOf(Prefs));
}

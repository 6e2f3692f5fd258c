// Starting a daily game and following it to its result.
#include "app/daily/daily_game.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/daily/daily_progress.h"
#include "app/daily/daily_result.h"
#include "app/daily/daily_seed.h"
#include "app/program.h"
#include "platform/store/store.h"
#include "platform/store/store_read_whole.h"
#include "platform/system/debug.h"
#include "platform/system/random.h"
#include "rules/game_events.h"
#include "state/record_storage.h"
#include "state/records.h"

namespace {

constexpr const char* ProgressValue = "DailyProgress";
constexpr const char* ResultsValue = "DailyResults";
// A kept-results value larger than this is not ours: centuries of days fit.
constexpr uint64_t MostResultBytes = 1u << 22;

// The game in progress, kept in ProgressValue.
DailyProgress progress;
DailyResultSink result_sink = nullptr;
bool save_failure_said = false;

std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A whole value as text, empty when missing; nothing when it is there but
// cannot be read or is implausibly large, so it is not saved over.
std::optional<std::string> ReadText(const platform::StoreKey& key, const char* name) {
    std::vector<uint8_t> bytes;
    switch (platform::ReadWholeStoreValue(key, name, MostResultBytes, bytes)) {
    case platform::StoreRead::Missing: return std::string();
    case platform::StoreRead::Taken: return std::string(bytes.begin(), bytes.end());
    default: return std::nullopt;
    }
}

void WriteText(const char* name, const std::string& text) {
    platform::StoreKey key;
    platform::StoreFailure failure;
    if (platform::OpenStoreKey(DailyRecordsKey, key, &failure) &&
        platform::WriteStoreValue(key, name, Bytes(text), &failure)) {
        return;
    }
    // Said once a run, as the records' own saves are; the game plays on.
    if (save_failure_said) return;
    save_failure_said = true;
    platform::DebugOutput("tessaloom: cannot save %s: %s\n", failure.Path.c_str(), std::strerror(failure.Error));
}

void SaveProgress() { WriteText(ProgressValue, FormatDailyProgress(progress)); }

// The stored progress, when it is for `date`.
bool LoadProgress(const platform::StoreKey& key, const DailyDate& date) {
    DailyProgress stored;
    const std::optional<std::string> text = ReadText(key, ProgressValue);
    if (!text || !ParseDailyProgress(*text, stored) || !(stored.Date == date)) return false;
    progress = stored;
    return true;
}

void SeedForToday() { platform::SeedRand(DailySeed(progress.Date, Game.Level)); }

// Inside InitApplication, with the daily records loaded.
void StartDailyGame() {
    platform::StoreKey key;
    const bool opened = platform::OpenStoreKey(DailyRecordsKey, key);
    if (!opened || platform::ReadStoreValue(key, "Preferences", std::span<uint8_t>()) ==
                       platform::StoreRead::Missing) {
        // Made for the daily game: the help has been offered to the player's own.
        Prefs.ShowHelpAtStart = 0;
    }
    const DailyDate date = progress.Date;
    if (!opened || !LoadProgress(key, date)) {
        // Another day's game (or none): a fresh one at the daily level, with
        // the daily settings and tables as they are.
        const Preferences prefs = Prefs;
        const int32_t level = Game.Level;
        SetRecordDefaults();
        Prefs = prefs;
        Game.Level = level;
        progress = DailyProgress{date, 0, 0};
        SaveProgress();
    }
    SeedForToday();
}

void GameStarting() {
    SeedForToday();
    progress.Words = 0;
    progress.Longest = 0;
    SaveProgress();
}

void WordAccepted(int letters) {
    progress.Words += 1;
    progress.Longest = std::max(progress.Longest, static_cast<int32_t>(letters));
    SaveProgress();
}

void GameEnded() {
    DailyResult result;
    result.Date = progress.Date;
    result.Level = Game.Level;
    result.Round = Game.Round;
    result.Points = Game.Score;
    result.Words = progress.Words;
    result.Longest = progress.Longest;

    // Kept results that cannot be read now are kept as they are: they may
    // hold a long history, and a permission or a disk may yet be mended.
    platform::StoreKey key;
    const bool opened = platform::OpenStoreKey(DailyRecordsKey, key);
    const std::optional<std::string> stored = opened ? ReadText(key, ResultsValue) : std::string();
    std::vector<DailyResult> kept = ParseKeptResults(stored.value_or(std::string()));
    if (KeepFirstResult(kept, result) && stored) WriteText(ResultsValue, FormatKeptResults(kept));
    if (result_sink != nullptr) result_sink(DailyResultLine(result), DailyStreak(kept, result.Date));
}

}  // namespace

bool PrepareDailyGame(const DailyDate& date, DailyResultSink sink) {
    if (!IsCalendarDate(date)) return false;
    progress = DailyProgress{date, 0, 0};
    result_sink = sink;
    save_failure_said = false;
    SetRecordsKeyPath(DailyRecordsKey);
    SetStartStep(StartDailyGame);
    Events = GameEvents{GameStarting, WordAccepted, GameEnded};
    return true;
}

bool PreparedDailyDate(DailyDate& date) {
    if (RecordsKeyPath() != DailyRecordsKey) return false;
    date = progress.Date;
    return true;
}

bool StoredDailyProgress(DailyProgress& out) {
    DailyDate date;
    platform::StoreKey key;
    if (!PreparedDailyDate(date) || !platform::OpenStoreKey(DailyRecordsKey, key)) return false;
    DailyProgress stored;
    const std::optional<std::string> text = ReadText(key, ProgressValue);
    if (!text || !ParseDailyProgress(*text, stored) || !(stored.Date == date)) return false;
    out = stored;
    return true;
}

bool WriteDailyProgress(const DailyProgress& stored, std::string& error) {
    platform::StoreKey key;
    platform::StoreFailure failure;
    if (platform::OpenStoreKey(DailyRecordsKey, key, &failure) &&
        platform::WriteStoreValue(key, ProgressValue, Bytes(FormatDailyProgress(stored)), &failure)) {
        return true;
    }
    error = "cannot write " + failure.Path + ": " + std::strerror(failure.Error);
    return false;
}

void ForgetDailyGame() {
    SetRecordsKeyPath({});
    SetStartStep(nullptr);
    Events = GameEvents{};
    result_sink = nullptr;
}

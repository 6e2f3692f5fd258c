// Copying a replay's start state out of the store and into one.
#include "app/replay/replay_store.h"

#include <cstring>
#include <span>

#include "platform/store/store.h"
#include "platform/store/store_read_whole.h"
#include "state/record_storage.h"

namespace {

// Moves a replay's start state between the store and a ReplayStart. ReadReplayStart gathers the
// daily fields and the two stored values. BeginReplayStart goes the other way: it prepares the
// daily game if there is one, has WriteReplayStart store the values, and writes the day's progress
// last.
constexpr const char* GameStateName = "GameState";
constexpr const char* PreferencesName = "Preferences";

// Any outcome but Taken, whatever the cause, becomes an absent value. A value taken with no bytes
// stays present and empty, which the format tells apart from absent.
std::optional<std::vector<uint8_t>> ReadWhole(const platform::StoreKey& key, const char* name) {
    std::vector<uint8_t> bytes;
    if (platform::ReadWholeStoreValue(key, name, ReplayMaxValueBytes, bytes) != platform::StoreRead::Taken) {
        return std::nullopt;
    }
    return bytes;
}

bool WriteValue(const platform::StoreKey& key, const char* name, const std::optional<std::vector<uint8_t>>& value,
                std::string& error) {
    // An absent value counts as success and leaves the store untouched, so a value already there
    // would remain.
    if (!value) return true;
    platform::StoreFailure failure;
    if (platform::WriteStoreValue(key, name, *value, &failure)) return true;
    error = std::string("cannot write ") + name + " in " + failure.Path + ": " + std::strerror(failure.Error);
    return false;
}

}  // namespace

ReplayStart ReadReplayStart(uint32_t clock) {
    ReplayStart start;
    start.Clock = clock;
    platform::StoreKey key;
    DailyDate daily;
    if (PreparedDailyDate(daily)) {
        start.Daily = FormatDailyDate(daily);
        DailyProgress progress;
        if (StoredDailyProgress(progress)) {
            start.DailyUnderWay = true;
            start.DailyWords = progress.Words;
            start.DailyLongest = progress.Longest;
        }
    }
    // If the key cannot be opened, the clock and daily fields are still returned, with both values
    // absent.
    if (!platform::OpenStoreKey(RecordsKeyPath(), key)) return start;
    start.GameState = ReadWhole(key, GameStateName);
    start.Preferences = ReadWhole(key, PreferencesName);
    return start;
}

bool BeginReplayStart(const ReplayStart& start, DailyResultSink sink, std::string& error) {
    DailyDate daily;
    if (!start.Daily.empty()) {
        if (!ParseDailyDate(start.Daily, daily) || !PrepareDailyGame(daily, sink)) {
            error = "daily " + start.Daily + " is not a date of the calendar";
            return false;
        }
    }
    if (!WriteReplayStart(start, error)) return false;
    if (!start.Daily.empty() && start.DailyUnderWay) {
        // `daily` was filled by ParseDailyDate above, under the same test for a non-empty date.
        return WriteDailyProgress(DailyProgress{daily, start.DailyWords, start.DailyLongest}, error);
    }
    return true;
}

bool WriteReplayStart(const ReplayStart& start, std::string& error) {
    platform::StoreKey key;
    platform::StoreFailure failure;
    if (!platform::OpenStoreKey(RecordsKeyPath(), key, &failure)) {
        error = "cannot open the store at " + failure.Path + ": " + std::strerror(failure.Error);
        return false;
    }
    // GameState goes first, and a failure there skips Preferences, so `error` names the value that
    // failed.
    return WriteValue(key, GameStateName, start.GameState, error) &&
           WriteValue(key, PreferencesName, start.Preferences, error);
}

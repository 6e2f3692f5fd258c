// Fuzz target: any bytes as the two stored records. The real program starts
// on the headless backend with them in its store, plays a bounded list of
// taps, presses and waits through its window procedure (HandleTap,
// GameTimerTick, the dialogs), and saves them again when it closes.
//
// Input: [flags: 1][start clock: 4, little-endian][GameState][Preferences]
// [events: 3 bytes each]. Flag bit 0 stores the GameState bytes, bit 1 the
// Preferences bytes (each value as many bytes as the input still holds, so a
// short input stores a value of the wrong size). Without event bytes a
// list of events is drawn from a hash of the input.
#include "fuzz_targets.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "programs/headless/script_runner.h"
#include "platform/store/store.h"
#include "state/record_storage.h"
#include "state/records.h"

namespace {

constexpr size_t HeaderBytes = 5;
constexpr size_t GameOffset = HeaderBytes;
constexpr size_t PrefsOffset = GameOffset + sizeof(GameState);
constexpr size_t EventOffset = PrefsOffset + sizeof(Preferences);
constexpr size_t MaxEvents = 300;
constexpr size_t DrawnEvents = 150;

// One store root for the whole process, in the working folder (the build
// folder under ctest, a scratch folder for libFuzzer), removed at a normal
// exit; a crashed run leaves its records there to look at.
struct FuzzStore {
    std::string Root;
    FuzzStore() {
        Root = (std::filesystem::current_path() / "fuzz-store-XXXXXX").string();
        if (mkdtemp(Root.data()) == nullptr) std::abort();
    }
    ~FuzzStore() {
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }
};

const std::string& FuzzStoreRoot() {
    static const FuzzStore store;
    return store.Root;
}

std::filesystem::path ValuePath(const char* name) {
    return std::filesystem::path(FuzzStoreRoot()) / "Quorvale Software" / "Tessaloom" / name;
}

void StoreValue(const platform::StoreKey& key, const char* name, bool write, const uint8_t* data,
                size_t size, size_t offset, size_t length) {
    std::error_code ignored;
    std::filesystem::remove(ValuePath(name), ignored);
    if (!write) return;
    const size_t available = size > offset ? size - offset : 0;
    const size_t n = available < length ? available : length;
    platform::WriteStoreValue(key, name, {data + (n > 0 ? offset : 0), n});
}

// One script line for an event of three bytes.
void AppendEvent(std::string& script, uint8_t kind, uint8_t a, uint8_t b) {
    char line[48];
    switch (kind % 8) {
    case 0:
    case 1:
    case 2:  // a tap in the program area, mostly on the board
        std::snprintf(line, sizeof line, "tap %d %d\n", a * 240 / 256, b * 268 / 256);
        break;
    case 3:  // a press anywhere on the screen: bars, pop-ups, boxes, dialogs
        std::snprintf(line, sizeof line, "press %d %d\n", a * 240 / 256, b * 320 / 256);
        break;
    case 4:
    case 5:  // a few frames
        std::snprintf(line, sizeof line, "wait %d\n", a * 3 + b % 3);
        break;
    case 6:  // seconds of the round clock
        std::snprintf(line, sizeof line, "wait %d\n", a * 120 + b);
        break;
    default:
        if (a % 16 == 0) {  // a menu command; rare, since one while a dialog is up ends the script
            static const int commands[] = {201, 202, 204, 207, 200};
            std::snprintf(line, sizeof line, "menu %d\n", commands[b % 5]);
        } else {  // leaving the front and coming back: pause and save
            std::snprintf(line, sizeof line, "deactivate\nactivate\n");
        }
        break;
    }
    script += line;
}

std::string EventScript(const uint8_t* data, size_t size) {
    std::string script;
    if (size > EventOffset) {
        size_t count = 0;
        for (size_t i = EventOffset; i + 2 < size && count < MaxEvents; i += 3, ++count)
            AppendEvent(script, data[i], data[i + 1], data[i + 2]);
        return script;
    }
    // FNV-1a of the input seeds a small generator.
    uint32_t state = 2166136261u;
    for (size_t i = 0; i < size; ++i) state = (state ^ data[i]) * 16777619u;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<uint8_t>(state >> 16);
    };
    for (size_t i = 0; i < DrawnEvents; ++i) {
        const uint8_t kind = next();
        const uint8_t a = next();
        AppendEvent(script, kind, a, next());
    }
    return script;
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

void FuzzRecords(const uint8_t* data, size_t size) {
    platform::SetStoreRoot(FuzzStoreRoot());
    platform::StoreKey key;
    FuzzCheck(platform::OpenStoreKey(RecordsKey, key), "the fuzz store opens");
    const uint8_t flags = size > 0 ? data[0] : 0;
    StoreValue(key, "GameState", (flags & 1) != 0, data, size, GameOffset, sizeof(GameState));
    StoreValue(key, "Preferences", (flags & 2) != 0, data, size, PrefsOffset, sizeof(Preferences));
    uint32_t clock = 0;
    for (size_t i = 0; i < 4 && 1 + i < size; ++i) clock |= static_cast<uint32_t>(data[1 + i]) << (8 * i);

    DriverOptions options;
    options.ScriptPath = "fuzz";
    options.StoreDir = FuzzStoreRoot();
    options.StartClock = clock;
    std::istringstream script(EventScript(data, size));
    std::ostringstream log;
    std::ostringstream errors;
    const int status = RunScript(options, script, log, errors);
    FuzzCheck(status != DriverStartupFailed, "the program starts whatever the records hold");
    platform::SetStoreRoot("");
}

std::vector<uint8_t> RecordsSeedAfterPlay(const std::vector<uint8_t>& events, uint32_t startClock) {
    // Flags 0: nothing stored, so the play starts from the defaults.
    std::vector<uint8_t> input(EventOffset + events.size(), 0);
    for (int i = 0; i < 4; ++i) input[1 + i] = static_cast<uint8_t>(startClock >> (8 * i));
    std::copy(events.begin(), events.end(), input.begin() + EventOffset);
    FuzzRecords(input.data(), input.size());
    const std::string saved = ReadWhole(ValuePath("GameState")) + ReadWhole(ValuePath("Preferences"));
    std::vector<uint8_t> seed(input.begin(), input.begin() + HeaderBytes);
    seed[0] = 3;  // both values stored
    for (char c : saved) seed.push_back(static_cast<uint8_t>(c));
    return seed;
}

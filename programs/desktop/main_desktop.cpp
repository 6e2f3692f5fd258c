// The desktop program: the game in a window on the user's display.
//
//   tessaloom [--record=FILE | --replay=FILE] [--daily[=YYYY-MM-DD]]
//   tessaloom --help | --version
//
// --record FILE writes the session as a replay (app/session_recorder.h);
// --replay FILE plays one in the window on a temporary store. --daily plays
// the daily game of the date (today by UTC), app/daily/daily_game.h; its
// result goes to stdout and the clipboard. Every failure to start says so in
// one line on
// stderr and exits with a non-zero status (2 for a wrong argument); a second
// start on the same store raises the running program and exits with 0.
#include <SDL.h>
#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "app/daily/daily_game.h"
#include "app/help.h"
#include "app/keyboard_play.h"
#include "app/program.h"
#include "app/replay/replay_format.h"
#include "app/replay/replay_playback.h"
#include "app/replay/replay_store.h"
#include "app/session_recorder.h"
#include "platform/sdl/desktop_backend.h"
#include "platform/store/single_instance.h"
#include "platform/store/store.h"
#include "state/record_storage.h"

#ifndef TESSALOOM_VERSION
#define TESSALOOM_VERSION "unknown"
#endif

namespace {

constexpr const char* UsageText =
    "usage: tessaloom [--record=FILE | --replay=FILE] [--daily[=YYYY-MM-DD]]\n"
    "       tessaloom --help | --version\n";

int Usage(const std::string& reason) {
    std::fprintf(stderr, "tessaloom: %s\n%s", reason.c_str(), UsageText);
    return 2;
}

int Help() {
    std::printf("%s\n"
                "A word game: pick letter tiles that touch to spell words against the clock.\n"
                "\n"
                "  --record=FILE  write the session as a replay (tessaloom-replay(5))\n"
                "  --replay=FILE  watch a replay, on a temporary store (the saved game is left alone)\n"
                "  --daily[=YYYY-MM-DD]\n"
                "                 play today's board (by UTC) or that date's, the same for everyone;\n"
                "                 its result is printed and put on the clipboard to share\n"
                "  --help         show this and exit\n"
                "  --version      show the version and exit\n"
                "\n"
                "The game and the settings are kept under ${XDG_CONFIG_HOME:-~/.config}/Quorvale Software/.\n",
                UsageText);
    return 0;
}

// A daily game's result, as it ends: for the player to paste where they like.
void ShareDailyResult(const std::string& line, int) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    if (SDL_SetClipboardText(line.c_str()) != 0) {
        std::fprintf(stderr, "tessaloom: cannot put the result on the clipboard: %s\n", SDL_GetError());
    }
}

// A store of the replay's own, made empty in the temporary folder and
// removed afterwards: watching never reads or changes the player's game.
struct ReplayStore {
    std::string Root;
    ~ReplayStore() {
        std::error_code ignored;
        if (!Root.empty()) std::filesystem::remove_all(Root, ignored);
    }
};

// Reads FILE as a replay and prepares its start: a fresh store holding its
// values (a day's board played on its daily records there). False with one
// line on stderr.
bool PrepareReplay(const std::string& file, Replay& replay, ReplayStore& store) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tessaloom: cannot read %s\n", file.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ReplayError error;
    if (!ReadReplay(text.str(), replay, error)) {
        std::fprintf(stderr, "tessaloom: %s:%d: %s\n", file.c_str(), error.Line, error.Reason.c_str());
        return false;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tessaloom-replay-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "tessaloom: cannot make a temporary store: %s\n", std::strerror(errno));
        return false;
    }
    store.Root = pattern;
    platform::SetStoreRoot(store.Root);
    std::string reason;
    // Someone else's result is watched, not shared: no sink.
    if (!BeginReplayStart(replay.Start, nullptr, reason)) {
        std::fprintf(stderr, "tessaloom: %s: %s\n", file.c_str(), reason.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    enum : int { RecordOption = 1000, ReplayOption, DailyOption, HelpOption, VersionOption };
    static const option options[] = {
        {"record", required_argument, nullptr, RecordOption},
        {"replay", required_argument, nullptr, ReplayOption},
        {"daily", optional_argument, nullptr, DailyOption},
        {"help", no_argument, nullptr, HelpOption},
        {"version", no_argument, nullptr, VersionOption},
        {nullptr, 0, nullptr, 0},
    };
    std::string record_file;
    std::string replay_file;
    bool daily = false;
    DailyDate daily_date;
    opterr = 0;  // the reasons are ours, on one line
    int code;
    while ((code = getopt_long(argc, argv, ":", options, nullptr)) != -1) {
        switch (code) {
        case RecordOption:
            if (*optarg == '\0') return Usage("--record needs a file");
            record_file = optarg;
            break;
        case ReplayOption:
            if (*optarg == '\0') return Usage("--replay needs a file");
            replay_file = optarg;
            break;
        case DailyOption:
            daily = true;
            daily_date = TodaysDailyDate();
            if (optarg != nullptr && !ParseDailyDate(optarg, daily_date)) {
                return Usage("--daily needs a date YYYY-MM-DD of the calendar, not " + std::string(optarg));
            }
            break;
        case HelpOption: return Help();
        case VersionOption: std::printf("tessaloom %s\n", TESSALOOM_VERSION); return 0;
        case ':': return Usage(std::string(argv[optind - 1]) + " needs a file");
        default:
            return Usage(optopt > 0 && optopt < 128 ? std::string("unknown option -") + char(optopt)
                                                    : "unknown option " + std::string(argv[optind - 1]));
        }
    }
    if (optind < argc) return Usage("unexpected argument " + std::string(argv[optind]));
    if (!record_file.empty() && !replay_file.empty()) return Usage("--record and --replay go one at a time");
    if (daily && !replay_file.empty()) return Usage("--daily and --replay go one at a time (a replay names its day)");

    // A replay runs on a store of its own, so it is an instance of its own.
    Replay replay;
    ReplayStore replay_store;
    if (!replay_file.empty() && !PrepareReplay(replay_file, replay, replay_store)) return 1;

    // The daily game's records are its own, and so is its single-instance claim.
    if (daily) PrepareDailyGame(daily_date, ShareDailyResult);

    // Before any window: a second start opens nothing, and its --record
    // never overwrites the running session's file.
    const std::string store_folder = RecordsFolder();
    if (platform::SignalRunningInstance(store_folder)) return 0;
    if (!platform::ListenAsInstance(store_folder)) {
        std::fputs("tessaloom: cannot open the single-instance socket; a second start cannot raise this one\n",
                   stderr);
    }

    if (!platform::InstallDesktopBackend("Tessaloom")) {
        platform::StopInstance();
        return 1;
    }
    // Keys become taps below the recorder, so a recording holds the taps; a
    // replay holds those taps already, and the watcher's keys are not played.
    if (replay_file.empty()) {
        InstallKeyboardPlay();
    } else {
        InstallReplayPlayback(replay, nullptr);
    }
    if (!record_file.empty()) {
        std::string error;
        if (!StartSessionRecording(record_file, error)) {
            std::fprintf(stderr, "tessaloom: cannot record the session: %s\n", error.c_str());
            UninstallKeyboardPlay();
            platform::UninstallDesktopBackend();
            platform::StopInstance();
            return 1;
        }
    }

    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) SetHelpFolder(HelpFolderNear(program.string()));
    int status = RunProgram();

    StopSessionRecording();
    UninstallReplayPlayback();
    UninstallKeyboardPlay();
    platform::UninstallDesktopBackend();
    platform::StopInstance();
    return status;
}

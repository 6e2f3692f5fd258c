// The desktop program: the game in a window on the user's display.
//
//   tessaloom [--record=FILE]
//   tessaloom --help | --version
//
// --record FILE writes the session as a headless driver script (see
// app/session_recorder.h). Every failure to start says so in one line on
// stderr and exits with a non-zero status (2 for a wrong argument); a second
// start on the same store raises the running program and exits with 0.
#include <getopt.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "app/help.h"
#include "app/keyboard_play.h"
#include "app/program.h"
#include "app/session_recorder.h"
#include "platform/sdl/desktop_backend.h"
#include "platform/store/single_instance.h"
#include "state/record_storage.h"

#ifndef TESSALOOM_VERSION
#define TESSALOOM_VERSION "unknown"
#endif

namespace {

constexpr const char* UsageText =
    "usage: tessaloom [--record=FILE]\n"
    "       tessaloom --help | --version\n";

int Usage(const std::string& reason) {
    std::fprintf(stderr, "tessaloom: %s\n%s", reason.c_str(), UsageText);
    return 2;
}

int Help() {
    std::printf("%s\n"
                "A word game: pick letter tiles that touch to spell words against the clock.\n"
                "\n"
                "  --record=FILE  write the session as a tessaloom-headless script that replays it\n"
                "  --help         show this and exit\n"
                "  --version      show the version and exit\n"
                "\n"
                "The game and the settings are kept under ${XDG_CONFIG_HOME:-~/.config}/Quorvale Software/.\n",
                UsageText);
    return 0;
}

// The help page beside the program: <prefix>/share/tessaloom for an installed
// one, build/share/tessaloom for one run from the build tree. Empty when there
// is none there, which keeps the configured data folder.
std::string HelpFolderBesideProgram() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    std::filesystem::path folder = program.parent_path().parent_path() / "share" / "tessaloom";
    if (!std::filesystem::exists(folder / HelpFileName, error)) return {};
    return folder.string();
}

}  // namespace

int main(int argc, char** argv) {
    enum : int { RecordOption = 1000, HelpOption, VersionOption };
    static const option options[] = {
        {"record", required_argument, nullptr, RecordOption},
        {"help", no_argument, nullptr, HelpOption},
        {"version", no_argument, nullptr, VersionOption},
        {nullptr, 0, nullptr, 0},
    };
    std::string record_file;
    opterr = 0;  // the reasons are ours, on one line
    int code;
    while ((code = getopt_long(argc, argv, ":", options, nullptr)) != -1) {
        switch (code) {
        case RecordOption:
            if (*optarg == '\0') return Usage("--record needs a file");
            record_file = optarg;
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
    // Keys become taps below the recorder, so a recording holds the taps.
    InstallKeyboardPlay();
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

    SetHelpFolder(HelpFolderBesideProgram());
    int status = RunProgram();

    StopSessionRecording();
    UninstallKeyboardPlay();
    platform::UninstallDesktopBackend();
    platform::StopInstance();
    return status;
}

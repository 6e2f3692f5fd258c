// The desktop program: the game in a window on the user's display.
//
//   tessaloom [--record FILE]
//
// --record FILE writes the session as a headless driver script (see
// app/session_recorder.h). Every failure to start says so in one line on
// stderr and exits with a non-zero status; a second start on the same store
// raises the running program and exits with 0.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "app/help.h"
#include "app/program.h"
#include "app/session_recorder.h"
#include "platform/sdl/desktop_backend.h"
#include "platform/store/single_instance.h"
#include "platform/store/store.h"

namespace {

int Usage() {
    std::fputs("usage: tessaloom [--record FILE]\n", stderr);
    return 2;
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
    std::string record_file;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--record" && i + 1 < argc && argv[i + 1][0] != '\0') {
            record_file = argv[++i];
        } else {
            return Usage();
        }
    }

    // Before any window: a second start opens nothing, and its --record
    // never overwrites the running session's file.
    const std::string store_root = platform::StoreRoot();
    if (platform::SignalRunningInstance(store_root)) return 0;
    if (!platform::ListenAsInstance(store_root)) {
        std::fputs("tessaloom: cannot open the single-instance socket; a second start will not find this one\n",
                   stderr);
    }

    if (!platform::InstallDesktopBackend("Tessaloom")) {
        platform::StopInstance();
        return 1;
    }
    if (!record_file.empty()) {
        std::string error;
        if (!StartSessionRecording(record_file, error)) {
            std::fprintf(stderr, "tessaloom: cannot record the session: %s\n", error.c_str());
            platform::UninstallDesktopBackend();
            platform::StopInstance();
            return 1;
        }
    }

    SetHelpFolder(HelpFolderBesideProgram());
    int status = RunProgram();

    StopSessionRecording();
    platform::UninstallDesktopBackend();
    platform::StopInstance();
    return status;
}

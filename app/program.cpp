// Program entry, start-up in its order, and shutdown.
#include "app/program.h"

#include <csignal>
#include <cstdio>
#include <string>

#include "app/app_texts.h"
#include "app/main_window.h"
#include "app/main_window_view.h"
#include "dictionary/word_filter.h"
#include "platform/controls/control_ops.h"
#include "platform/shell/shell.h"
#include "platform/store/single_instance.h"
#include "platform/system/clock.h"
#include "platform/system/debug.h"
#include "platform/system/random.h"
#include "platform/message/message.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"
#include "state/record_storage.h"
#include "state/run_state.h"
#include "ui/colour_scheme.h"
#include "ui/game_fonts.h"
#include "ui/tile_cache.h"

namespace {

using namespace platform;

// What AppInstance points at: resources are compiled into the program.
const char program_module = 0;

void (*start_step)() = nullptr;

void ReportStartupFailure(const char* reason) {
    if (reason != nullptr) std::fprintf(stderr, "tessaloom: cannot start: %s\n", reason);
}

}  // namespace

void SetStartStep(void (*step)()) { start_step = step; }

bool InitApplication(const void* instance, const char** reason) {
    *reason = nullptr;
    ThisRun.AppInstance = instance;

    // More than 16 colours; "more than 256" answers -1, which passes as unsigned.
    DrawContext* screen = CreateCompatibleContext(nullptr);
    const int colours = screen != nullptr ? DeviceCaps(screen, DeviceCap::ColourCount) : 0;
    ReleaseContext(screen);
    if (static_cast<unsigned>(colours) <= 16) {
        *reason = "the display shows 16 colours or fewer";
        return false;
    }

    WindowClass windowClass;
    windowClass.Name = MainWindowClass;
    windowClass.Proc = MainWindowProc;
    windowClass.Erases = true;
    windowClass.Background = SystemColour(SystemColourRole::Window);
    if (!RegisterWindowClass(windowClass)) {
        // The one diagnostic: it is the failure's line on stderr.
        DebugOutput("RegisterClass err=%ld\r\n", static_cast<long>(LastWindowError()));
        return false;
    }

    // The shell and the controls the dialogs use.
    if (!StartShell() || !RegisterControlClasses()) {
        *reason = "the shell's windows cannot be made";
        return false;
    }

    LoadRecords();
    SeedRand(TickCount());
    if (start_step != nullptr) start_step();
    if (!CreateGameFonts()) {
        *reason = "the game's fonts are missing";
        return false;
    }
    if (!LoadWordFilter()) {
        *reason = "the word filter resource is damaged";
        return false;
    }
    ApplyColourScheme();
    return true;
}

void Shutdown() {
    ReleaseColourSchemeObjects();
    ReleaseGameFonts();
    ReleaseTileImageCache();
    SaveRecords();
}

int RunProgram() {
    InstallMainWindowView();
    // A file-size limit must fail a save (EFBIG, said once) rather than end
    // the game in play.
    std::signal(SIGXFSZ, SIG_IGN);
    ResetRunState();
    // A second instance on this store only raises the first (a socket
    // stands in for looking up the window by class and title). A program
    // entry may have claimed the store already (before it opened anything).
    bool claimedHere = false;
    if (InstanceSocket() < 0) {
        const std::string storeFolder = RecordsFolder();
        if (SignalRunningInstance(storeFolder)) return 0;
        ListenAsInstance(storeFolder);
        claimedHere = true;
    }
    const char* reason = nullptr;
    if (!InitApplication(&program_module, &reason)) {
        ReportStartupFailure(reason);
        StopShell();
        if (claimedHere) StopInstance();
        return 1;
    }

    WindowSpec spec;
    spec.ClassName = MainWindowClass;
    spec.Title = ProgramTitle;
    spec.DefaultPlacement = true;
    spec.Visible = true;
    Window* window = CreateWindow(spec);
    int status = 0;
    if (window != nullptr) {
        ShowWindow(window, true);
        RefreshNavigationBar();
        UpdateWindowNow(window);
        RunMessageLoop();
        // A landscape refusal or the end of input (a headless script that
        // stopped) leaves the window standing: it goes with its menu bar.
        if (IsWindow(window)) DestroyWindow(window);
    } else {
        ReportStartupFailure("the main window cannot be created");
        status = 1;
    }
    Shutdown();
    StopShell();
    if (claimedHere) StopInstance();
    return status;
}

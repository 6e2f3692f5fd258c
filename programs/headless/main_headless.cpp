// The headless driver's program entry: plays a script on the headless backend.
#include <fstream>
#include <iostream>
#include <string>

#include "programs/headless/script_runner.h"

#ifndef TESSALOOM_VERSION
#define TESSALOOM_VERSION "unknown"
#endif

namespace {

constexpr const char* Usage =
    "usage: tessaloom-headless [--store=DIR] [--clock=MS] [--data=DIR] [--daily[=YYYY-MM-DD]] [--] SCRIPT\n"
    "       tessaloom-headless --help | --version\n";

constexpr const char* Help =
    "Plays Tessaloom from SCRIPT on a screen in memory, without a display.\n"
    "\n"
    "  --store=DIR  keep the game and the settings under DIR (default: a fresh\n"
    "               temporary store, removed at exit; the player's is never used)\n"
    "  --clock=MS   start the virtual clock at MS milliseconds (the seed; default 0)\n"
    "  --data=DIR   look for the help page in DIR\n"
    "  --daily[=YYYY-MM-DD]\n"
    "               play the daily game of that date (default: today, UTC) on\n"
    "               its own records beside the player's; its result is logged\n"
    "               as \"share TEXT\" when the game ends\n"
    "  --help       show this and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Exit status: 0 done, 1 an expect line failed, 2 a line or an argument is\n"
    "wrong, 3 the game could not start. The script language: tessaloom-headless(6).\n";

}  // namespace

int main(int argc, char** argv) {
    DriverOptions options;
    std::string error;
    if (!ParseDriverArguments(argc, argv, options, error)) {
        std::cerr << "tessaloom-headless: " << error << "\n" << Usage;
        return DriverLineFailed;
    }
    if (options.ShowHelp) {
        std::cout << Usage << "\n" << Help;
        return DriverOk;
    }
    if (options.ShowVersion) {
        std::cout << "tessaloom-headless " << TESSALOOM_VERSION << "\n";
        return DriverOk;
    }
    std::ifstream script(options.ScriptPath);
    if (!script) {
        std::cerr << "tessaloom-headless: cannot read " << options.ScriptPath << "\n";
        return DriverLineFailed;
    }
    return RunScript(options, script, std::cout, std::cerr);
}

// The headless driver's program entry: plays a script on the headless backend.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "programs/headless/script_runner.h"

#ifndef TESSALOOM_VERSION
#define TESSALOOM_VERSION "unknown"
#endif

namespace {

constexpr const char* Usage =
    "usage: tessaloom-headless [--store=DIR] [--clock=MS] [--data=DIR] [--daily[=YYYY-MM-DD]] [--] SCRIPT\n"
    "       tessaloom-headless --replay=FILE [--shot=PNG] [--store=DIR] [--data=DIR]\n"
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
    "  --replay=FILE  play the replay FILE from its start state (tessaloom-replay(5))\n"
    "  --shot=PNG   with --replay: write the last screen to PNG\n"
    "  --help       show this and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Exit status: 0 done, 1 an expect line failed, 2 a line or an argument is\n"
    "wrong, 3 the game could not start. The script language: tessaloom-headless(6).\n";

}  // namespace

// Turns one command line into one run: arguments are parsed before any input is opened, help and
// version answer at once, and then the one input file goes to RunReplay or RunScript, whose result
// becomes the exit status. Failures found here return DriverLineFailed with a message on stderr.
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
    // A replay path wins over a script path when both are set.
    const std::string& path = options.ReplayPath.empty() ? options.ScriptPath : options.ReplayPath;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "tessaloom-headless: cannot read " << path << "\n";
        return DriverLineFailed;
    }
    // A script is read a line at a time as it is played (it may come from a
    // pipe); its first line tells a replay, which holds input only and is
    // never run as a script, however it is given.
    std::string first;
    // False only when nothing could be read, as for an empty file; a file holding a single newline
    // gives true and an empty first line.
    const bool any = static_cast<bool>(std::getline(file, first));
    if (!options.ReplayPath.empty() || (any && LooksLikeReplay(first))) {
        // These two refusals concern a replay recognised by its first line alone. Zero is also the
        // default clock, so --clock=0 passes here.
        if (options.ReplayPath.empty() && options.StartClock != 0) {
            std::cerr << "tessaloom-headless: " << path << " is a replay: it starts at its own clock\n";
            return DriverLineFailed;
        }
        if (options.ReplayPath.empty() && options.Daily) {
            std::cerr << "tessaloom-headless: " << path << " is a replay: it plays the day it names\n";
            return DriverLineFailed;
        }
        std::ostringstream rest;
        rest << file.rdbuf();
        // getline dropped the newline after the first line, so it is put back to keep the text and
        // its line numbers whole: "A" and "B\n" become "A\nB\n". A one-line file without a final
        // newline gains one.
        const std::string text = any ? first + "\n" + rest.str() : std::string();
        return RunReplay(options, path, text, std::cout, std::cerr);
    }
    // The first line is already taken from the stream, so it travels separately; null tells
    // RunScript that there was none.
    return RunScript(options, file, std::cout, std::cerr, any ? &first : nullptr);
}

// The headless driver's program entry: plays a script on the headless backend.
#include <fstream>
#include <iostream>
#include <string>

#include "programs/headless/script_runner.h"

int main(int argc, char** argv) {
    DriverOptions options;
    std::string error;
    if (!ParseDriverArguments(argc, argv, options, error)) {
        std::cerr << "tessaloom-headless: " << error << "\n"
                  << "usage: tessaloom-headless [--store DIR] [--clock MS] [--data DIR] SCRIPT\n";
        return DriverLineFailed;
    }
    std::ifstream script(options.ScriptPath);
    if (!script) {
        std::cerr << "tessaloom-headless: cannot read " << options.ScriptPath << "\n";
        return DriverLineFailed;
    }
    return RunScript(options, script, std::cout, std::cerr);
}

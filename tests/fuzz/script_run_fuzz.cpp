// Fuzz target: any bytes as a whole headless-driver script, parsed and
// carried out by the driver on the real program (windows, dialogs, boxes,
// keyboard play, the clock) from a fresh store, as `tessaloom-headless`
// would run it.
//
// The bytes name no file the run may write: a `shot` or `client` line writes
// its picture into a scratch folder of this process instead.
#include "fuzz_targets.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/window/window.h"
#include "platform/window/window_paint.h"
#include "programs/headless/script_parser.h"
#include "programs/headless/script_runner.h"
#include "state/run_state.h"

namespace {

// Lines carried out at most: a run starts the whole program, so the
// engine's time goes into many short scripts rather than one long one.
constexpr size_t MaxLines = 400;

// One folder for the pictures of the whole process, in the working folder
// (the build folder under ctest, a scratch folder for libFuzzer), removed
// at a normal exit.
struct PictureFolder {
    std::string Path;
    PictureFolder() {
        Path = (std::filesystem::current_path() / "fuzz-pictures-XXXXXX").string();
        if (mkdtemp(Path.data()) == nullptr) std::abort();
    }
    ~PictureFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
};

const std::string& PicturePath() {
    static const PictureFolder folder;
    static const std::string path = folder.Path + "/picture.png";
    return path;
}

// The script as the driver reads it (std::getline on '\n'), with every line
// that would write a file pointed at the scratch picture; other lines stay
// byte for byte, those the parser refuses too.
std::string ConfinedScript(std::string_view text, size_t& lines) {
    std::string script;
    lines = 0;
    size_t start = 0;
    while (start < text.size() && lines < MaxLines) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string line(text.substr(start, end - start));
        ScriptCommand command;
        std::string error;
        if (ParseScriptLine(line, command, error) && (command.Op == ScriptOp::Shot || command.Op == ScriptOp::Client)) {
            script += std::string(ScriptOpName(command.Op)) + " " + PicturePath();
        } else {
            script += line;
        }
        script += '\n';
        ++lines;
        start = end + 1;
    }
    return script;
}

// What the driver may write to its log: one line for each thing that
// happened outside the program.
bool LogIsSound(const std::string& log) {
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        const bool known = line.starts_with("help ") || line.starts_with("sound ") || line == "raise";
        if (!known) return false;
    }
    return true;
}

}  // namespace

void FuzzScriptRun(const uint8_t* data, size_t size) {
    size_t lines = 0;
    std::istringstream script(ConfinedScript({reinterpret_cast<const char*>(data), size}, lines));
    DriverOptions options;
    options.ScriptPath = "fuzz";
    options.DataDir = "/nonexistent";  // no help page: "How to Play" opens its box
    std::ostringstream log;
    std::ostringstream errors;
    const int status = RunScript(options, script, log, errors);

    FuzzCheck(status != DriverStartupFailed, "the program starts on a fresh store");
    FuzzCheck(status == DriverOk || status == DriverExpectFailed || status == DriverLineFailed,
              "the exit status is one the driver gives");
    const std::string said = errors.str();
    if (status == DriverOk) {
        FuzzCheck(said.empty(), "a script that ran through says nothing");
    } else {
        // "fuzz:LINE: reason", one line, at a line of the script.
        FuzzCheck(said.starts_with("fuzz:") && said.find('\n') == said.size() - 1, "a failure is one line");
        const long line = std::strtol(said.c_str() + 5, nullptr, 10);
        FuzzCheck(line >= 1 && static_cast<size_t>(line) <= lines, "a failure names a line of the script");
    }
    FuzzCheck(LogIsSound(log.str()), "the log holds only what happened outside the program");
    FuzzCheck(platform::OutstandingWindowContexts() == 0, "every window context was released");
    FuzzCheck(ThisRun.MainWindow == nullptr || !platform::IsWindow(ThisRun.MainWindow),
              "the main window is gone at the end of the run");
}

// Carrying out script lines on the headless backend.
#include "programs/headless/script_runner.h"

#include <getopt.h>

#include <charconv>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>
#include <ostream>
#include <string_view>
#include <sys/stat.h>

#include "app/daily/daily_game.h"
#include "app/help.h"
#include "app/keyboard_play.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/replay/replay_format.h"
#include "app/replay/replay_input.h"
#include "app/replay/replay_store.h"
#include "platform/backend.h"
#include "platform/dialog/dialog_driver.h"
#include "platform/dialog/dialog_message_box.h"
#include "platform/image/png.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/help_viewer_log.h"
#include "platform/help/help_viewer.h"
#include "platform/shell/shell.h"
#include "platform/store/single_instance.h"
#include "platform/store/store.h"
#include "platform/text/utf8.h"
#include "platform/message/message.h"
#include "platform/window/window_paint.h"
#include "programs/headless/script_parser.h"
#include "state/record_storage.h"
#include "state/run_state.h"

namespace {

using namespace platform;

// Runs the program on the headless backend with a text script standing in for the user. RunScript
// installs the backend, registers NextInput as the input source and calls RunProgram. Whenever the
// program wants input, NextInput reads script lines, Execute turns them into queued events, posted
// messages, pictures or checks, and an Outcome tells whether to hand control back, read on or
// stop. Run holds the state between those calls and is reached through current, since the input
// source takes no arguments. A failed line leaves its reason and status there, and RunScript
// reports them once the program has returned.
enum class Outcome {
    Acted,         // the program has something to do: give it control
    Next,          // nothing for the program: read the next line
    Failed,        // the line cannot be carried out
    ExpectFailed,  // an expect line did not hold
};

struct Run {
    std::istream* Script = nullptr;
    const DriverOptions* Options = nullptr;
    std::ostream* Log = nullptr;
    std::string Name;
    int LineNumber = 0;
    bool CloseSent = false;
    bool Stopped = false;
    int Status = DriverOk;
    std::string Reason;
    std::u16string Keys;     // the keys of a `keys` line still to be played
    size_t NextKey = 0;
    size_t HelpLogged = 0;   // help viewer starts written to the log so far
    size_t SoundsLogged = 0; // sounds written to the log so far
    const Replay* Played = nullptr;  // a replay's steps instead of the script's lines
    size_t NextStep = 0;
    bool ShotTaken = false;
    std::string FirstLine;  // read before the run, played first
    bool HasFirstLine = false;
    std::chrono::steady_clock::time_point NextInstanceLook{};  // see InstanceLookDue
};

// The run in progress, for NextInput and Execute. RunScript sets it before the program starts and
// clears it afterwards, so one process can have only one run at a time.
Run* current = nullptr;

// Escapes line breaks so a box's text shows on one diagnostic line.
std::string OneLine(std::u16string_view text) {
    std::string out;
    // Works on UTF-8 bytes: no byte of a multi-byte sequence equals '\n', so looking at single
    // chars cannot split a character.
    for (char c : platform::Utf16ToUtf8(text)) {
        if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

// Queues a down and an up at one screen point, not in client coordinates. The events only wait in
// the queue, so a script line that calls this has to answer Acted for the program to take them.
void PushStylusTap(Point screen) {
    InputEvent down;
    down.Kind = InputKind::StylusDown;
    down.X = screen.X;
    down.Y = screen.Y;
    headless::PushInput(down);
    InputEvent up = down;
    up.Kind = InputKind::StylusUp;
    headless::PushInput(up);
}

// Halves are cut off: edges at 10 and 31 give 20.
Point Centre(const Rect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

void PushProgramEvent(InputKind kind) {
    InputEvent event;
    event.Kind = kind;
    headless::PushInput(event);
}

// As the desktop hands a key over: down (with the control character the key
// types, for those that type one) and up at once. The help key is the
// user's help request.
void PushKeyPress(uint32_t code, int32_t held = 0) {
    if (code == KeyF1) {  // with or without a modifier, as the desktop hands F1 over
        PushProgramEvent(InputKind::Help);
        return;
    }
    InputEvent key;
    key.Kind = InputKind::KeyDown;
    key.Key = code;
    key.Shift = (held & KeyHeldShift) != 0;
    key.Alt = (held & KeyHeldAlt) != 0;
    key.Ctrl = (held & KeyHeldCtrl) != 0;
    // A key with Alt or Ctrl types nothing, as the desktop hands it over.
    const bool types = !key.Alt && !key.Ctrl && (code == KeyBackspace || code == KeyTab || code == KeyEnter ||
                                                 code == KeyEscape || code == KeySpace);
    key.Char = types ? static_cast<char16_t>(code) : u'\0';
    headless::PushInput(key);
    key.Kind = InputKind::KeyUp;
    key.Char = 0;
    headless::PushInput(key);
}

// One key of a `keys` line, as the desktop's keyboard play takes it: the
// taps it asks for, or, when the game does not take it, the key itself.
// False when it plays nothing.
bool PlayKey(char16_t unit) {
    InputEvent key;
    // Newline, backspace and 0x1B stand for the Enter, Backspace and Escape keys; any other unit
    // is treated as typed text.
    const bool control = unit == u'\n' || unit == u'\b' || unit == 0x1B;
    if (control) {
        key.Kind = InputKind::KeyDown;
        key.Key = unit == u'\n' ? KeyEnter : unit == u'\b' ? KeyBackspace : KeyEscape;
        key.Char = static_cast<char16_t>(key.Key);
    } else {
        key.Kind = InputKind::TextChar;
        key.Char = unit;
    }
    KeyTaps taps;
    // A false answer means that the game does not take the key. It is then queued as plain input:
    // a control key as a press and release, text as the one TextChar event built above.
    if (!KeyboardPlayTaps(key, taps)) {
        if (control) {
            PushKeyPress(key.Key);
        } else {
            headless::PushInput(key);
        }
        return true;
    }
    for (int i = 0; i < taps.Count; ++i) PushStylusTap(taps.Points[i]);
    // A key can be taken and still ask for no taps. Nothing is queued then, and false makes
    // NextInput go on to the next key instead of returning with no event for the program.
    return taps.Count > 0;
}

// A daily game's result, as it ends.
void LogDailyResult(const std::string& line, int) {
    if (current != nullptr) *current->Log << "share " << line << '\n';
}

// Sets the reason and gives the outcome in one expression, so callers can write return Fail(...).
// NextInput ends the run with DriverLineFailed on this outcome.
Outcome Fail(std::string& reason, std::string text) {
    reason = std::move(text);
    return Outcome::Failed;
}

// Like Fail, but for a check that did not hold. The separate outcome leads to exit status 1
// instead of 2, which tells a wrong result from a line that could not be carried out.
Outcome ExpectFail(std::string& reason, std::string text) {
    reason = std::move(text);
    return Outcome::ExpectFailed;
}

// A picture goes only into a folder that exists: a mistyped path fails the
// line rather than leaving new folders behind.
Outcome WritePicture(const char* op, const std::string& path, const Bitmap* bitmap, std::string& reason) {
    const size_t slash = path.rfind('/');
    // The folder part of the path: a.png gives ".", /a.png gives "/" and out/a.png gives out.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat info;
    // stat follows symbolic links, so a link to a folder counts as a folder.
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return Fail(reason, std::string(op) + ": cannot write " + path + ": there is no folder " + folder);
    }
    if (!WritePng(path, bitmap)) return Fail(reason, std::string(op) + ": cannot write " + path);
    // Next, because a written picture gives the program nothing to do; the following line is read
    // in the same call of NextInput.
    return Outcome::Next;
}

// Posts a message to the main window and answers Acted, so that the program gets control to take
// it. A script can run on before the window exists or after it is destroyed, which is why both are
// checked and fail the line.
Outcome PostToMain(uint32_t message, uintptr_t wparam, intptr_t lparam, std::string& reason) {
    if (ThisRun.MainWindow == nullptr || !IsWindow(ThisRun.MainWindow)) return Fail(reason, "the main window does not exist");
    PostToWindow(ThisRun.MainWindow, message, wparam, lparam);
    return Outcome::Acted;
}

Outcome Execute(const ScriptCommand& command, std::string& reason) {
    switch (command.Op) {
    case ScriptOp::Blank:
        return Outcome::Next;
    case ScriptOp::Tap:
        if (ThisRun.MainWindow == nullptr || !IsWindow(ThisRun.MainWindow)) return Fail(reason, "tap: the main window does not exist");
        PushStylusTap(ClientToScreen(ThisRun.MainWindow, {command.A, command.B}));
        return Outcome::Acted;
    case ScriptOp::Press:
        PushStylusTap({command.A, command.B});
        return Outcome::Acted;
    case ScriptOp::Wait:
        headless::AdvanceClock(static_cast<uint32_t>(command.A));
        return Outcome::Acted;
    case ScriptOp::Menu:
        if (ThisRun.MainWindow != nullptr && IsWindow(ThisRun.MainWindow) && !ThisRun.MainWindow->Enabled) {
            return Fail(reason, "menu: the menu bar is out of reach while a dialog or message box is open");
        }
        return PostToMain(MsgCommand, static_cast<uintptr_t>(command.A), 0, reason);
    case ScriptOp::Answer: {
        Window* box = OpenMessageBox();
        if (box == nullptr) return Fail(reason, "answer: no message box is open");
        const auto button = static_cast<AnswerButton>(command.A);
        const int answer = button == AnswerButton::Yes ? AnswerYes : button == AnswerButton::No ? AnswerNo : AnswerOk;
        const Rect place = MessageBoxButtonRect(box, answer);
        if (RectIsEmpty(place)) return Fail(reason, "answer: the open message box has no such button");
        PushStylusTap(Centre(place));
        return Outcome::Acted;
    }
    case ScriptOp::Done: {
        const Rect place = DoneButtonRect();
        if (RectIsEmpty(place)) return Fail(reason, "done: no Done button is shown");
        PushStylusTap(Centre(place));
        return Outcome::Acted;
    }
    case ScriptOp::Type: {
        std::u16string text;
        Utf8ToUtf16(command.Text, text);
        for (char16_t unit : text) {
            InputEvent event;
            event.Kind = InputKind::TextChar;
            event.Char = unit;
            headless::PushInput(event);
        }
        return Outcome::Acted;
    }
    case ScriptOp::Select: {
        if (TopDialog() == nullptr) return Fail(reason, "select: no dialog is open");
        Window* control = TopDialogControl(command.A);
        if (control == nullptr) {
            return Fail(reason, "select: dialog " + std::to_string(TopDialogId()) + " has no control " +
                                    std::to_string(command.A));
        }
        if (!ChooseControlItem(control, command.B)) {
            return Fail(reason, "select: control " + std::to_string(command.A) +
                                    " is not a drop-down list or tab control with item " + std::to_string(command.B));
        }
        return Outcome::Acted;
    }
    case ScriptOp::Deactivate:
        PushProgramEvent(InputKind::ProgramDeactivate);
        return Outcome::Acted;
    case ScriptOp::Activate:
        PushProgramEvent(InputKind::ProgramActivate);
        return Outcome::Acted;
    case ScriptOp::Size:
        return PostToMain(MsgSize, 0, PackSize(command.A, command.B), reason);
    case ScriptOp::CancelMode:
        return PostToMain(MsgCancelMode, 0, 0, reason);
    case ScriptOp::Char: {
        char32_t c = command.Character;
        if (c < 0x10000) return PostToMain(MsgChar, static_cast<uintptr_t>(c), 0, reason);
        c -= 0x10000;
        const Outcome first = PostToMain(MsgChar, 0xD800 + (c >> 10), 0, reason);
        if (first != Outcome::Acted) return first;
        return PostToMain(MsgChar, 0xDC00 + (c & 0x3FF), 0, reason);
    }
    case ScriptOp::Key:
        PushKeyPress(static_cast<uint32_t>(command.A), command.B);
        return Outcome::Acted;
    case ScriptOp::Wheel: {
        InputEvent wheel;
        wheel.Kind = InputKind::Wheel;
        wheel.Notches = command.A;
        headless::PushInput(wheel);
        return Outcome::Acted;
    }
    case ScriptOp::CloseHelp:
        if (!CloseHelpViewer()) return Fail(reason, "close help: the help viewer is not open");
        return Outcome::Acted;
    case ScriptOp::Keys:
        current->Keys.clear();
        Utf8ToUtf16(command.Text, current->Keys);
        current->NextKey = 0;
        return Outcome::Next;  // played one key at a time, as the program waits
    case ScriptOp::Shot:
        PresentIfDirty();
        return WritePicture("shot", command.Text, ScreenBitmap(), reason);
    case ScriptOp::Client:
        if (ThisRun.MainWindow == nullptr || !IsWindow(ThisRun.MainWindow)) return Fail(reason, "client: the main window does not exist");
        return WritePicture("client", command.Text, ThisRun.MainWindow->Surface, reason);
    case ScriptOp::ExpectBox: {
        Window* box = OpenMessageBox();
        if (box == nullptr) return ExpectFail(reason, "expect box: no message box is open");
        std::u16string wanted;
        Utf8ToUtf16(command.Text, wanted);
        const std::u16string shown = MessageBoxText(box);
        if (shown.find(wanted) == std::u16string::npos) {
            return ExpectFail(reason, "expect box: the open box shows \"" + OneLine(shown) + "\"");
        }
        return Outcome::Next;
    }
    case ScriptOp::ExpectDialog: {
        if (TopDialog() == nullptr) return ExpectFail(reason, "expect dialog: no dialog is open");
        if (TopDialogId() != command.A) {
            return ExpectFail(reason, "expect dialog: the top dialog is " + std::to_string(TopDialogId()));
        }
        return Outcome::Next;
    }
    case ScriptOp::ExpectNone:
        if (Window* box = OpenMessageBox()) {
            return ExpectFail(reason, "expect none: a message box is open: \"" + OneLine(MessageBoxText(box)) + "\"");
        }
        if (TopDialog() != nullptr) {
            return ExpectFail(reason, "expect none: dialog " + std::to_string(TopDialogId()) + " is open");
        }
        return Outcome::Next;
    case ScriptOp::Quit:
        current->CloseSent = true;
        return PostToMain(MsgClose, 0, 0, reason);
    }
    return Outcome::Next;
}

// Only records the failure. The caller must also return false from NextInput; the reason is
// printed with LineNumber after the program has ended.
void Stop(Run& run, int status, std::string reason) {
    run.Stopped = true;
    run.Status = status;
    run.Reason = std::move(reason);
}

// What happened outside the program since the last call, in the order of
// its kind: help viewer starts, then sounds.
void LogOutsideEvents(Run& run) {
    const std::vector<headless::HelpViewerStart>& starts = headless::HelpViewerStarts();
    // Continues where the last call left off, so each start is logged once. This depends on the
    // list only growing during a run, which is why RunScript clears it before the program starts.
    for (; run.HelpLogged < starts.size(); ++run.HelpLogged) {
        *run.Log << "help " << starts[run.HelpLogged].Path << '#' << starts[run.HelpLogged].Anchor << '\n';
    }
    const std::vector<headless::SoundRecord>& sounds = headless::SoundLog();
    for (; run.SoundsLogged < sounds.size(); ++run.SoundsLogged) {
        const headless::SoundRecord& sound = sounds[run.SoundsLogged];
        *run.Log << "sound " << sound.ResourceId << (sound.Wait ? " sync" : " async") << '\n';
    }
}

// Whether to look for a second start before this line: at most once a
// millisecond of real time, not at every line (a failing accept a line was
// most of a scripted run's CPU). The monotonic clock is read without a
// system call; a script fed line by line through a pipe still has each
// line looked at once it has waited for it.
bool InstanceLookDue(Run& run) {
    const auto now = std::chrono::steady_clock::now();
    if (now < run.NextInstanceLook) return false;
    run.NextInstanceLook = now + std::chrono::milliseconds(1);
    return true;
}

// The input source: lines until one gives the program something to do.
bool NextInput() {
    Run& run = *current;
    LogOutsideEvents(run);
    if (run.Stopped) return false;
    while (run.NextKey < run.Keys.size()) {
        if (PlayKey(run.Keys[run.NextKey++])) return true;
    }
    std::string line;
    while (run.HasFirstLine || std::getline(*run.Script, line)) {
        if (run.HasFirstLine) {
            line = std::move(run.FirstLine);
            run.HasFirstLine = false;
        }
        ++run.LineNumber;
        // A second start on this store asks to be let through to the front.
        if (InstanceLookDue(run) && PollInstanceRequests()) {
            PushProgramEvent(InputKind::ProgramActivate);
            *run.Log << "raise\n";
        }
        if (run.Options->BeforeLine) run.Options->BeforeLine(run.LineNumber, line);
        ScriptCommand command;
        std::string reason;
        if (!ParseScriptLine(line, command, reason)) {
            Stop(run, DriverLineFailed, reason);
            return false;
        }
        switch (Execute(command, reason)) {
        case Outcome::Acted:
            return true;
        case Outcome::Next:
            while (run.NextKey < run.Keys.size()) {
                if (PlayKey(run.Keys[run.NextKey++])) return true;
            }
            continue;
        case Outcome::Failed:
            Stop(run, DriverLineFailed, reason);
            return false;
        case Outcome::ExpectFailed:
            Stop(run, DriverExpectFailed, reason);
            return false;
        }
    }
    // The end of the script closes the program as its close button would.
    if (!run.CloseSent && ThisRun.MainWindow != nullptr && IsWindow(ThisRun.MainWindow)) {
        run.CloseSent = true;
        PostToWindow(ThisRun.MainWindow, MsgClose, 0, 0);
        return true;
    }
    return false;
}

// The picture of the last screen, once, when the replay's input has run out
// (or its close request comes); `compose` false once the program has ended
// by itself (Options > Exit): its windows are gone, and the screen as last
// presented is its last screen.
bool TakeFinalShot(Run& run, bool compose = true) {
    if (run.ShotTaken || run.Options->ShotPath.empty()) return true;
    run.ShotTaken = true;
    std::string reason;
    if (compose) PresentIfDirty();
    if (WritePicture("--shot", run.Options->ShotPath, ScreenBitmap(), reason) == Outcome::Failed) {
        Stop(run, DriverLineFailed, reason);
        return false;
    }
    return true;
}

// The input source of a replay: one step each time the program waits, a
// wait moving the clock as the script's `wait` does.
bool NextReplayStep() {
    Run& run = *current;
    LogOutsideEvents(run);
    if (run.Stopped) return false;
    const std::vector<ReplayStep>& steps = run.Played->Steps;
    if (run.NextStep < steps.size()) {
        const ReplayStep& step = steps[run.NextStep++];
        run.LineNumber = static_cast<int>(run.NextStep);
        if (step.Kind == ReplayStepKind::Wait) {
            headless::AdvanceClock(step.Ms);
            return true;
        }
        if (step.Kind == ReplayStepKind::Quit) {
            if (!TakeFinalShot(run)) return false;
            run.CloseSent = true;
        }
        std::vector<InputEvent> inputs;
        AppendStepInputs(step, inputs);
        for (const InputEvent& input : inputs) headless::PushInput(input);
        return true;
    }
    if (!TakeFinalShot(run)) return false;
    if (!run.CloseSent && ThisRun.MainWindow != nullptr && IsWindow(ThisRun.MainWindow)) {
        run.CloseSent = true;
        PostToWindow(ThisRun.MainWindow, MsgClose, 0, 0);
        return true;
    }
    return false;
}

// Takes plain decimal digits and nothing else: 12 passes, while 12ms, +5 and -1 do not, and
// 4294967296 is refused as too large for uint32_t.
bool ParseClock(std::string_view text, uint32_t& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool ParseDriverArguments(int argc, const char* const* argv, DriverOptions& out, std::string& error) {
    out = DriverOptions{};
    enum : int { StoreOption = 1000, ClockOption, DataOption, DailyOption, HelpOption, VersionOption, ReplayOption, ShotOption };
    static const option options[] = {
        {"store", required_argument, nullptr, StoreOption}, {"clock", required_argument, nullptr, ClockOption},
        {"data", required_argument, nullptr, DataOption},   {"daily", optional_argument, nullptr, DailyOption},
        {"help", no_argument, nullptr, HelpOption},         {"version", no_argument, nullptr, VersionOption},
        {"replay", required_argument, nullptr, ReplayOption}, {"shot", required_argument, nullptr, ShotOption},
        {nullptr, 0, nullptr, 0},
    };
    bool clockGiven = false;
    // getopt_long may reorder what it is given: it works on a copy.
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(const_cast<char*>(argv[i]));
    arguments.push_back(nullptr);
    optind = 0;  // a fresh scan each call
    opterr = 0;  // the reasons are ours, on one line
    int code;
    while ((code = getopt_long(argc, arguments.data(), ":", options, nullptr)) != -1) {
        switch (code) {
        case StoreOption: out.StoreDir = optarg; break;
        case ReplayOption: out.ReplayPath = optarg; break;
        case ShotOption: out.ShotPath = optarg; break;
        case DataOption: out.DataDir = optarg; break;
        case ClockOption:
            if (!ParseClock(optarg, out.StartClock)) {
                error = "--clock needs milliseconds from 0 to 4294967295";
                return false;
            }
            clockGiven = true;
            break;
        case DailyOption:
            out.Daily = true;
            out.DailyDay = TodaysDailyDate();
            if (optarg != nullptr && !ParseDailyDate(optarg, out.DailyDay)) {
                error = "--daily needs a date YYYY-MM-DD of the calendar, not " + std::string(optarg);
                return false;
            }
            break;
        case HelpOption: out.ShowHelp = true; break;
        case VersionOption: out.ShowVersion = true; break;
        case ':':
            error = std::string(arguments[size_t(optind - 1)]) + " needs a value";
            return false;
        default:
            // A short option is named by optopt; a long one is the argument just read.
            error = optopt > 0 && optopt < 128 ? std::string("unknown option -") + char(optopt)
                                               : "unknown option " + std::string(arguments[size_t(optind - 1)]);
            return false;
        }
    }
    if (out.ShowHelp || out.ShowVersion) return true;
    if (!out.ReplayPath.empty()) {
        if (optind < argc) {
            error = "--replay plays its file alone: unexpected argument " + std::string(arguments[size_t(optind)]);
            return false;
        }
        if (clockGiven) {
            error = "--replay starts at the replay's own clock: --clock cannot be given with it";
            return false;
        }
        if (out.Daily) {
            error = "--replay plays the day its replay names: --daily cannot be given with it";
            return false;
        }
        return true;
    }
    if (!out.ShotPath.empty()) {
        error = "--shot goes with --replay (a script has its shot lines)";
        return false;
    }
    if (optind >= argc) {
        error = "no script given";
        return false;
    }
    if (optind + 1 < argc) {
        error = "unexpected argument " + std::string(arguments[size_t(optind + 1)]);
        return false;
    }
    out.ScriptPath = arguments[size_t(optind)];
    return true;
}

namespace {

// Without --store the run gets a store of its own, made empty in the
// temporary folder and removed afterwards: a script never sees or changes
// the player's saved game, and never meets the player's running program.
struct ScratchStore {
    // Stays empty until Make succeeds, and the destructor then removes nothing.
    std::string Root;
    bool Make(std::string& error) {
        const char* tmp = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset. mkdtemp writes the unique name over the six X
        // characters in place, so Root is taken from pattern only after the call.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tessaloom-headless-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            error = "cannot make a temporary store in " + pattern.substr(0, pattern.rfind('/')) + ": " +
                    std::strerror(errno);
            return false;
        }
        Root = pattern;
        return true;
    }
    ~ScratchStore() {
        // A failed removal is put in the error code instead of being thrown from a destructor, and
        // does not change the exit status.
        std::error_code ignored;
        if (!Root.empty()) std::filesystem::remove_all(Root, ignored);
    }
};

}  // namespace

namespace {

// Runs the program on the headless backend with `source` as its input, on
// the store of --store or a fresh one; `prepare` runs once the store is
// chosen, before the program starts (false: it could not, `reason` says why).
int RunOnHeadless(Run& run, uint32_t clock, bool (*source)(), const std::function<bool(std::string&)>& prepare,
                  std::ostream& errors) {
    const DriverOptions& options = *run.Options;
    ScratchStore scratch;
    if (options.StoreDir.empty()) {
        std::string error;
        if (!scratch.Make(error)) {
            errors << "tessaloom-headless: " << error << '\n';
            return DriverStartupFailed;
        }
    }
    current = &run;

    headless::InstallHeadless(clock);
    headless::InstallHelpViewerLog();
    headless::ClearHelpViewerStarts();
    SetStoreRoot(options.StoreDir.empty() ? scratch.Root : options.StoreDir);
    SetHelpFolder(options.DataDir);
    std::string reason;
    if (options.Daily) PrepareDailyGame(options.DailyDay, LogDailyResult);
    const bool prepared = !prepare || prepare(reason);
    int programStatus = 0;
    if (prepared) {
        headless::SetInputSource(source);
        ResetKeyboardPlay();
        programStatus = RunProgram();
        if (run.Played != nullptr && !run.Stopped) TakeFinalShot(run, false);
        headless::SetInputSource(nullptr);
        LogOutsideEvents(run);
    }
    ForgetDailyGame();
    headless::UninstallHeadless();
    SetHelpViewerListener(nullptr);
    SetHelpFolder("");
    current = nullptr;

    if (!prepared) {
        errors << "tessaloom-headless: " << reason << '\n';
        return DriverStartupFailed;
    }
    if (run.Stopped) {
        errors << run.Name << ':' << run.LineNumber << ": " << run.Reason << '\n';
        return run.Status;
    }
    if (programStatus != 0) return DriverStartupFailed;
    return DriverOk;
}

// A store given for a replay must hold no records: the replay's start state
// is the whole of what it starts from.
bool StoreHoldsRecords() {
    StoreKey key;
    if (!OpenStoreKey(RecordsKey, key)) return false;
    for (const char* name : {"GameState", "Preferences"}) {
        if (ReadStoreValue(key, name, {}) != StoreRead::Missing) return true;
    }
    return false;
}

}  // namespace

int RunScript(const DriverOptions& options, std::istream& script, std::ostream& log, std::ostream& errors,
              const std::string* firstLine) {
    Run run;
    if (firstLine) {
        run.FirstLine = *firstLine;
        run.HasFirstLine = true;
    }
    run.Script = &script;
    run.Options = &options;
    run.Log = &log;
    run.Name = options.ScriptPath;
    return RunOnHeadless(run, options.StartClock, NextInput, nullptr, errors);
}

bool LooksLikeReplay(std::string_view text) { return text.starts_with(ReplayMagic); }

int RunReplay(const DriverOptions& options, const std::string& name, std::string_view text, std::ostream& log,
              std::ostream& errors) {
    Replay replay;
    ReplayError error;
    if (!ReadReplay(text, replay, error)) {
        errors << name;
        if (error.Line > 0) errors << ':' << error.Line;
        errors << ": " << error.Reason << '\n';
        return DriverLineFailed;
    }
    Run run;
    run.Options = &options;
    run.Log = &log;
    run.Name = name;
    run.Played = &replay;
    auto prepare = [&](std::string& reason) {
        if (StoreHoldsRecords()) {
            reason = "the store " + options.StoreDir + " already holds a game; a replay starts on an empty one";
            return false;
        }
        return BeginReplayStart(replay.Start, LogDailyResult, reason);
    };
    return RunOnHeadless(run, replay.Start.Clock, NextReplayStep, prepare, errors);
}

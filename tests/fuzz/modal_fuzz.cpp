// Fuzz target: keys and taps in every dialog and message box of the real
// program, then a check that each modal loop can still be ended. The input
// picks what opens first (Game Settings, High Scores, About, the new-game
// question, the help-missing box, the high-score name entry, or nothing)
// and then the events, three bytes each: keys (the dialogs', the boxes',
// the menus', F1, Alt and Ctrl ones), presses anywhere on the screen or on
// a button where it is drawn, typed letters, short waits, leaving the front
// and menu commands while the main window takes them. After the input, at
// most CloseSteps of Escape, Enter and a press on the box's or the
// navigation bar's button must leave no modal loop running.
#include "fuzz_targets.h"

#include <cstdio>
#include <deque>
#include <sstream>
#include <string>

#include "fuzz_script.h"
#include "platform/dialog/dialog_message_box.h"
#include "platform/message/message.h"
#include "platform/shell/shell.h"
#include "platform/shell/shell_menu_bar.h"
#include "platform/window/window.h"
#include "programs/headless/script_runner.h"
#include "state/records.h"
#include "state/run_state.h"

using namespace platform;

namespace {

constexpr size_t MaxEvents = 64;
// Enough for the deepest nesting (name entry, then the table, each with an
// open list or menu first), four steps a loop.
constexpr int CloseSteps = 24;

const char* const Keys[] = {
    "key 13",     "key 27",     "key 9",      "key 9 shift", "key 37",     "key 38",     "key 39",
    "key 40",     "key 36",     "key 35",     "key 32",      "key 8",      "key 46",     "key 112",
    "key 121",    "key 18",     "key 79 alt", "key 73 alt",  "key 13 alt", "key 27 ctrl", "key 65",
};

std::string Centre(const Rect& r) {
    return "press " + std::to_string((r.Left + r.Right) / 2) + " " + std::to_string((r.Top + r.Bottom) / 2);
}

// A press on something that answers a press: a box's button, the Done
// button, an item of an open menu, a button of the main menu bar.
std::string PressOnAButton(uint8_t pick) {
    if (Window* box = OpenMessageBox()) {
        for (int answer : {pick % 2 == 0 ? AnswerOk : AnswerYes, AnswerNo, AnswerOk, AnswerYes}) {
            const Rect r = MessageBoxButtonRect(box, answer);
            if (!RectIsEmpty(r)) return Centre(r);
        }
    }
    if (pick % 3 == 0 && !RectIsEmpty(DoneButtonRect())) return Centre(DoneButtonRect());
    if (OpenMenuPopup() != nullptr) {
        const Rect r = MenuPopupItemRect(pick % 7);
        if (!RectIsEmpty(r)) return Centre(r);
    }
    if (!RectIsEmpty(DoneButtonRect())) return Centre(DoneButtonRect());
    const Window* bar = MenuBarOf(ThisRun.MainWindow);
    const int buttons = MenuBarButtonCount(bar);
    return buttons > 0 ? Centre(MenuBarButtonRect(bar, pick % buttons)) : "key 27";
}

bool MainTakesCommands() {
    return ThisRun.MainWindow != nullptr && IsWindow(ThisRun.MainWindow) && ThisRun.MainWindow->Enabled;
}

bool SomethingModalOpen() { return ModalDepth() > 0 || OpenMessageBox() != nullptr; }

// The script, made a line at a time as the program asks for one, so each
// line can look at the program as it stands.
class ModalScript : public FuzzScript {
public:
    ModalScript(const uint8_t* data, size_t size) : FuzzScript(data, size) {}

    bool Checked() const { return checked_; }

protected:
    std::string NextLine() override { return Next(); }

private:

    void Open(uint8_t which) {
        static const char* const menus[] = {"menu 202", "menu 204", "menu 200", "menu 201", "menu 207"};
        if (which % 7 < 5) {
            queued_.push_back(menus[which % 7]);
        } else if (which % 7 == 5) {
            // A game that runs out with a score worth a place in the table.
            queued_.insert(queued_.end(), {"menu 201", "answer yes", "tap 100 100", "score", "wait 200000"});
        }
    }

    std::string Event() {
        const uint8_t kind = Byte(), a = Byte(), b = Byte();
        switch (kind % 10) {
        case 0:
        case 1:
        case 2:
            return Keys[a % std::size(Keys)];
        case 3:
            return "press " + std::to_string(a * 240 / 256) + " " + std::to_string(b * 320 / 256);
        case 4:
        case 5:
            return PressOnAButton(a);
        case 6:
            return std::string("type ") + char('A' + a % 26);
        case 7:
            return "wait " + std::to_string(a * 4);
        case 8:
            queued_.push_back("activate");
            return "deactivate";
        default:
            if (MainTakesCommands()) {
                static const int commands[] = {201, 202, 204, 207, 200};
                return "menu " + std::to_string(commands[a % 5]);
            }
            return Keys[b % std::size(Keys)];
        }
    }

    std::string Closing() {
        const int step = closing_++;
        if (step % 4 == 2) {
            if (Window* box = OpenMessageBox()) {
                for (int answer : {AnswerOk, AnswerNo}) {
                    const Rect r = MessageBoxButtonRect(box, answer);
                    if (!RectIsEmpty(r)) return Centre(r);
                }
            }
            if (!RectIsEmpty(DoneButtonRect())) return Centre(DoneButtonRect());
        }
        return step % 4 == 1 ? "key 13" : "key 27";
    }

    std::string Next() {
        if (!queued_.empty()) {
            std::string line = queued_.front();
            queued_.pop_front();
            if (line == "score") {
                Game.Score = 5000;
                return "wait 0";
            }
            return line;
        }
        if (!opened_) {
            opened_ = true;
            Open(Byte());
            return "wait 0";
        }
        if (events_ < MaxEvents && at_ < size_) {
            ++events_;
            return Event();
        }
        if (SomethingModalOpen() && closing_ < CloseSteps) return Closing();
        if (!checked_) {
            checked_ = true;
            if (SomethingModalOpen()) {
                char what[160];
                std::snprintf(what, sizeof what,
                              "every modal loop ends by Escape, Enter and its button (%d loops still run%s)",
                              ModalDepth(), OpenMessageBox() != nullptr ? ", a message box among them" : "");
                FuzzCheck(false, what);
            }
        }
        return {};
    }

    size_t events_ = 0;
    bool opened_ = false;
    bool checked_ = false;
    int closing_ = 0;
    std::deque<std::string> queued_;
};

}  // namespace

void FuzzModalLoops(const uint8_t* data, size_t size) {
    DriverOptions options;
    options.ScriptPath = "modal-fuzz";
    options.DataDir = "/nonexistent/tessaloom-no-help";  // F1 and How to Play give the box
    ModalScript lines(data, size);
    std::istream script(&lines);
    std::ostringstream log;
    std::ostringstream errors;
    const int status = RunScript(options, script, log, errors);
    FuzzCheck(status == DriverOk, "every line of the modal fuzz script is carried out");
    // A program closed by its own Exit ends before the check: nothing of it
    // is left running then.
    FuzzCheck(lines.Checked() || ModalDepth() == 0, "the program ended with no modal loop");
}

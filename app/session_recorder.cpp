// The session recorder: a layer over the installed backend's input.
//
// Lines written (all commands of the headless driver):
//   wait MS      the clock moved on by MS since the line before; the replay
//                delivers the same timer messages on the way, at the same
//                ticks, because the desktop backend hands them over at their
//                due ticks as the headless one does
//   press X Y    a tap on the device screen (down and lift at one tick)
//   type TEXT    characters typed at one tick, between two waits
//   key CODE     an editing key (backspace, enter, ...) pressed, with
//                " shift", " alt", " ctrl" for what was held; key 112
//                the help request (F1)
//   activate, deactivate, quit
// The header says how to replay: the start clock seeds the random stream,
// and FILE.store holds the records the session started from.
#include "app/session_recorder.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/backend.h"
#include "platform/message/message.h"
#include "platform/system/clock.h"
#include "platform/text/utf8.h"
#include "platform/store/store.h"
#include "state/record_storage.h"

namespace {

namespace fs = std::filesystem;

FILE* output = nullptr;
platform::Backend inner;  // the backend being recorded
uint32_t last_tick = 0;
std::string pending_text;  // UTF-8 typed at last_tick, not yet written
char16_t high_surrogate = 0;

void WriteLine(const std::string& line) {
    std::fputs(line.c_str(), output);
    std::fputc('\n', output);
    std::fflush(output);  // a session that ends in a crash keeps its lines
}

void FlushText() {
    if (pending_text.empty()) return;
    WriteLine("type " + pending_text);
    pending_text.clear();
}

// Brings the recording to `tick`: what was typed before goes out first.
void MoveTo(uint32_t tick) {
    int32_t elapsed = platform::TickDifference(tick, last_tick);
    if (elapsed <= 0) return;
    FlushText();
    WriteLine("wait " + std::to_string(elapsed));
    last_tick = tick;
}

void RecordText(char16_t unit) {
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        high_surrogate = unit;
        return;
    }
    char32_t code = unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (high_surrogate == 0) return;  // a lone half cannot be written as UTF-8
        code = 0x10000 + ((static_cast<char32_t>(high_surrogate) - 0xD800) << 10) + (unit - 0xDC00);
    }
    high_surrogate = 0;
    if (code < 0x20 || code == 0x7F) return;  // no line of a script can hold these
    platform::AppendUtf8(pending_text, code);
}

void Record(const platform::InputEvent& event) {
    using platform::InputKind;
    MoveTo(platform::TickCount());
    if (event.Kind == InputKind::TextChar) {
        RecordText(event.Char);
        return;
    }
    switch (event.Kind) {
        case InputKind::StylusDown:
            FlushText();
            WriteLine("press " + std::to_string(event.X) + " " + std::to_string(event.Y));
            break;
        case InputKind::KeyDown:
            FlushText();
            WriteLine("key " + std::to_string(event.Key) + (event.Shift ? " shift" : "") + (event.Alt ? " alt" : "") +
                      (event.Ctrl ? " ctrl" : ""));
            break;
        case InputKind::Help:
            FlushText();
            WriteLine("key " + std::to_string(platform::KeyF1));  // the replay's help request
            break;
        case InputKind::ProgramActivate: FlushText(); WriteLine("activate"); break;
        case InputKind::ProgramDeactivate: FlushText(); WriteLine("deactivate"); break;
        case InputKind::CloseRequest: FlushText(); WriteLine("quit"); break;
        default:
            // The lift of a tap and the release of a key come with their
            // press in the replay. Moves and screen resizes are never
            // handed over by the desktop backend.
            break;
    }
}

bool RecordingTakeInput(platform::InputEvent& out) {
    if (!inner.TakeInput || !inner.TakeInput(out)) return false;
    Record(out);
    return true;
}

// Characters taken on either side of a wait are two lines even at one tick:
// the program ran what was due between them, and the replay does that
// between two lines, never inside one.
platform::WaitResult RecordingWait(bool hasDeadline, uint32_t deadline) {
    FlushText();
    return inner.Wait ? inner.Wait(hasDeadline, deadline) : platform::WaitResult::NoMoreInput;
}

// Copies every value of the records' key into the same key under `copyRoot`,
// replacing a copy made by an earlier recording.
bool CopyRecords(const std::string& copyRoot, std::string& error) {
    platform::StoreKey key;
    if (!platform::OpenStoreKey(RecordsKey, key)) {
        error = "cannot open the store";
        return false;
    }
    std::error_code failure;
    fs::path relative = fs::path(key.Folder).lexically_relative(platform::StoreRoot());
    fs::path target = fs::path(copyRoot) / relative;
    fs::remove_all(target, failure);
    if (!fs::create_directories(target, failure) && failure) {
        error = "cannot make " + target.string() + ": " + failure.message();
        return false;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(key.Folder, failure)) {
        if (!entry.is_regular_file()) continue;
        if (!fs::copy_file(entry.path(), target / entry.path().filename(), fs::copy_options::overwrite_existing,
                           failure)) {
            error = "cannot copy " + entry.path().string() + ": " + failure.message();
            return false;
        }
    }
    if (failure) {
        error = "cannot read " + key.Folder + ": " + failure.message();
        return false;
    }
    return true;
}

}  // namespace

std::string RecordingStoreFolder(const std::string& file) { return file + ".store"; }

bool StartSessionRecording(const std::string& file, std::string& error) {
    if (output) {
        error = "already recording";
        return false;
    }
    if (!CopyRecords(RecordingStoreFolder(file), error)) return false;
    output = std::fopen(file.c_str(), "w");
    if (!output) {
        error = "cannot write " + file;
        return false;
    }
    last_tick = platform::TickCount();
    pending_text.clear();
    high_surrogate = 0;
    std::time_t now = std::time(nullptr);
    char date[32] = "";
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", std::gmtime(&now));
    WriteLine(std::string("# Tessaloom session recorded ") + date);
    WriteLine("# replay: tessaloom-headless --store '" + RecordingStoreFolder(file) + "' --clock " +
              std::to_string(last_tick) + " '" + file + "'");
    WriteLine("# clock " + std::to_string(last_tick));

    inner = platform::CurrentBackend();
    platform::Backend layer = inner;
    layer.TakeInput = RecordingTakeInput;
    layer.Wait = RecordingWait;
    platform::InstallBackend(&layer);
    return true;
}

void StopSessionRecording() {
    if (!output) return;
    FlushText();
    WriteLine("# end at clock " + std::to_string(platform::TickCount()));
    std::fclose(output);
    output = nullptr;
    platform::InstallBackend(&inner);
}

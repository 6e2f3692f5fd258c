// The page's side of replays, through TessaloomReplay (replay_page.js).
#include "platform/web/web_replay.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "platform/web/web_backend.h"

namespace platform {
namespace {

EM_JS(void, PageRecordingBegins, (double startTick, double startTime),
      { TessaloomReplay.beginRecording(startTick, startTime); });

// Each call decodes with a fresh TextDecoder, so a text has to end on a whole code point: a
// character split over two calls would come out as replacement characters.
EM_JS(void, PageRecordingText, (const char* text, int size),
      { TessaloomReplay.append(new TextDecoder().decode(HEAPU8.slice(text, text + size))); });

// The UTF-8 length of the replay to watch, once it has come; -1 when the
// page plays its own game, -2 when the replay asked for could not be had.
EM_ASYNC_JS(int, PageWatchLength, (), { return await TessaloomReplay.watchLength(); });

EM_JS(void, PageWatchCopy, (uint8_t* out, int size), { HEAPU8.set(TessaloomReplay.watchBytes.subarray(0, size), out); });

EM_JS(int, PageFailureLength, (), { return TessaloomReplay.failureBytes().length; });

EM_JS(void, PageFailureCopy, (uint8_t* out, int size), { HEAPU8.set(TessaloomReplay.failureBytes().subarray(0, size), out); });

EM_JS(int, PageSpeed, (), { return TessaloomReplay.speed; });

EM_JS(void, PageShowError, (int line, const char* reason, int size),
      { TessaloomReplay.showError(line, new TextDecoder().decode(HEAPU8.slice(reason, reason + size))); });

EM_JS(void, PageFinished, (), { TessaloomReplay.finished(); });

}  // namespace

void BeginPageRecording(uint32_t startTick) { PageRecordingBegins(startTick, PageClockStart()); }

void AppendPageRecording(std::string_view text) { PageRecordingText(text.data(), static_cast<int>(text.size())); }

// PageWatchLength suspends the program until the page answers. Both strings start empty, so -1
// answers false and leaves failure empty, while a replay of length 0 still answers true, with an
// empty text.
bool TakePageWatchText(std::string& text, std::string& failure) {
    text.clear();
    failure.clear();
    const int length = PageWatchLength();
    // Tested before the other negatives, or -2 would read as -1 and the reason would be lost.
    if (length == -2) {
        // The length and the bytes come from two calls with no wait between them, so no page event
        // can change the reason in the meantime.
        failure.resize(static_cast<size_t>(PageFailureLength()));
        PageFailureCopy(reinterpret_cast<uint8_t*>(failure.data()), static_cast<int>(failure.size()));
        return false;
    }
    if (length < 0) return false;
    // The string gets its full size first, because the page writes straight into its storage.
    text.resize(static_cast<size_t>(length));
    PageWatchCopy(reinterpret_cast<uint8_t*>(text.data()), length);
    return true;
}

int PageReplaySpeed() { return PageSpeed(); }

void ShowPageReplayError(int line, std::string_view reason) {
    PageShowError(line, reason.data(), static_cast<int>(reason.size()));
}

void MarkPageReplayFinished() { PageFinished(); }

}  // namespace platform

// The fuzz targets: one plain function per input the program takes from
// outside. Each takes any bytes and must refuse or handle them without a
// crash, an out-of-bounds access or an endless loop.
//
// Called by the corpus test (tests/fuzz/fuzz_corpus_test.cpp) over the kept and
// mutated inputs, and by the libFuzzer programs (TESSALOOM_FUZZ). A target may
// touch the global game and platform state; it leaves the built-in resources
// and the word filter bound as it found them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The stored records: [flags][start clock][GameState][Preferences][events].
void FuzzRecords(const uint8_t* data, size_t size);
// The word filter image, bound and looked up.
void FuzzWordFilter(const uint8_t* data, size_t size);
// A BMP as DecodeBitmap takes it, then read back and drawn.
void FuzzBitmap(const uint8_t* data, size_t size);
// The menu-bar words, the menu text and the whole bar from resources.
void FuzzMenuResource(const uint8_t* data, size_t size);
// A dialog template, parsed and, when it parses, run as a dialog.
void FuzzDialogTemplate(const uint8_t* data, size_t size);
// The headless driver's script, one line at a time.
void FuzzScriptLines(const uint8_t* data, size_t size);
// The daily game's stored progress and kept results (app/daily/).
void FuzzDailyRecords(const uint8_t* data, size_t size);
// A replay file, read, written again and read back, its steps made input.
void FuzzReplayReader(const uint8_t* data, size_t size);
// The help page, parsed and laid out.
void FuzzHelpPage(const uint8_t* data, size_t size);
// A whole script run by the headless driver on the real program.
void FuzzScriptRun(const uint8_t* data, size_t size);
// Keys and taps in every dialog and message box, then a bounded closing
// sequence that must end every modal loop.
void FuzzModalLoops(const uint8_t* data, size_t size);
// Keyboard play on a board from the input, mixed with taps and waits: no key
// blasts, and only Enter on a word of 3 letters or more submits.
void FuzzKeyboardPlay(const uint8_t* data, size_t size);

// Fails the run (prints `what` and the case being run, then aborts) when
// `ok` is false: a broken invariant counts as a crash for both runners.
void FuzzCheck(bool ok, const char* what);
// What the runner is doing now (target, seed, case) and the input it runs:
// on failure the label is printed and the input written to
// "fuzz-failure.bin" in the working folder, ready for the corpus.
void SetFuzzCase(const char* label, const uint8_t* data, size_t size);

// Records seeds: the flags byte with both values written, the start clock
// and both records as they were saved at the end of a play of `events`
// (three bytes each, see records_fuzz.cpp) starting from the defaults.
std::vector<uint8_t> RecordsSeedAfterPlay(const std::vector<uint8_t>& events, uint32_t startClock);

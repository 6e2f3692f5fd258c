// The web backend: the game in a web page. The device screen on a canvas,
// pointer presses as the stylus, the keyboard, the page leaving the front as
// deactivation, the store in the browser's local storage, sounds through Web
// Audio, the wheel. The web program installs it before it starts.
#pragma once

#include <cstdint>

namespace platform {

// The tick the clock starts at: the page's `clock` parameter (index.html?
// clock=MS) when it has one, as the headless driver's --clock, so a seed
// replays; otherwise the wall clock's milliseconds (any start will do, it
// seeds the random stream).
uint32_t PageStartClock();

// Takes the page's canvas and events and installs the backend, its clock
// (reading `startTick` until the first wait), the sound sink and the help
// viewer starter. Called once, before the program creates its first window.
void InstallWebBackend(uint32_t startTick);

// The page's clock at the install, in the page's milliseconds
// (performance.now()): the tick is the start tick plus the time since.
double PageClockStart();

// From now on the store's values live in memory only, not in local storage
// (a page watching a replay). Called before anything opens a key.
void KeepStoreInMemory();
// Runs `work` once, the first time the program waits for the page with
// nothing to do: after its first frame is on the canvas, so work that no
// frame needs (making the sounds, which nothing plays before the first
// press) does not hold the first frame back.
void RunWhenFirstIdle(void (*work)());

// Tells the page that the program has ended (after its shutdown saved the
// records): the page says so and offers to start the game again. Without
// it a page keeps the last frame it was given (a menu drawn open) and takes
// presses nobody reads.
void ShowProgramEnded();

}  // namespace platform

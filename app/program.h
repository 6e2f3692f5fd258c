// The program around the game: entry with the single-instance rule, start-up
// and shutdown. Both programs (desktop and headless) install their backend
// and then call RunProgram.
#pragma once

// Runs the whole program on the installed backend: the single-instance test,
// InitApplication, the main window, the message loop, Shutdown. Answers the
// exit status: 0 when it ran (or another instance was raised), 1 when
// start-up failed (one line on stderr says why).
int RunProgram();

// A step a program's entry adds to start-up before RunProgram (the daily
// game, app/daily/daily_game.h): InitApplication runs it right after the
// random seed, so it sees the loaded records and may seed the stream again.
// Null (the start) adds nothing.
void SetStartStep(void (*step)());

// The start-up steps before the main window, in their order. False when the
// program cannot run; `reason` then names the failed step in a few words.
bool InitApplication(const void* instance, const char** reason);

// After the message loop: releases the scheme's brush and pens, the fonts
// and the tile image cache, then saves both records.
void Shutdown();

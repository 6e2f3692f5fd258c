// The real program, started in this process on the headless backend, for
// measuring what the game does as it runs: a clearing-animation frame (the
// timer tick, its drawing, composing and the backend's present) and a full
// repaint of the main window. TESSALOOM_TILE_CACHE=off in the environment
// runs it without the tile image cache.
#pragma once

#include <cstdint>
#include <string>

#include "state/records.h"

class GameSession {
public:
    // Starts the program on a fresh store in a temporary folder and plays
    // into a round (two taps: a new game, then the round begins).
    GameSession();
    // Closes the main window, shuts down and removes the store.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool Ready() const { return ready_; }

    // The board of the round's start again (repainted), and an eight-letter
    // word zigzagging across eight columns accepted on it: its tiles turn
    // Clearing and the first frame runs (inside the "tap").
    void ClearWord();
    // True while the clearing animation has frames to run.
    bool Animating() const;
    // The clock moves one frame on: the timer tick runs the frame, and the
    // loop composes the screen and presents it before it waits again.
    void RunFrame();
    // The main window is invalidated and painted, and the screen presented.
    void Repaint();

private:
    std::string folder_;
    bool ready_ = false;
    GameState dealt_{};
    uint32_t dealtTimeLeft_ = 0;  // RoundDeadline less the clock, as dealt
};

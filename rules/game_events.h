// Milestones of a game told to whoever listens beyond the view: a program's
// own rooms (the daily game) follow a game through them without changing it.
// Every entry may be null, and with none set the rules call nothing.
#pragma once

struct GameEvents {
    // StartNewGame, before the first round is dealt: a listener may seed
    // the random stream again.
    void (*GameStarting)();
    // SubmitWord, once a word is accepted and scored, before its goal is
    // measured; `letters` counts CurrentWord's letters (a Q tile gives two).
    void (*WordAccepted)(int letters);
    // EndGame, once the phase is PhaseGameOver and the score is final, before
    // the high-score hand-off.
    void (*GameEnded)();
};

// The listeners now; a program sets them before RunProgram, a test clears
// them (GameEvents{}) when it is done.
extern GameEvents Events;

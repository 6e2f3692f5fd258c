// The contract between the game's logic and its view: everything the
// records, the board and the rules ask of drawing, sound, the timer and the
// dialogs, as one table of functions. Each program installs its view at
// start-up (app/ the real one, the logic tests a recording one); the logic
// reaches the view through nothing else, so it links without it.
#pragma once

#include <cstdint>

// What a drawing occasion keeps between its begin and its end: the view's
// own notes (the real view: the window, the context it obtained, the context
// current before), held by the caller so that occasions nest.
struct DrawingNotes {
    void* Slots[3];
};

struct GameView {
    // A drawing occasion on the game's window: BeginDrawing makes a context
    // for it CurrentDC, EndDrawing gives it back and makes the previous one
    // current again. Every draw below happens inside one.
    void (*BeginDrawing)(DrawingNotes& notes);
    void (*EndDrawing)(DrawingNotes& notes);

    // Every cell, the board's ground lines and, in an offset round, the foot half-cells.
    void (*DrawBoard)();
    // One cell as its tile, phase and flags call for.
    void (*DrawCell)(int row, int column);
    // After a frame has moved and landed the tiles of a column: rows k-1 up to
    // 0 at their new positions; oldTops are the tiles' Tops before the frame.
    void (*DrawFallingColumn)(int column, int k, const int32_t oldTops[8]);
    // The goal panel's two lines, as ComposeGoalLines gives them.
    void (*DrawGoalText)();
    // The score number.
    void (*DrawScoreValue)();
    // What to tap next, the level, the pause mark, or the word being picked with its value.
    void (*DrawStatusText)();
    // The time bar for TimeLeft; true when it shows empty, which ends the game.
    bool (*DrawTimeBar)();

    // 0 word accepted, 1 word rejected, 2 blast, 3 round won, 4 game over
    // (played to its end before returning).
    void (*PlaySoundEffect)(int index);

    // The end of a game with a place in the table (NewHighScoreIndex): the
    // name entry, then the tables; each runs modally and returns when closed.
    void (*RunHighScoreNameDialog)();
    void (*RunHighScoreTableDialog)();

    // The one window timer, GameTimer: setting it again replaces the period;
    // each tick comes back as GameTimerTick.
    void (*SetGameTimer)(uint32_t periodMs);
    void (*KillGameTimer)();
};

// The view installed now. Nothing in the logic runs before a program has
// installed one.
extern GameView View;

// Installs a view whose every entry is set.
void InstallGameView(const GameView& view);

// A drawing occasion for the span of a scope.
class MainWindowDrawing {
public:
    MainWindowDrawing() { View.BeginDrawing(notes_); }
    ~MainWindowDrawing() { View.EndDrawing(notes_); }
    MainWindowDrawing(const MainWindowDrawing&) = delete;
    MainWindowDrawing& operator=(const MainWindowDrawing&) = delete;

private:
    DrawingNotes notes_{};
};

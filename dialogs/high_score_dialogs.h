// The end-of-game high-score dialogs, run modally over MainWindow.
#pragma once

// Asks for the player's name for the entry at NewHighScoreIndex (dialog 150).
void RunHighScoreNameDialog();
// Shows the tables, marking the new entry (dialog 160).
void RunHighScoreTableDialog();

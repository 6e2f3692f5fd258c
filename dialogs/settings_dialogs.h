// The Game Settings dialog (110) and the About dialog (120), run modally over
// MainWindow by the menu commands.
#pragma once

void RunSettingsDialog();
void RunAboutDialog();

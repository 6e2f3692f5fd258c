// The Game Settings dialog (110): its procedure, which tests drive directly,
// and its runner, run modally over MainWindow by the menu command.
#pragma once

#include <cstdint>

#include "platform/window/window.h"

constexpr int SettingsDialogId = 110;
constexpr int LevelListId = 112;
constexpr int SoundListId = 114;
constexpr int ColoursListId = 116;

// Level, sound and colours, applied on Done.
bool SettingsDialog(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam);

void RunSettingsDialog();

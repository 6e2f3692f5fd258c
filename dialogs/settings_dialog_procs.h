// The procedures of the Game Settings and About dialogs; the runners
// (dialogs/settings_dialogs.h) make them from templates 110 and 120.
#pragma once

#include <cstdint>

#include "platform/window/window.h"

constexpr int SettingsDialogId = 110;
constexpr int LevelListId = 112;
constexpr int SoundListId = 114;
constexpr int ColoursListId = 116;
constexpr int AboutDialogId = 120;

// How many pixels the About dialog is shorter than its template.
constexpr int AboutShrink = 32;

// Dialog 110: level, sound and colours, applied on Done.
bool SettingsDialog(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam);
// Dialog 120: the product line and the icon, above the input panel.
bool AboutDialog(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam);

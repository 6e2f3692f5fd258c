// The five font roles of the game and the metrics kept of them.
#pragma once

#include "platform/text/text.h"

extern platform::Font* TileFont;        // 22/9 bold, smoothed: a tile's letter
extern platform::Font* NarrowTileFont;  // 22/7 bold, smoothed: "Qu", two digits
extern platform::Font* PanelFont;       // 16/6 normal: score and goal panels
extern platform::Font* StatusFont;      // 17/7 bold: status panel
extern platform::Font* TitleFont;       // 16/6 bold: dialog title bands

// Measured when the main window is created (MeasureFonts, app/).
extern int TileFontAscent;
extern int NarrowTileFontAscent;
extern int PanelFontHeight;
extern int StatusFontHeight;

// The logical description of each role, in creation order.
enum class FontRole : uint8_t { Tile, NarrowTile, Panel, Status, Title, Count };
platform::FontSpec FontSpecOf(FontRole role);

// Start-up: creates the five fonts in the order of the roles. False when any
// could not be made (start-up then ends silently).
bool CreateGameFonts();
// Shutdown: releases the five fonts and sets them to null.
void ReleaseGameFonts();

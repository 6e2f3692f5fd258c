// The two colour schemes, the scheme in force and the four long-lived drawing
// objects made from it. Used by board painting, the tile cache and the panels.
#pragma once

#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_objects.h"

// One colour per role (what each role paints: docs/architecture.md, ui/).
struct ColourScheme {
    platform::Colour StatusPanelFrame;
    platform::Colour StatusPanelFace;
    platform::Colour ScorePanelFrame;
    platform::Colour ScorePanelFace;
    platform::Colour GoalPanelFrame;
    platform::Colour GoalPanelFace;
    platform::Colour TimeBarPlenty;   // bar 91 pixels high or more
    platform::Colour TimeBarMiddle;   // 46 to 90
    platform::Colour TimeBarLow;      // under 46
    platform::Colour TimeBarTrough;
    platform::Colour SideStripBackground;
    platform::Colour TileFace;
    platform::Colour TileHighlight;
    platform::Colour TileShadow;
    platform::Colour BoardGround;
};

extern const ColourScheme SchemeLight;
extern const ColourScheme SchemeDark;

// The roles in force, set by ApplyColourScheme.
extern ColourScheme Colours;

// Made once per scheme by ApplyColourScheme; live until shutdown.
extern platform::Brush* GroundBrush;   // BoardGround
extern platform::Pen* HighlightPen;    // TileHighlight
extern platform::Pen* ShadowPen;       // TileShadow
extern platform::Pen* GroundPen;       // BoardGround

// The scheme a Preferences ColourScheme byte selects: 1 dark, else light.
const ColourScheme& SchemeForByte(uint8_t value);

// Loads the scheme of Prefs.ColourScheme, releases and re-creates the brush
// and pens, and re-renders the tile image cache if it exists. Repaints
// nothing: the caller invalidates the main window. Called at start-up (after
// the records are loaded) and by the Game Settings dialog.
void ApplyColourScheme();

// Shutdown: releases the brush and the three pens (each if it exists).
void ReleaseColourSchemeObjects();

// The five font roles, created at start-up and released at shutdown.
#include "ui/game_fonts.h"

// Keeps one global font pointer per role and builds, fills and clears them by walking the FontRole
// values. FontSpecOf gives the description of a role and SlotOf the address of its pointer, which
// creation and release share. The pointers are null before CreateGameFonts and after
// ReleaseGameFonts.
platform::Font* TileFont = nullptr;
platform::Font* NarrowTileFont = nullptr;
platform::Font* PanelFont = nullptr;
platform::Font* StatusFont = nullptr;
platform::Font* TitleFont = nullptr;

// These stay 0 until the fonts have been measured; DrawStatusText, for one, would wipe a strip of
// no height before that.
int TileFontAscent = 0;
int NarrowTileFontAscent = 0;
int PanelFontHeight = 0;
int StatusFontHeight = 0;

namespace {

// Returns the address of the pointer so that callers can replace it. Count has no slot and gives
// null, so the loops that dereference the result must stop before it.
platform::Font** SlotOf(FontRole role) {
    switch (role) {
        case FontRole::Tile: return &TileFont;
        case FontRole::NarrowTile: return &NarrowTileFont;
        case FontRole::Panel: return &PanelFont;
        case FontRole::Status: return &StatusFont;
        case FontRole::Title: return &TitleFont;
        case FontRole::Count: break;
    }
    return nullptr;
}

}  // namespace

platform::FontSpec FontSpecOf(FontRole role) {
    using platform::FontQuality;
    platform::FontSpec spec;  // Tahoma, upright, charset 0, swiss
    switch (role) {
        case FontRole::Tile: spec.Height = 22; spec.Width = 9; spec.Weight = 700; spec.Quality = FontQuality::ClearType; break;
        case FontRole::NarrowTile: spec.Height = 22; spec.Width = 7; spec.Weight = 700; spec.Quality = FontQuality::ClearType; break;
        case FontRole::Panel: spec.Height = 16; spec.Width = 6; spec.Weight = 400; break;
        case FontRole::Status: spec.Height = 17; spec.Width = 7; spec.Weight = 700; break;
        case FontRole::Title: spec.Height = 16; spec.Width = 6; spec.Weight = 700; break;
        case FontRole::Count: break;
    }
    return spec;
}

bool CreateGameFonts() {
    bool all = true;
    for (int i = 0; i < int(FontRole::Count); ++i) {
        FontRole role = FontRole(i);
        platform::Font*& slot = *SlotOf(role);
        slot = platform::CreateFont(FontSpecOf(role));
        // A failure does not stop the loop: the remaining roles are still tried, and each slot
        // ends up holding a font or null.
        all = all && slot != nullptr;
    }
    return all;
}

void ReleaseGameFonts() {
    for (int i = 0; i < int(FontRole::Count); ++i) {
        platform::Font*& slot = *SlotOf(FontRole(i));
        platform::ReleaseFont(slot);
        slot = nullptr;
    }
}

// Drawing the goal panel: its frame and its two lines, whose texts the goal
// text composer gives.
#include "rules/panel/goal_panel.h"

#include <string_view>

#include "rules/goal_text.h"
#include "ui/colour_scheme.h"
#include "ui/current_dc.h"
#include "ui/game_fonts.h"
#include "ui/primitives.h"
#include "ui/screen_layout.h"

void DrawGoalText() {
    char16_t line1[GoalLineCapacity] = {};
    char16_t line2[GoalLineCapacity] = {};
    ComposeGoalLines(line1, line2);
    DrawGoalLine(line1, 1);
    DrawGoalLine(line2, 2);
}

int DrawGoalLine(const char16_t* text, int line) {
    const platform::Rect& panel = ScreenLayout::GoalPanel;
    const int x = panel.Left + 5;
    const int y = panel.Top + 5 + (line == 2 ? PanelFontHeight : 0);
    platform::Region* saved = nullptr;
    SaveClip(saved);
    platform::IntersectClipRect(CurrentDC, {x, y, panel.Right - 2, panel.Bottom - 2});
    const platform::Colour background_before = platform::SetBackgroundColour(CurrentDC, Colours.GoalPanelFace);
    platform::Font* font_before = platform::SelectFont(CurrentDC, PanelFont);
    const std::u16string_view shown(text);
    const int width = TextWidth(shown);
    DrawTextAt(shown, x, y);
    // Wipes the rest of the line and any longer text drawn there before.
    if (width < panel.Right - x - 2)
        FillSolidRect({x + width, y, panel.Right - 2, y + PanelFontHeight}, Colours.GoalPanelFace);
    platform::SelectFont(CurrentDC, font_before);
    platform::SetBackgroundColour(CurrentDC, background_before);
    RestoreClip(saved);
    return width;
}

void DrawGoalPanel() {
    const platform::Rect& panel = ScreenLayout::GoalPanel;
    platform::Region* saved = nullptr;
    SaveClip(saved);
    ClipToRect(panel);
    // Two rows taller on top: the clip cuts them, and the status and score
    // panels' bottom frames close the panel there.
    DrawFramedBox({panel.Left, panel.Top - 2, panel.Right, panel.Bottom}, Colours.GoalPanelFace,
                  Colours.GoalPanelFrame);
    RestoreClip(saved);
    DrawGoalText();
}

// The panels around the board: the status line under its left part, the
// score beside it and the time bar with its icon in the side strip.
#include "ui/panels.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/draw/bitmap.h"
#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_context.h"
#include "platform/draw/gfx_draw.h"
#include "platform/draw/gfx_objects.h"
#include "rules/round_clock.h"
#include "rules/word_scoring.h"
#include "state/records.h"
#include "state/run_constants.h"
#include "state/run_state.h"
#include "ui/colour_scheme.h"
#include "ui/current_dc.h"
#include "ui/game_fonts.h"
#include "ui/primitives.h"
#include "ui/screen_layout.h"


namespace {

constexpr int TimeIconBitmap = 101;

// Decimal digits of n appended to a UTF-16 buffer; answers the new length.
int AppendDecimal(char16_t* out, int length, uint32_t n) {
    // Ten characters hold the largest 32-bit value, 4294967295, so the conversion cannot run out
    // of space.
    char digits[10];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    for (const char* d = digits; d != end; ++d) out[length++] = char16_t(*d);
    return length;
}

// Any level other than Easy or Hard reads as medium, and only that name has a shorter form.
std::u16string_view LevelName(bool short_form) {
    switch (Game.Level) {
        case LevelEasy: return u"Easy";
        case LevelHard: return u"Hard";
        default: return short_form ? u"Med." : u"Medium";
    }
}

}  // namespace

void DrawStatusPanel() {
    DrawFramedBox(ScreenLayout::StatusPanel, Colours.StatusPanelFace, Colours.StatusPanelFrame);
    DrawStatusText();
}

// Can be called without DrawStatusPanel to refresh the line: it draws the text, wipes what is left
// of the line and then adds the points of the current word at the right. Clip, font and background
// colour are restored at the end.
void DrawStatusText() {
    const platform::Rect& panel = ScreenLayout::StatusPanel;
    const int x = panel.Left + 5;
    const int y = panel.Top + 4;
    // x + room comes to panel.Right + 1, just past the clip, so the wipe reaches the frame's inner
    // edge and the clip protects the frame.
    const int room = (panel.Right - panel.Left) - 4;
    platform::Region* saved = nullptr;
    SaveClip(saved);
    platform::IntersectClipRect(CurrentDC, {x, y, panel.Right - 2, panel.Bottom - 2});
    platform::Font* font_before = platform::SelectFont(CurrentDC, StatusFont);
    const platform::Colour background_before = platform::SetBackgroundColour(CurrentDC, Colours.StatusPanelFace);

    char16_t buffer[32];
    std::u16string_view text;
    bool word = false;
    // Joins two pieces in buffer and points text at it, so buffer must outlive the drawing. Only
    // the tail is shortened to fit; the head is copied whole and must be shorter than the buffer.
    // The longest use here, "(PAUSED) - Med.", takes 15 of the 32 places.
    auto compose = [&](std::u16string_view head, std::u16string_view tail) {
        const size_t n = std::min(head.size() + tail.size(), std::size(buffer));
        std::copy(head.begin(), head.end(), buffer);
        std::copy(tail.begin(), tail.begin() + long(n - head.size()), buffer + head.size());
        text = {buffer, n};
    };
    switch (Game.Phase) {
        case PhaseReady: text = u"Tap to begin"; break;
        case PhaseRoundWon: text = u"Tap to continue"; break;
        // The text stays empty, so its width is 0 and the whole line is wiped.
        case PhaseGameOver: break;
        case PhaseIdle: compose(u"Level: ", LevelName(false)); break;
        case PhasePlaying:
            if (Game.Paused) {
                compose(u"(PAUSED) - ", LevelName(true));
            } else {
                // A stored record could hold any length: show no more than the word holds.
                const int length = std::clamp(int(Game.WordLength), 0, int(std::size(Game.CurrentWord)));
                text = {Game.CurrentWord, size_t(length)};
                word = true;
            }
            break;
        default: break;
    }
    int width = 0;
    if (!text.empty()) {
        DrawTextAt(text, x, y);
        width = TextWidth(text);
    }
    // Erases the rest of a longer earlier text. It must come before the points marker, which is
    // drawn inside the same strip.
    if (width < room) FillSolidRect({x + width, y, x + room, y + StatusFontHeight}, Colours.StatusPanelFace);
    if (word) {
        const uint32_t points = WordPoints();
        // A word worth nothing shows no marker. Otherwise the text is at most 12 characters, two
        // brackets and ten digits, and fits the 16 places.
        if (points > 0) {
            char16_t marker[16] = {u'('};
            int length = AppendDecimal(marker, 1, points);
            marker[length++] = u')';
            const std::u16string_view shown(marker, size_t(length));
            // Right-aligned: the marker ends at panel.Right - 3, one pixel inside the clip.
            DrawTextAt(shown, x + room - TextWidth(shown) - 4, y);
        }
    }
    platform::SetBackgroundColour(CurrentDC, background_before);
    platform::SelectFont(CurrentDC, font_before);
    RestoreClip(saved);
}

void DrawScorePanel() {
    const platform::Rect& panel = ScreenLayout::ScorePanel;
    platform::Region* saved = nullptr;
    SaveClip(saved);
    ClipToRect(panel);
    // Two columns wider on the left: the clip cuts them, so the status panel's
    // right frame separates the two.
    DrawFramedBox({panel.Left - 2, panel.Top, panel.Right, panel.Bottom}, Colours.ScorePanelFace,
                  Colours.ScorePanelFrame);
    platform::Font* font_before = platform::SelectFont(CurrentDC, PanelFont);
    const platform::Colour background_before = platform::SetBackgroundColour(CurrentDC, Colours.ScorePanelFace);
    DrawTextAt(u"Score:", panel.Left + 3, panel.Top + 5);
    // Measured once, while PanelFont is selected, since the width depends on the font. 0 doubles
    // as "not measured yet", and DrawScoreValue draws nothing until this has run.
    if (ThisRun.ScoreValueX == 0) ThisRun.ScoreValueX = panel.Left + TextWidth(u"Score:") + 5;
    platform::SetBackgroundColour(CurrentDC, background_before);
    platform::SelectFont(CurrentDC, font_before);
    RestoreClip(saved);
    // Comes after the restores because DrawScoreValue saves and sets its own clip, font and
    // colour.
    DrawScoreValue();
}

void DrawScoreValue() {
    if (ThisRun.ScoreValueX == 0) return;
    const platform::Rect& panel = ScreenLayout::ScorePanel;
    platform::Region* saved = nullptr;
    SaveClip(saved);
    // The two-pixel inset keeps a long score off the panel's frame.
    platform::IntersectClipRect(CurrentDC, {panel.Left + 2, panel.Top + 2, panel.Right - 2, panel.Bottom - 2});
    platform::Font* font_before = platform::SelectFont(CurrentDC, PanelFont);
    const platform::Colour background_before = platform::SetBackgroundColour(CurrentDC, Colours.ScorePanelFace);
    char16_t digits[12];
    const std::u16string_view score(digits, size_t(AppendDecimal(digits, 0, Game.Score)));
    DrawTextAt(score, ThisRun.ScoreValueX, panel.Top + 5);
    // Must be measured before the earlier font is put back, or the wipe below would start at the
    // wrong column.
    const int width = TextWidth(score);
    platform::SetBackgroundColour(CurrentDC, background_before);
    platform::SelectFont(CurrentDC, font_before);
    // Wipes the digits of a longer earlier score.
    FillSolidRect({ThisRun.ScoreValueX + width, panel.Top + 5, panel.Right - 2, panel.Bottom - 2}, Colours.ScorePanelFace);
    RestoreClip(saved);
}

namespace {

// True when the bar already shows h filled pixels in `colour`. The bar is
// only ever drawn whole, here, right after a fill of the whole side strip
// (icon included) or of the window: the pixels either side of the boundary
// tell a bar of another height or colour, the top one a strip filled over;
// the icon's tested corner must show the colour too.
bool TimeBarShows(int h, platform::Colour colour) {
    const platform::Rect& bar = ScreenLayout::TimeBar;
    const int boundary = bar.Bottom - h;  // the top filled row
    const platform::Colour trough = Colours.TimeBarTrough;
    if (platform::ReadPixel(CurrentDC, bar.Left, bar.Top) != (h == bar.Bottom - bar.Top ? colour : trough)) return false;
    if (h > 0 && platform::ReadPixel(CurrentDC, bar.Right - 1, boundary) != colour) return false;
    if (boundary > bar.Top && platform::ReadPixel(CurrentDC, bar.Left, boundary - 1) != trough) return false;
    return platform::ReadPixel(CurrentDC, ScreenLayout::TimeIcon.X, ScreenLayout::TimeIcon.Y) == colour;
}

}  // namespace

bool DrawTimeBar() {
    const platform::Rect& bar = ScreenLayout::TimeBar;
    const int full = bar.Bottom - bar.Top;  // 180 pixels stand for RoundTime
    const uint32_t left = TimeLeft();
    const uint32_t height = std::min<uint32_t>((3 * left / 2 + MsPerSecond / 2) / MsPerSecond, uint32_t(full));
    const int h = int(height);
    const platform::Colour colour = h > 90 ? Colours.TimeBarPlenty : h >= 46 ? Colours.TimeBarMiddle : Colours.TimeBarLow;
    if (TimeBarShows(h, colour)) return h == 0;  // most ticks: nothing to draw, nothing to show again
    platform::Rect trough;
    FillSolidRect(MakeRect(trough, bar.Left, bar.Top, bar.Right - bar.Left, full - h), Colours.TimeBarTrough);
    // The icon costs a resource load and a context: redraw it only when its
    // colour is out of date (the bar crossed a threshold, or it was painted over).
    const platform::Point icon = ScreenLayout::TimeIcon;
    if (platform::ReadPixel(CurrentDC, icon.X, icon.Y) != colour) {
        const platform::Colour ink_before = platform::SetTextColour(CurrentDC, colour);
        const platform::Colour background_before =
            platform::SetBackgroundColour(CurrentDC, Colours.SideStripBackground);
        DrawTimeIcon();
        platform::SetTextColour(CurrentDC, ink_before);
        platform::SetBackgroundColour(CurrentDC, background_before);
    }
    FillSolidRect({bar.Left, bar.Bottom - h, bar.Right, bar.Bottom}, colour);
    return h == 0;
}

// If the bitmap or the memory context cannot be had, the icon is left as it was and the bar is
// still drawn.
void DrawTimeIcon() {
    platform::Bitmap* bitmap = platform::LoadBitmapResource(TimeIconBitmap);
    if (!bitmap) return;
    platform::DrawContext* memory = platform::CreateCompatibleContext(CurrentDC);
    if (memory) {
        platform::Bitmap* before = platform::SelectBitmap(memory, bitmap);
        platform::CopyBlock(CurrentDC, ScreenLayout::TimeIcon.X, ScreenLayout::TimeIcon.Y, ScreenLayout::TimeIconWidth,
                            ScreenLayout::TimeIconHeight, memory, 0, 0);
        // The bitmap is taken out of the memory context before either of them is released.
        platform::SelectBitmap(memory, before);
        platform::ReleaseContext(memory);
    }
    platform::ReleaseBitmap(bitmap);
}

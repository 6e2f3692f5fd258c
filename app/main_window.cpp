// The main window: its procedure and its creation.
#include "app/main_window.h"

#include "app/app_texts.h"
#include "app/game_timer.h"
#include "app/help.h"
#include "app/menu_commands.h"
#include "board/paint/board_paint.h"
#include "platform/dialog/dialog_message_box.h"
#include "platform/shell/shell_input_panel.h"
#include "platform/shell/shell_menu_bar.h"
#include "platform/text/text.h"
#include "platform/message/message.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"
#include "rules/game_flow.h"
#include "rules/timer_pacing.h"
#include "state/record_storage.h"
#include "state/records.h"
#include "state/run_state.h"
#include "ui/current_dc.h"
#include "ui/game_fonts.h"
#include "ui/tile_cache.h"

namespace {

using namespace platform;

// WM_CREATE: the portrait test, the menu bar, the fonts' metrics, the input
// panel down, MainWindow, the foreground, the tile cache, first-start help.
void CreateMainWindow(Window* window) {
    const Rect box = WindowScreenRect(window);
    // Equal sides are refused as well: 240 by 320 goes on, 240 by 240 does not. Returning here
    // leaves MainWindow unset and skips the menu bar, the font metrics and the tile cache.
    if (box.Right - box.Left >= box.Bottom - box.Top) {
        RefuseLandscape(window);
        return;
    }
    MenuBarSpec bar;
    bar.Owner = window;
    bar.BarResourceId = MainMenuBarId;
    // A missing menu bar is only reported; creation goes on without it.
    if (CreateMenuBar(bar) == nullptr) {
        ShowMessageBox({window, MenuBarErrorCaption, MenuBarErrorText, MessageBoxButtons::Ok,
                        MessageBoxIcon::None, AnswerOk});
    }
    MeasureFonts(window);
    SetInputPanelUp(false);
    // Until this is set, SetGameTimer and KillGameTimer do nothing.
    ThisRun.MainWindow = window;
    BringToForeground(window);
    CreateTileImageCache();
    if (Prefs.ShowHelpAtStart != 0) {
        // Cleared first: the first-start help is tried once, found or not.
        Prefs.ShowHelpAtStart = 0;
        ShowHelp(true);
    }
}

void PaintMainWindow(Window* window) {
    // A refused run or a null context draws nothing, yet the session opened here is still closed
    // by EndPaint.
    PaintSession session = BeginPaint(window);
    if (!ThisRun.PortraitRefused && session.Context != nullptr) {
        // RepaintAll takes no context, so this one is made current for it; the scope closes before
        // EndPaint ends the session.
        ScopedCurrentDC current(session.Context);
        SetBackgroundMode(session.Context, BackgroundMode::Opaque);
        RepaintAll();
    }
    EndPaint(window, session);
}

}  // namespace

intptr_t MainWindowProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    switch (message) {
    case MsgCreate:
        CreateMainWindow(window);
        return 0;
    case MsgDestroy:
        // A window refused at creation was never stored here, hence the comparison. Once null, the
        // timer functions stop using the window.
        if (ThisRun.MainWindow == window) ThisRun.MainWindow = nullptr;
        PostQuit(0);
        return 0;
    case MsgSize: {
        // Once a refusal is recorded, later size messages take the default path, so the landscape
        // message is not repeated.
        if (ThisRun.PortraitRefused) return DefaultWindowProc(window, message, wparam, lparam);
        const unsigned width = LowWord(static_cast<uintptr_t>(lparam));
        const unsigned height = HighWord(static_cast<uintptr_t>(lparam));
        // The size comes packed in lparam, width in the low word and height in the high word: 240
        // by 320 returns here, 320 by 240 is refused.
        if (width < height) return 0;
        RefuseLandscape(window);
        PauseGame();
        return 0;
    }
    case MsgActivate:
        if (wparam != 0 && HighWord(static_cast<uintptr_t>(lparam)) == 0) FocusWindow(window);
        // When the window goes inactive the game is paused first, and the records are saved after
        // that.
        if (LowWord(wparam) == ActivateInactive) {
            PauseGame();
            SaveRecords();
        }
        return 0;
    case MsgPaint:
        PaintMainWindow(window);
        return 0;
    case MsgClose:
        return DefaultWindowProc(window, message, wparam, lparam);
    case MsgCancelMode:
        PauseGame();
        return 0;
    case MsgHelp:
        ShowHelp(false);
        return 0;
    case MsgChar:
        return 0;  // characters are consumed
    case MsgCommand:
        HandleMenuCommand(window, static_cast<int>(LowWord(wparam)));
        return 0;
    case MsgTimer:
        // Only identifier 100 reaches GameTimerTick; a tick of another timer is consumed without
        // effect.
        if (wparam == static_cast<uintptr_t>(GameTimerId)) GameTimerTick();
        return 0;
    case MsgLButtonDown:
        // Coordinates are taken as signed 16-bit values, so 0xFFFF means -1, not 65535.
        HandleTap(static_cast<int16_t>(PointX(lparam)), static_cast<int16_t>(PointY(lparam)));
        return 0;
    default:
        return DefaultWindowProc(window, message, wparam, lparam);
    }
}

void RefuseLandscape(Window* window) {
    ShowMessageBox({window, LandscapeCaption, LandscapeText, MessageBoxButtons::Ok, MessageBoxIcon::None, AnswerOk});
    // From here PaintMainWindow draws nothing, while the quit message posted next ends the message
    // loop.
    ThisRun.PortraitRefused = true;
    PostQuit(0);
}

// Selects each font in turn into one borrowed context and reads its metrics there. A failed query
// leaves that font's value as it was; without a context all four stay unchanged.
void MeasureFonts(Window* window) {
    DrawContext* dc = GetWindowContext(window);
    if (dc == nullptr) return;
    Font* previous = CurrentFont(dc);
    TextMetrics metrics{};
    SelectFont(dc, TileFont);
    if (GetTextMetrics(dc, &metrics)) TileFontAscent = metrics.Ascent;
    SelectFont(dc, NarrowTileFont);
    if (GetTextMetrics(dc, &metrics)) NarrowTileFontAscent = metrics.Ascent;
    SelectFont(dc, PanelFont);
    if (GetTextMetrics(dc, &metrics)) PanelFontHeight = metrics.Height;
    SelectFont(dc, StatusFont);
    if (GetTextMetrics(dc, &metrics)) StatusFontHeight = metrics.Height;
    // The font found at the start goes back before the context is released, undoing the four
    // selections above.
    SelectFont(dc, previous);
    ReleaseWindowContext(window, dc);
}

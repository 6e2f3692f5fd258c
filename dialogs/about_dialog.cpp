// Dialog 120, About: the product line and the program's icon, full width on
// top of the input panel's place, 32 pixels shorter than its template.
#include "dialogs/about_dialog.h"

#include "app/dialog_services.h"
#include "app/main_window.h"
#include "platform/dialog/dialog_template_window.h"
#include "platform/shell/shell.h"
#include "state/run_state.h"

bool AboutDialog(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t) {
    using namespace platform;
    if (message == MsgInitDialog) {
        SetDoneButton(dialog, true);
        const Rect box = WindowScreenRect(dialog);
        MoveWindow(dialog, {box.Left, box.Top, box.Right, box.Bottom - AboutShrink});
        PlaceAboveInputPanel(dialog);
        CreateEmptyMenuBar(dialog, true);
        return true;
    }
    if (message == MsgCommand) {
        if (LowWord(wparam) == unsigned(DoneCommand)) CloseDialog(dialog, 1);
        return true;
    }
    return false;
}

void RunAboutDialog() { platform::RunModalDialog(AboutDialogId, ThisRun.MainWindow, AboutDialog); }

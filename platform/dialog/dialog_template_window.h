// Dialog boxes made from templates: the dialog window, its procedure, the
// modal run over an owner and the close with a result.
//
// The game's dialog procedures (dialogs/) are called for every message of
// their dialog window; the window system's modal loop runs while a modal
// dialog is up, so the owner keeps getting paint, timer and activation
// messages. User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/dialog/dialog_template.h"
#include "platform/message/message.h"
#include "platform/window/window.h"

namespace platform {

// Sent to the procedure once, after the controls exist and the dialog is
// shown; wparam: the first control with a tab stop (or null). Answering
// true gives that control the focus; false leaves the focus the procedure
// set.
constexpr uint32_t MsgInitDialog = 272;

// A dialog procedure: true when it handled the message, false to leave it
// to the dialog's default handling (painting the background, restoring the
// focus on activation; everything else is ignored). Commands come as
// MsgCommand (control id in bits 0-15, notification in 16-31, lparam the
// control), notifications as MsgNotify and owner-draw requests as
// MsgDrawItem (platform/control_notices.h).
using DialogProc = bool (*)(Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam);

// What RunModalDialog answers when the template is missing or damaged or the
// window cannot be made.
constexpr intptr_t DialogFailed = -1;

// Makes dialog `templateId` ("DIALOG" resource) owned by `owner`, disables
// the owner, shows the dialog, sends MsgInitDialog and runs a nested loop
// until EndDialog; then enables the owner again, hides and destroys the
// dialog. Answers the EndDialog result (0 when the loop ended otherwise:
// quit message, end of input, dialog destroyed). `param` is kept for the
// procedure (DialogParam).
intptr_t RunModalDialog(int templateId, Window* owner, DialogProc proc, intptr_t param = 0);
// The same with a layout made in code (a message box, say): `dialogId` is
// what DialogTemplateId answers for it.
intptr_t RunModalDialog(const DialogTemplate& layout, int dialogId, Window* owner, DialogProc proc,
                        intptr_t param = 0);

// The same dialog without the loop (and without disabling the owner):
// answers it once MsgInitDialog has been handled, or null. For tests, which
// drive the dialog by sending messages; DestroyWindow removes it.
Window* CreateDialogFromTemplate(int templateId, Window* owner, DialogProc proc, intptr_t param = 0);

// Ends the dialog with `result`: the modal loop returns it. The dialog stays
// on screen until its loop has ended. Nothing for a window that is not a
// dialog; a second call keeps the first result.
void EndDialog(Window* dialog, intptr_t result);
// Whether EndDialog was called, and with what.
bool DialogEnded(const Window* dialog, intptr_t* result = nullptr);

// Called after a dialog has been shown and after one has gone, so the shell
// can bring its navigation bar up to date. Null removes it.
using DialogsChangedHook = void (*)();
void SetDialogsChangedHook(DialogsChangedHook hook);
// Dialogs open now (modal or not), for tests and the driver.
int OpenDialogCount();

// Whether the window is a dialog made here.
bool IsDialog(const Window* window);
// The template's resource id of a dialog; 0 for any other window.
int DialogTemplateId(const Window* dialog);
intptr_t DialogParam(const Window* dialog);
// The control with this id in the dialog; null when none.
Window* DialogControl(Window* dialog, int id);

// The controls' and dialogs' own files only (control_internal.h brings these in).
struct DialogState;
DialogState* DialogOf(const Window* window);
intptr_t DialogWindowProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

}  // namespace platform

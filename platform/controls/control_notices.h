// What controls tell their dialog: command codes, notification records and
// owner-draw requests, sent synchronously to the control's parent.
#pragma once

#include <cstdint>

#include "platform/dialog/dialog_template.h"
#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_context.h"
#include "platform/window/window.h"

namespace platform {

// lparam: a ControlNotice* (or a record that begins with one), valid during
// the call.
constexpr uint32_t MsgNotify = 78;
// wparam: the control id; lparam: a DrawItemRequest*, valid during the call.
constexpr uint32_t MsgDrawItem = 43;

// Notification codes in bits 16-31 of a MsgCommand's wparam.
constexpr unsigned ButtonClicked = 0;
constexpr unsigned DropDownSelectionChanged = 1;
constexpr unsigned EditTextChanged = 0x300;

// MsgNotify codes.
enum NoticeCode : uint32_t {
    TabSelectionChanged = 1,  // the user picked another tab
    ListItemChanged = 2,      // a ListItemNotice: a row's state changed
};

struct ControlNotice {
    Window* From;
    int Id;
    uint32_t Code;
};

// Row states and the changed-attribute bit of a ListItemNotice.
constexpr uint32_t ListItemFocused = 1;
constexpr uint32_t ListItemSelected = 2;
constexpr uint32_t ListChangedState = 8;

struct ListItemNotice {
    ControlNotice Notice;
    int Item;
    int SubItem;
    uint32_t NewState;
    uint32_t OldState;
    uint32_t Changed;  // ListChangedState when the state changed
};

// Reads the records from a MsgNotify lparam.
inline const ControlNotice* NoticeOf(intptr_t lparam) { return reinterpret_cast<const ControlNotice*>(lparam); }
inline const ListItemNotice* ListNoticeOf(intptr_t lparam) { return reinterpret_cast<const ListItemNotice*>(lparam); }

// An owner-drawn part of a control to be painted by the dialog (tabs of an
// owner-drawn tab control). Box is in the context's coordinates; the
// context has the dialog font, black text, a white background colour and
// the transparent background mode.
struct DrawItemRequest {
    ControlKind Kind;
    int ControlId;
    Window* Control;
    int Item;
    DrawContext* Context;
    Rect Box;
    bool Selected;
};
inline const DrawItemRequest* DrawItemOf(intptr_t lparam) { return reinterpret_cast<const DrawItemRequest*>(lparam); }

}  // namespace platform

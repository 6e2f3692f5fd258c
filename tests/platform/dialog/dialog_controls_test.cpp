// Controls in a dialog on the headless backend, worked by taps and by the
// driver's calls: what each control tells its dialog, and the modal run.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/lists/control_dropdown.h"
#include "platform/lists/control_listview.h"
#include "platform/controls/control_notices.h"
#include "platform/controls/control_ops.h"
#include "platform/lists/control_tab.h"
#include "platform/dialog/dialog_driver.h"
#include "platform/dialog/dialog_template_window.h"
#include "platform/headless/headless_backend.h"
#include "platform/system/resources.h"
#include "platform/message/message.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"
#include "tests/support/window_recorder.h"

namespace {

using namespace platform;

// Runs one dialog holding six kinds of control, built from the template text below and served
// through an overridden resource table. TestDialogProc writes each command, notice and draw
// request into the shared list heard, then hands the message to the hook extra, with which a test
// can answer back. Most tests work the controls by taps or direct calls, let the message loop run
// until idle, and compare what was heard with the controls' state or painted pixels. The two modal
// tests skip Open and feed RunModalDialog from an input source, since that call holds the test
// until the dialog has ended.
constexpr int TestDialogId = 9001;
// A control line gives kind, id, x, y, width and height in dialog units, then flags and text. The
// edit is the first control with tabstop, which the focus test relies on; moving another tab stop
// above it would change where typed text goes.
constexpr const char* TestTemplate =
    "dialog 0 0 135 128 popup caption\n"
    "caption \"Test\"\n"
    "static   10   5   5  40  8 right \"Right\"\n"
    "edit     11   5  20  52 12 border hscroll tabstop\n"
    "button   12  70  20  36 14 \"Press\"\n"
    "dropdown 13   5  40  59 60 tabstop\n"
    "listview 15   3  60 132 36 report noheader border\n"
    "tab      14  -2 100 142 12 tabsbottom ownerdrawfixed\n";

// One recorded message. A command fills only the first three fields; the state words are set only
// for ListItemChanged, and Box and Selected only for a draw request. Item stays -1 for commands
// and for other notices, such as TabSelectionChanged.
struct Heard {
    uint32_t Message;
    int Id;
    unsigned Code;
    int Item = -1;
    uint32_t NewState = 0;
    uint32_t OldState = 0;
    Rect Box{};
    bool Selected = false;
};

// Global because the dialog procedure is a plain function with no fixture to reach. SetUp empties
// it, and a test clears it again to drop what its own preparation caused.
std::vector<Heard> heard;
// Extra behaviour of a test, run after the message was recorded.
std::function<bool(Window*, uint32_t, uintptr_t, intptr_t)> extra;

// Records first and calls extra afterwards, so a notice that extra itself provokes is listed after
// the one that caused it. When extra is set its result is returned as it stands; otherwise only
// MsgInitDialog yields true.
bool TestDialogProc(Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    switch (message) {
    case MsgCommand:
        // The low word carries the control's id and the high word its notice code.
        heard.push_back({message, int(LowWord(wparam)), HighWord(wparam)});
        break;
    case MsgNotify: {
        const ControlNotice* notice = NoticeOf(lparam);
        Heard h{message, notice->Id, notice->Code};
        if (notice->Code == ListItemChanged) {
            h.Item = ListNoticeOf(lparam)->Item;
            h.NewState = ListNoticeOf(lparam)->NewState;
            h.OldState = ListNoticeOf(lparam)->OldState;
        }
        heard.push_back(h);
        break;
    }
    case MsgDrawItem: {
        const DrawItemRequest* request = DrawItemOf(lparam);
        Heard h{message, request->ControlId, 0, request->Item};
        h.Box = request->Box;
        h.Selected = request->Selected;
        heard.push_back(h);
        break;
    }
    default:
        break;
    }
    if (extra) return extra(dialog, message, wparam, lparam);
    return message == MsgInitDialog;
}

// Copies the built-in entries and adds the test dialog, so the ordinary resources stay in the
// table while it is in force. The entry points into a string literal, which lasts for the whole
// run, and strlen leaves the terminating zero out of its size.
std::vector<ResourceEntry> TableWithTestDialog() {
    std::span<const ResourceEntry> builtIn = AllResources();
    std::vector<ResourceEntry> table(builtIn.begin(), builtIn.end());
    table.push_back({"DIALOG", TestDialogId,
                     {reinterpret_cast<const uint8_t*>(TestTemplate), std::strlen(TestTemplate)}});
    return table;
}

class DialogControls : public ::testing::Test {
protected:
    void SetUp() override {
        headless::InstallHeadless(0);
        OverrideResources(table_);
        heard.clear();
        extra = nullptr;
    }
    // Undoes SetUp in reverse: the windows go while the resources and the backend are still in
    // place.
    void TearDown() override {
        // Dropped before the dialog is destroyed, because messages sent during destruction can
        // still reach TestDialogProc and a hook may refer to locals of the test body that has just
        // ended.
        extra = nullptr;
        if (IsWindow(dialog_)) DestroyWindow(dialog_);
        ResetWindowSystem();
        OverrideResources({});
        headless::UninstallHeadless();
    }
    // Creates the dialog without an owner or a modal loop, then lets pending work finish so that a
    // test starts from a settled window. The result is null if creation failed, hence the
    // ASSERT_TRUE around the calls.
    Window* Open() {
        dialog_ = CreateDialogFromTemplate(TestDialogId, nullptr, TestDialogProc);
        testing_support::RunUntilIdle();
        return dialog_;
    }
    Window* Control(int id) { return DialogControl(dialog_, id); }
    // A tap at a point of a control's client area.
    void Tap(Window* control, int x, int y) {
        // Tests speak in the control's own coordinates, but input is pushed in screen coordinates.
        // The idle run then delivers the tap, so its effects can be checked on return.
        const Point screen = ClientToScreen(control, {x, y});
        headless::PushTap(screen.X, screen.Y);
        testing_support::RunUntilIdle();
    }
    // Returns copies in order of arrival. Filtering by message keeps draw requests, which come
    // whenever the tabs are painted, out of the counts of commands and notices.
    std::vector<Heard> HeardOf(uint32_t message) {
        std::vector<Heard> out;
        for (const Heard& h : heard)
            if (h.Message == message) out.push_back(h);
        return out;
    }

    // Held by the fixture, so the table outlives the override that TearDown removes.
    std::vector<ResourceEntry> table_ = TableWithTestDialog();
    // Stays null in the modal tests, which do not call Open; TearDown therefore checks it with
    // IsWindow first.
    Window* dialog_ = nullptr;
};

TEST_F(DialogControls, ControlsArePlacedInPixelsAndTheFirstTabStopHasTheFocus) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(TopDialog(), dialog_);
    EXPECT_EQ(TopDialogId(), TestDialogId);
    EXPECT_EQ(std::u16string(dialog_->Title), u"Test");
    // The template's x of 5 units at 240/135 pixels a unit is 8.9, so 9, and the right edge at 5 +
    // 52 = 57 units is 101.3, so 101. Vertically, 20 and 32 units at 7/4 give 35 and 56.
    const Rect edit = Control(11)->Bounds;
    EXPECT_EQ(edit.Left, 9);
    EXPECT_EQ(edit.Top, 35);
    EXPECT_EQ(edit.Right, 101);
    EXPECT_EQ(edit.Bottom, 56);
    // A drop-down's box is one line high; the template height is its list's.
    EXPECT_EQ(Control(13)->Bounds.Bottom - Control(13)->Bounds.Top, 19);
    EXPECT_EQ(FocusedEdit(), Control(11));
    EXPECT_EQ(TopDialogControl(12), Control(12));
    EXPECT_EQ(TopDialogControl(99), nullptr);
}

TEST_F(DialogControls, TypedTextIsReadBackThroughABoundedBuffer) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(TypeIntoFocusedEdit(u"abcdefghijkl"));
    char16_t buffer[10];
    // Filled with non-zero units so that the terminator has to come from ControlText. A capacity
    // of 10 leaves room for 9 of the 12 typed characters and the zero.
    std::memset(buffer, 0xFF, sizeof buffer);
    EXPECT_EQ(ControlText(Control(11), buffer, 10), 9);
    EXPECT_EQ(std::u16string(buffer), u"abcdefghi");
    // No capacity gives a length of 0, while asking the dialog itself for control text gives -1,
    // so callers can tell the two apart.
    EXPECT_EQ(ControlText(Control(11), buffer, 0), 0);
    EXPECT_EQ(ControlText(dialog_, buffer, 10), -1);
    // Backspace, a control character (ignored) and the caret keys.
    TypeIntoFocusedEdit(u"\b\x01");
    // The backspace left "abcdefghijk" with the caret at its end. Two steps left put the caret
    // between i and j, X goes in there, and Delete removes the j after it.
    SendToWindow(Control(11), MsgKeyDown, KeyArrowLeft);
    SendToWindow(Control(11), MsgKeyDown, KeyArrowLeft);
    TypeIntoFocusedEdit(u"X");
    SendToWindow(Control(11), MsgKeyDown, KeyDelete);
    EXPECT_EQ(ControlTextView(Control(11)), u"abcdefghiXk");
    // Twelve letters, the backspace, the X and the Delete make 15; the ignored character and the
    // caret moves send nothing.
    EXPECT_EQ(HeardOf(MsgCommand).size(), 15u);  // a change notice per edit
    // Typing goes nowhere when no edit has the focus.
    FocusWindow(Control(12));
    EXPECT_FALSE(TypeIntoFocusedEdit(u"z"));
    EXPECT_EQ(ControlTextView(Control(11)), u"abcdefghiXk");
}

TEST_F(DialogControls, ALongTextScrollsSoTheCaretStaysInView) {
    ASSERT_TRUE(Open());
    TypeIntoFocusedEdit(u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    testing_support::RunUntilIdle();
    // The end of the text (and the caret) shows near the right edge.
    Window* edit = Control(11);
    const Rect client = ClientRect(edit);
    // Counts pixels that are not white in a strip ten columns wide just inside the right edge,
    // leaving out three rows at top and bottom.
    int ink = 0;
    for (int x = client.Right - 12; x < client.Right - 2; ++x)
        for (int y = 3; y < client.Bottom - 3; ++y)
            if (WindowPixel(dialog_, edit->Bounds.Left + x, edit->Bounds.Top + y) != ColourFromHex(0xFFFFFF)) ++ink;
    EXPECT_GT(ink, 10);
}

TEST_F(DialogControls, AButtonCommandsOnlyWhenLiftedOverIt) {
    ASSERT_TRUE(Open());
    Window* button = Control(12);
    Tap(button, 5, 5);
    ASSERT_EQ(HeardOf(MsgCommand).size(), 1u);
    EXPECT_EQ(HeardOf(MsgCommand)[0].Id, 12);
    EXPECT_EQ(HeardOf(MsgCommand)[0].Code, ButtonClicked);
    // Pressed, then lifted off the button: nothing.
    const Point on = ClientToScreen(button, {5, 5});
    // The button is 36 units, or 64 pixels, wide, so a lift at x 105 lies outside it.
    headless::PushInput({InputKind::StylusDown, on.X, on.Y});
    headless::PushInput({InputKind::StylusMove, on.X + 100, on.Y});
    headless::PushInput({InputKind::StylusUp, on.X + 100, on.Y});
    testing_support::RunUntilIdle();
    EXPECT_EQ(HeardOf(MsgCommand).size(), 1u);
}

TEST_F(DialogControls, ADropDownOpensOnATapAndChoosesTheTappedItem) {
    ASSERT_TRUE(Open());
    Window* list = Control(13);
    for (const char16_t* item : {u"Easy", u"Medium", u"Hard"}) DropDownAddItem(list, item);
    ASSERT_TRUE(DropDownSelect(list, 0));
    EXPECT_TRUE(HeardOf(MsgCommand).empty());  // choosing in code notifies nothing
    EXPECT_FALSE(DropDownSelect(list, 3));

    Tap(list, 10, 5);
    ASSERT_TRUE(DropDownIsOpen(list));
    // The list hangs below the box, one 15-pixel row an item.
    Tap(list, 10, 19 + 1 + 15 * 2 + 7);
    // The tap fell at y 57: past the 19-pixel box, one pixel more and two full rows, it is 7
    // pixels into the third row, item 2.
    EXPECT_FALSE(DropDownIsOpen(list));
    EXPECT_EQ(DropDownSelection(list), 2);
    ASSERT_EQ(HeardOf(MsgCommand).size(), 1u);
    EXPECT_EQ(HeardOf(MsgCommand)[0].Code, DropDownSelectionChanged);

    // A tap elsewhere closes the list unchanged.
    Tap(list, 10, 5);
    ASSERT_TRUE(DropDownIsOpen(list));
    Tap(list, 200, 150);
    EXPECT_FALSE(DropDownIsOpen(list));
    EXPECT_EQ(DropDownSelection(list), 2);
    EXPECT_EQ(HeardOf(MsgCommand).size(), 1u);

    // This call stands in for the user, so unlike DropDownSelect it sends the notice. Index 5 is
    // refused because only items 0 to 2 exist.
    EXPECT_TRUE(ChooseControlItem(list, 1));
    EXPECT_EQ(DropDownSelection(list), 1);
    EXPECT_EQ(HeardOf(MsgCommand).size(), 2u);
    EXPECT_FALSE(ChooseControlItem(list, 5));
}

TEST_F(DialogControls, TabsAreOwnerDrawnAndATapOnAnotherTabNotifies) {
    ASSERT_TRUE(Open());
    Window* tabs = Control(14);
    for (int i = 0; i < 3; ++i) TabInsertItem(tabs, i, i == 0 ? u"Easy" : i == 1 ? u"Medium" : u"Hard");
    TabSelect(tabs, 1);
    // Forgets the draw requests of earlier painting, so the count below covers this one repaint: a
    // request for each tab, in index order.
    heard.clear();
    InvalidateWindow(tabs);
    testing_support::RunUntilIdle();
    const std::vector<Heard> drawn = HeardOf(MsgDrawItem);
    ASSERT_EQ(drawn.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn[size_t(i)].Item, i);
        EXPECT_EQ(drawn[size_t(i)].Selected, i == 1);
        EXPECT_TRUE(RectsEqual(drawn[size_t(i)].Box, TabItemRect(tabs, i)));
    }
    // Tabs share one width; the chosen one is two pixels wider each side.
    const Rect first = TabItemRect(tabs, 0), chosen = TabItemRect(tabs, 1), last = TabItemRect(tabs, 2);
    EXPECT_EQ(first.Right - first.Left + 4, chosen.Right - chosen.Left);
    EXPECT_EQ(last.Right - last.Left, first.Right - first.Left);
    char16_t text[21];
    EXPECT_EQ(TabItemText(tabs, 1, text, 21), 6);
    EXPECT_EQ(std::u16string(text), u"Medium");

    heard.clear();
    Tap(tabs, (last.Left + last.Right) / 2, 8);
    EXPECT_EQ(TabSelection(tabs), 2);
    ASSERT_EQ(HeardOf(MsgNotify).size(), 1u);
    EXPECT_EQ(HeardOf(MsgNotify)[0].Code, TabSelectionChanged);
    // The tab already chosen: no notice.
    EXPECT_TRUE(ChooseControlItem(tabs, 2));
    // The call above succeeds although nothing changed, so its result does not tell whether a
    // notice went out.
    EXPECT_EQ(HeardOf(MsgNotify).size(), 1u);
}

TEST_F(DialogControls, ListRowsNotifyEveryStateChangeAndTheDialogMayUndoIt) {
    ASSERT_TRUE(Open());
    Window* list = Control(15);
    ListViewInsertColumn(list, 0, 100, ColumnAlign::Left);
    ListViewInsertColumn(list, 1, 50, ColumnAlign::Right);
    for (int i = 0; i < 4; ++i) ListViewInsertItem(list, i, u"");
    // The row comes before the column. Two columns were inserted, so column 1 takes the text and
    // column 2 is refused.
    EXPECT_TRUE(ListViewSetItemText(list, 2, 1, u"99"));
    EXPECT_FALSE(ListViewSetItemText(list, 2, 2, u"x"));
    EXPECT_EQ(ListViewItemText(list, 2, 1), u"99");
    // The dialog takes the selection off odd rows again, as the table does.
    extra = [list](Window*, uint32_t message, uintptr_t, intptr_t lparam) {
        if (message == MsgNotify && NoticeOf(lparam)->Code == ListItemChanged) {
            const ListItemNotice* n = ListNoticeOf(lparam);
            // The last argument names the bits to change and the one before it their new values,
            // so the focus bit survives. The notice this sends no longer carries ListItemSelected,
            // so the hook does not act on it again.
            if ((n->Item & 1) && (n->NewState & ListItemSelected)) ListViewSetItemState(list, n->Item, 0, ListItemSelected);
        }
        return false;
    };
    heard.clear();
    Tap(list, 20, 1 + 15 * 2 + 5);  // row 2
    EXPECT_EQ(ListViewItemState(list, 2, ListItemSelected), ListItemSelected);
    Tap(list, 20, 1 + 15 * 3 + 5);  // row 3: taken off at once; row 2 lost it first
    EXPECT_EQ(ListViewItemState(list, 3, ListItemSelected), 0u);
    EXPECT_EQ(ListViewItemState(list, 2, ListItemSelected), 0u);
    // The four notices are: row 2 gains selection and focus; row 2 loses them when row 3 is
    // tapped; row 3 is changed by that tap; row 3 loses the selection through the hook and keeps
    // the focus.
    const std::vector<Heard> changes = HeardOf(MsgNotify);
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].Item, 2);
    EXPECT_EQ(changes[0].NewState, ListItemSelected | ListItemFocused);
    EXPECT_EQ(changes[1].Item, 2);
    EXPECT_EQ(changes[1].OldState, ListItemSelected | ListItemFocused);
    EXPECT_EQ(changes[2].Item, 3);
    EXPECT_EQ(changes[3].Item, 3);
    EXPECT_EQ(changes[3].NewState, ListItemFocused);

    // Clearing every row notifies only the rows that change.
    ListViewSetItemState(list, 0, ListItemSelected, ListItemSelected);
    heard.clear();
    // Row -1 means every row. Row 0 is even, so the hook left its selection alone, and it is the
    // only row with a bit to lose.
    ListViewSetItemState(list, -1, 0, ListItemSelected);
    ASSERT_EQ(HeardOf(MsgNotify).size(), 1u);
    EXPECT_EQ(HeardOf(MsgNotify)[0].Item, 0);
}

TEST_F(DialogControls, ASelectedRowIsHighlightedAcrossEveryColumnWithFullRowSelection) {
    ASSERT_TRUE(Open());
    Window* list = Control(15);
    ListViewInsertColumn(list, 0, 60, ColumnAlign::Left);
    ListViewInsertColumn(list, 1, 60, ColumnAlign::Right);
    ListViewInsertItem(list, 0, u"");
    ListViewSetItemState(list, 0, ListItemSelected, ListItemSelected);
    const Colour highlight = SystemColour(SystemColourRole::Highlight);
    // Samples row 0, whose text is empty, so only background is read. With columns of 60 pixels, x
    // 10 falls in the first and x 90 in the second.
    auto pixel = [&](int x) { return WindowPixel(dialog_, list->Bounds.Left + x, list->Bounds.Top + 8); };
    testing_support::RunUntilIdle();
    EXPECT_EQ(pixel(10), highlight);
    EXPECT_NE(pixel(90), highlight);
    ListViewSetFullRowSelect(list, true);
    testing_support::RunUntilIdle();
    EXPECT_EQ(pixel(90), highlight);
}

TEST_F(DialogControls, AModalDialogDisablesItsOwnerUntilItEnds) {
    testing_support::WindowOptions options;
    Window* owner = testing_support::MakeWindow(options);
    testing_support::RunUntilIdle();
    ASSERT_EQ(ActiveWindow(), owner);
    // Starts as true, so the later check can pass only if the hook ran and saw the owner disabled.
    bool ownerEnabledInside = true;
    Window* inside = nullptr;
    extra = [&](Window* dialog, uint32_t message, uintptr_t wparam, intptr_t) {
        if (message == MsgInitDialog) {
            ownerEnabledInside = owner->Enabled;
            // Stays null unless the owner is right and exactly one dialog is open, so the later
            // non-null check covers both conditions.
            inside = dialog->Owner == owner && OpenDialogCount() == 1 ? dialog : nullptr;
            return true;
        }
        if (message == MsgCommand && LowWord(wparam) == 12) EndDialog(dialog, 42);
        return false;
    };
    // The "user" taps the button once the dialog waits for input.
    bool tapped = false;
    headless::SetInputSource([&] {
        // One tap is enough; from then on the source reports that it has no more input.
        if (tapped) return false;
        tapped = true;
        Window* button = TopDialogControl(12);
        if (!button) return false;
        const Point at = ClientToScreen(button, {4, 4});
        headless::PushTap(at.X, at.Y);
        return true;
    });
    // The tap becomes a command from button 12, the hook answers it with EndDialog, and the 42
    // given there comes back as the result.
    EXPECT_EQ(RunModalDialog(TestDialogId, owner, TestDialogProc), 42);
    // The source refers to locals of this test, so it is removed before they go out of scope.
    headless::SetInputSource(nullptr);
    EXPECT_FALSE(ownerEnabledInside);
    ASSERT_NE(inside, nullptr);
    EXPECT_TRUE(owner->Enabled);
    EXPECT_FALSE(IsWindow(inside));
    EXPECT_EQ(TopDialog(), nullptr);
    EXPECT_EQ(OpenDialogCount(), 0);
    EXPECT_EQ(ActiveWindow(), owner);
    // An id that cannot be opened returns DialogFailed instead of waiting.
    EXPECT_EQ(RunModalDialog(4242, owner, TestDialogProc), DialogFailed);
}

TEST_F(DialogControls, AnEndFromOutsideAnyMessageEndsTheLoopAtOnce) {
    int calls = 0;
    headless::SetInputSource([&] {
        // A second call would mean that the loop asked for input again after the dialog had ended.
        // EndDialog runs here outside any message, so the loop has to notice the end by itself.
        if (calls++ > 0) return false;
        EndDialog(TopDialog(), 5);
        return true;
    });
    EXPECT_EQ(RunModalDialog(TestDialogId, nullptr, TestDialogProc), 5);
    headless::SetInputSource(nullptr);
    EXPECT_EQ(calls, 1);
}

}  // namespace

// The window system's messages on the headless backend: creation and
// destruction, the queue's order, quit, keys, stylus input and hit-testing.
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/message/message.h"
#include "platform/message/timer.h"
#include "platform/window/window.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"
#include "tests/support/window_recorder.h"

namespace {

using namespace platform;
using namespace testing_support;

// Drives real windows through a backend without a display and checks which messages reach them, in
// which order and with which parameters. Windows from MakeWindow record what they receive in a
// shared log; Of picks out one message for one window, while IdsFor lists a window's messages
// except the ids passed to it. Tests usually build their windows, clear the log so that creation
// messages do not count, queue input or posts, and let RunUntilIdle deliver them. The backend is
// installed and removed around each test, so windows and queued messages do not carry over.
class WindowMessages : public ::testing::Test {
protected:
    void SetUp() override {
        headless::InstallHeadless(1000);
        ClearLog();
    }
    void TearDown() override { headless::UninstallHeadless(); }
};

TEST_F(WindowMessages, CreationSendsCreateSizeThenActivatesInTheProgramArea) {
    WindowOptions options;
    options.DefaultPlacement = true;
    options.Title = u"Tessaloom";
    Window* main = MakeWindow(options);
    ASSERT_TRUE(IsWindow(main));
    Rect r = WindowScreenRect(main);
    EXPECT_EQ(r.Left, 0);
    EXPECT_EQ(r.Top, 26);
    EXPECT_EQ(r.Right, 240);
    EXPECT_EQ(r.Bottom, 294);
    // The focus message is left out of the list because it is a by-product of handling the
    // activation. What remains is the order a window procedure can count on: it knows its size
    // before it becomes active.
    EXPECT_EQ(IdsFor(main, {MsgSetFocus}), (std::vector<uint32_t>{MsgCreate, MsgSize, MsgActivate}));
    auto size = Of(main, MsgSize);
    EXPECT_EQ(LowWord(static_cast<uintptr_t>(size[0].LParam)), 240u);
    // The size message packs the width into the low word and the height into the high word. The
    // height is that of the program area, 294 - 26 = 268, not of the whole screen.
    EXPECT_EQ(HighWord(static_cast<uintptr_t>(size[0].LParam)), 268u);
    EXPECT_EQ(ActiveWindow(), main);
    EXPECT_EQ(FocusedWindow(), main);  // default processing of the activation
    EXPECT_EQ(FindTopLevelWindow("TestWindow", u"Tessaloom"), main);
    EXPECT_EQ(FindTopLevelWindow("TestWindow", u"Other"), nullptr);
    EXPECT_EQ(FindTopLevelWindow("Other", u"Tessaloom"), nullptr);
}

TEST_F(WindowMessages, ARefusedCreationLeavesNoWindow) {
    // A behaviour returns true when it has handled the message and set the result, and false to
    // leave the message to the usual processing. Answering -1 to the creation message is what
    // refuses the window.
    Behaviour refuse = [](Window*, uint32_t m, uintptr_t, intptr_t, intptr_t& result) {
        if (m != MsgCreate) return false;
        result = -1;
        return true;
    };
    WindowOptions options;
    options.Does = &refuse;
    EXPECT_EQ(MakeWindow(options), nullptr);
    EXPECT_EQ(LastWindowError(), WindowError::CreateRefused);
    EXPECT_TRUE(TopLevelWindows().empty());
    // A refused window must not leave a drawing context behind either.
    EXPECT_EQ(OutstandingWindowContexts(), 0);
}

TEST_F(WindowMessages, ClassesAreRegisteredOnce) {
    WindowClass c{"Tessaloom", RecordingProc};
    EXPECT_TRUE(RegisterWindowClass(c));
    EXPECT_FALSE(RegisterWindowClass(c));
    EXPECT_EQ(LastWindowError(), WindowError::ClassExists);
    EXPECT_FALSE(RegisterWindowClass(WindowClass{"", RecordingProc}));
    WindowSpec spec;
    spec.ClassName = "Tessaloom";
    EXPECT_NE(CreateWindow(spec), nullptr);
    spec.ClassName = "Unknown";
    EXPECT_EQ(CreateWindow(spec), nullptr);
    EXPECT_EQ(LastWindowError(), WindowError::ClassNotFound);
}

TEST_F(WindowMessages, PostedMessagesKeepTheirOrderAndQuitComesAfterThem) {
    Window* w = MakeWindow({});
    ClearLog();
    PostToWindow(w, MsgUser + 1);
    // Posted between the two messages on purpose. If quit took its turn in the queue, the loop
    // would end before the second message arrived.
    PostQuit(3);
    PostToWindow(w, MsgUser + 2);
    EXPECT_EQ(RunUntilIdle(), LoopEnd::Quit);
    EXPECT_EQ(QuitCode(), 3);
    EXPECT_EQ(IdsFor(w, {MsgPaint}), (std::vector<uint32_t>{MsgUser + 1, MsgUser + 2}));
    // Nothing else is pending: the next run finds only the end of input.
    EXPECT_EQ(RunUntilIdle(), LoopEnd::NoMoreInput);
}

TEST_F(WindowMessages, SendCallsAtOnceAndDeadWindowsGetNothing) {
    Behaviour answer = [](Window*, uint32_t m, uintptr_t w, intptr_t, intptr_t& result) {
        if (m != MsgUser) return false;
        // Doubling the parameter makes the answer recognisable: 21 must come back from the send as
        // 42, so the zero after the destruction cannot be mistaken for it.
        result = static_cast<intptr_t>(w * 2);
        return true;
    };
    WindowOptions options;
    options.Does = &answer;
    Window* w = MakeWindow(options);
    EXPECT_EQ(SendToWindow(w, MsgUser, 21), 42);
    // Queued while the window is alive and not yet delivered when it is destroyed.
    PostToWindow(w, MsgUser + 5);
    DestroyWindow(w);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(SendToWindow(w, MsgUser, 21), 0);
    EXPECT_FALSE(PostToWindow(w, MsgUser));
    EXPECT_FALSE(SetWindowTimer(w, 1, 10));
    // Cleared after the destruction, whose own messages would otherwise be in the log. Anything
    // recorded from here on could only be the message queued earlier.
    ClearLog();
    RunUntilIdle();
    EXPECT_TRUE(Log().empty());  // the queued message went with the window
}

TEST_F(WindowMessages, CloseDestroysTheWindowItsChildrenAndWhatItOwns) {
    Window* main = MakeWindow({});
    WindowOptions childOptions;
    childOptions.Parent = main;
    childOptions.Bounds = {10, 10, 50, 30};
    Window* child = MakeWindow(childOptions);
    WindowOptions ownedOptions;
    ownedOptions.Owner = main;
    Window* owned = MakeWindow(ownedOptions);
    // Gives the child a running timer, so that the end of the test can show that closing the
    // parent cancelled it.
    SetWindowTimer(child, 7, 10);
    ClearLog();
    // No behaviour is set, so default processing answers the close request by destroying the
    // window.
    PostToWindow(main, MsgClose);
    RunUntilIdle();
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(owned));
    ASSERT_EQ(Of(main, MsgDestroy).size(), 1u);
    ASSERT_EQ(Of(child, MsgDestroy).size(), 1u);
    ASSERT_EQ(Of(owned, MsgDestroy).size(), 1u);
    // The owned window goes first, the child after its parent.
    std::vector<Window*> order;
    // The log is shared by all windows, so filtering it by message keeps the order across them.
    for (const Received& r : Log())
        if (r.Id == MsgDestroy) order.push_back(r.Window);
    EXPECT_EQ(order, (std::vector<Window*>{owned, main, child}));
    uint32_t due = 0;
    EXPECT_FALSE(NextTimerDue(due));
    EXPECT_EQ(ActiveWindow(), nullptr);
}

TEST_F(WindowMessages, AWindowMayDestroyItsParentFromInsideItsOwnMessage) {
    Window* main = MakeWindow({});
    std::string classAfter;
    Behaviour closeAll = [&](Window* w, uint32_t m, uintptr_t, intptr_t, intptr_t& result) {
        if (m != MsgUser) return false;
        // Destroys the parent and with it the child whose message is being handled, so w is
        // already a dead window when the next line reads it.
        DestroyWindow(w->Parent);
        classAfter = w->ClassName;  // the record outlives the message that destroyed it
        result = 0;
        return true;
    };
    WindowOptions childOptions;
    childOptions.Parent = main;
    childOptions.Bounds = {0, 0, 10, 10};
    childOptions.Does = &closeAll;
    Window* child = MakeWindow(childOptions);
    PostToWindow(child, MsgUser);
    // These two wait behind the message that destroys both windows, so neither may be delivered.
    PostToWindow(child, MsgUser + 1);
    PostToWindow(main, MsgUser + 1);
    // Posting only queues, so clearing here removes the creation messages and loses none of the
    // three posts.
    ClearLog();
    RunUntilIdle();
    EXPECT_EQ(classAfter, "TestWindow");
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_TRUE(Of(child, MsgUser + 1).empty());
    EXPECT_TRUE(Of(main, MsgUser + 1).empty());
    EXPECT_EQ(Of(child, MsgDestroy).size(), 1u);
}

TEST_F(WindowMessages, KeysGoToTheFocusAndTranslateTypesTheirCharacter) {
    Window* main = MakeWindow({});
    WindowOptions editOptions;
    editOptions.Parent = main;
    editOptions.Bounds = {0, 0, 100, 20};
    Window* edit = MakeWindow(editOptions);
    // Activation gave the focus to the main window, so it has to be moved to the child explicitly.
    FocusWindow(edit);
    ClearLog();
    InputEvent key;
    key.Kind = InputKind::KeyDown;
    key.Key = 'A';
    // A key press carries its character along, so it gives a key message followed by a character
    // message. The text event below has no key and gives only a character, which makes three
    // messages in all.
    key.Char = u'a';
    headless::PushInput(key);
    InputEvent text;
    text.Kind = InputKind::TextChar;
    text.Char = u'\u00e9';
    headless::PushInput(text);
    RunUntilIdle();
    // The parent sees none of the input: keys the child does not handle are not passed up.
    EXPECT_TRUE(IdsFor(main, {MsgPaint}).empty());
    ASSERT_EQ(IdsFor(edit, {MsgPaint}), (std::vector<uint32_t>{MsgKeyDown, MsgChar, MsgChar}));
    auto chars = Of(edit, MsgChar);
    EXPECT_EQ(chars[0].WParam, uintptr_t{u'a'});
    EXPECT_EQ(chars[1].WParam, uintptr_t{0xE9});
}

TEST_F(WindowMessages, StylusGoesToTheDeepestEnabledWindowInClientCoordinates) {
    Window* main = MakeWindow({});  // (0,26)-(240,294)
    WindowOptions panelOptions;
    panelOptions.Parent = main;
    panelOptions.Bounds = {20, 30, 220, 130};
    Window* panel = MakeWindow(panelOptions);
    WindowOptions buttonOptions;
    buttonOptions.Parent = panel;
    buttonOptions.Bounds = {10, 10, 60, 40};
    Window* button = MakeWindow(buttonOptions);
    // Child bounds are relative to the parent, so the button's screen origin is (0 + 20 + 10, 26 +
    // 30 + 10) = (30, 66). With its size of 50 by 30 it reaches to (80, 96), and (35, 70) falls
    // inside. The next point lies left of the button but still within the panel, which starts at
    // (20, 56).
    EXPECT_EQ(WindowAtScreenPoint({35, 70}), button);
    EXPECT_EQ(WindowAtScreenPoint({25, 60}), panel);
    EXPECT_EQ(WindowAtScreenPoint({5, 30}), main);
    EXPECT_EQ(WindowAtScreenPoint({5, 10}), nullptr);  // the navigation bar is the shell's
    ClearLog();

    // Press on the button, slide out of it and lift: the button keeps the stylus.
    headless::PushInput({InputKind::StylusDown, 35, 70});
    // Row 300 is below the main window, which ends at 294, so only the capture can still bring
    // these events to the button.
    headless::PushInput({InputKind::StylusMove, 5, 300});
    headless::PushInput({InputKind::StylusUp, 5, 300});
    RunUntilIdle();
    auto down = Of(button, MsgLButtonDown);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(PointX(down[0].LParam), 5);   // 35 - 20 - 10
    EXPECT_EQ(PointY(down[0].LParam), 4);   // 70 - 26 - 30 - 10
    auto up = Of(button, MsgLButtonUp);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(PointX(up[0].LParam), -25);   // signed: left of the button
    // Measured from the button's screen origin of (30, 66): 5 - 30 = -25 and 300 - 66 = 234.
    EXPECT_EQ(PointY(up[0].LParam), 234);
    EXPECT_EQ(Of(button, MsgMouseMove).size(), 1u);
    // Lifting the stylus ends the capture, so the next press is hit-tested afresh.
    EXPECT_EQ(StylusCapture(), nullptr);

    // A disabled button swallows the press; it reaches neither it nor its parent.
    EnableWindow(button, false);
    ClearLog();
    headless::PushTap(35, 70);
    RunUntilIdle();
    EXPECT_TRUE(Of(button, MsgLButtonDown).empty());
    EXPECT_TRUE(Of(panel, MsgLButtonDown).empty());
    EXPECT_TRUE(Of(main, MsgLButtonDown).empty());
}

TEST_F(WindowMessages, APressOnAnInactiveWindowActivatesItFirst) {
    Window* back = MakeWindow({});
    WindowOptions frontOptions;
    // Covers only rows 200 to 293, which leaves the upper part of the other window free to be
    // tapped.
    frontOptions.Bounds = {0, 200, 240, 294};
    Window* front = MakeWindow(frontOptions);
    ASSERT_EQ(ActiveWindow(), front);
    ClearLog();
    headless::PushTap(10, 50);  // on `back` only
    RunUntilIdle();
    EXPECT_EQ(ActiveWindow(), back);
    // Keeps the window with each id, since what matters is the order across both windows: the old
    // one is deactivated, the new one activated, and only then does the press arrive.
    std::vector<std::pair<Window*, uint32_t>> seen;
    for (const Received& r : Log())
        if (r.Id == MsgActivate || r.Id == MsgLButtonDown) seen.push_back({r.Window, r.Id});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(front, MsgActivate));
    EXPECT_EQ(seen[1], std::make_pair(back, MsgActivate));
    EXPECT_EQ(seen[2], std::make_pair(back, MsgLButtonDown));
    // The low word tells how the activation came about, here by a press and not by a call.
    EXPECT_EQ(LowWord(Of(back, MsgActivate)[0].WParam), ActivateByStylus);
    EXPECT_EQ(TopLevelWindows().back(), back);  // raised
}

TEST_F(WindowMessages, AScreenResizeResizesTheProgramWindow) {
    WindowOptions options;
    options.DefaultPlacement = true;
    Window* main = MakeWindow(options);
    ClearLog();
    InputEvent resize;
    resize.Kind = InputKind::Resize;
    resize.Width = 320;
    resize.Height = 240;
    headless::PushInput(resize);
    RunUntilIdle();
    auto sizes = Of(main, MsgSize);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LowWord(static_cast<uintptr_t>(sizes[0].LParam)), 320u);
    // The bars keep their 26 rows at the top and bottom, so a screen 240 high leaves 240 - 52 =
    // 188 for the window.
    EXPECT_EQ(HighWord(static_cast<uintptr_t>(sizes[0].LParam)), 188u);
    EXPECT_EQ(headless::FramebufferWidth(), 320);
    EXPECT_EQ(headless::FramebufferHeight(), 240);
}

TEST_F(WindowMessages, ACloseRequestGoesToTheProgramWindowEvenFromADialog) {
    Window* main = MakeWindow({});
    WindowOptions dialogOptions;
    dialogOptions.Owner = main;
    Window* dialog = MakeWindow(dialogOptions);
    ASSERT_EQ(ActiveWindow(), dialog);
    ClearLog();
    headless::PushInput({InputKind::CloseRequest});
    RunUntilIdle();
    // The dialog is the active window, yet the request goes to its owner. Default processing then
    // destroys the owner, and the dialog goes with it because it is owned.
    EXPECT_EQ(Of(main, MsgClose).size(), 1u);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(IsWindow(dialog));
}

}  // namespace

// A fixture for the game's dialogs on the headless backend: the shell, a
// main window standing in for the program's, fresh records, a pinned date,
// and an input source that answers message boxes as a test says.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/dialog/dialog_message_box.h"
#include "platform/dialog/dialog_template_window.h"
#include "platform/headless/headless_backend.h"
#include "platform/shell/shell.h"
#include "platform/system/system_date.h"
#include "state/record_storage.h"
#include "state/records.h"
#include "state/run_state.h"
#include "tests/support/window_recorder.h"
#include "ui/colour_scheme.h"

namespace dialog_testing {

inline platform::SystemDate PinnedDate() { return {2004, 7, 28}; }

class GameDialogs : public testing::Test {
protected:
    void SetUp() override {
        platform::headless::InstallHeadless(0);
        ASSERT_TRUE(platform::StartShell());
        SetRecordDefaults();
        ApplyColourScheme();
        platform::SetDateSource(PinnedDate);
        ResetRunState();
        testing_support::WindowOptions options;
        options.DefaultPlacement = true;
        ThisRun.MainWindow = testing_support::MakeWindow(options);
        testing_support::RunUntilIdle();
        platform::headless::SetInputSource([this] { return AnswerBox(); });
    }
    void TearDown() override {
        platform::headless::SetInputSource(nullptr);
        if (platform::IsWindow(dialog_)) platform::DestroyWindow(dialog_);
        ResetRunState();
        platform::SetDateSource(nullptr);
        platform::StopShell();
        platform::headless::UninstallHeadless();
    }

    // Makes the dialog without its loop, as the runner would over MainWindow.
    platform::Window* Open(int id, platform::DialogProc proc) {
        dialog_ = platform::CreateDialogFromTemplate(id, ThisRun.MainWindow, proc);
        testing_support::RunUntilIdle();
        return dialog_;
    }
    platform::Window* Control(int id) { return platform::DialogControl(dialog_, id); }
    // The Done button's command.
    void Done() { platform::SendToWindow(dialog_, platform::MsgCommand, platform::DoneCommand, 0); }

    // Each message box that opens is recorded and answered with `answer_`,
    // by a tap on its button.
    bool AnswerBox() {
        platform::Window* box = platform::OpenMessageBox();
        if (!box) return false;
        boxes_.push_back(platform::MessageBoxText(box));
        captions_.push_back(platform::MessageBoxCaption(box));
        const platform::Rect button = platform::MessageBoxButtonRect(box, answer_);
        if (platform::RectIsEmpty(button)) return false;
        platform::headless::PushTap((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2);
        return true;
    }

    platform::Window* dialog_ = nullptr;
    int answer_ = platform::AnswerNo;
    std::vector<std::u16string> boxes_;
    std::vector<std::u16string> captions_;
};

}  // namespace dialog_testing

// The help command: the page found, opened in the platform's help viewer.
#include "app/help.h"

#include <filesystem>

#include "app/app_texts.h"
#include "app/main_window.h"
#include "platform/dialog/dialog_message_box.h"
#include "platform/help/help_viewer.h"
#include "state/run_state.h"

#ifndef TESSALOOM_DATA_DIR
// Builds the help page's path and starts the viewer on it, or shows the web address when the page
// is missing. A build may define this folder itself; it is used while help_folder is empty.
#define TESSALOOM_DATA_DIR "/usr/local/share/tessaloom"
#endif

namespace {
std::string help_folder;
}

std::string HelpFolderNear(const std::string& programPath) {
    std::error_code error;
    const std::filesystem::path bin = std::filesystem::path(programPath).parent_path();
    for (const std::filesystem::path& root : {bin.parent_path(), bin.parent_path().parent_path()}) {
        const std::filesystem::path folder = root / "share" / "tessaloom";
        if (std::filesystem::is_regular_file(folder / HelpFileName, error)) return folder.string();
    }
    return {};
}

void SetHelpFolder(std::string_view folder) { help_folder = std::string(folder); }

std::string HelpFilePath() {
    std::string path = help_folder.empty() ? std::string(TESSALOOM_DATA_DIR) : help_folder;
    // The file name is appended directly, so "/data" needs a slash added, while "/data/" is left
    // alone.
    if (!path.empty() && path.back() != '/') path += '/';
    return path + std::string(HelpFileName);
}

void ShowHelp(bool atStart) {
    const std::string_view anchor = atStart ? HelpAnchorAtStart : HelpAnchorContents;
    const std::string path = HelpFilePath();
    // A page that is there but cannot be read is as good as missing: the
    // user who asked is told rather than left with nothing.
    if (platform::HelpFileExists(path) && platform::StartHelpViewer(path, anchor, ThisRun.MainWindow)) return;
    if (atStart) return;
    std::u16string text(HelpMissingIntro);
    text += u"\n\n";
    text += MakerWebAddress;
    platform::ShowMessageBox({ThisRun.MainWindow, HelpMissingCaption, text, platform::MessageBoxButtons::Ok,
                              platform::MessageBoxIcon::None, platform::AnswerOk});
}

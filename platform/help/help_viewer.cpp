// The help viewer slot and the help file's existence test.
#include "platform/help/help_viewer.h"

#include <sys/stat.h>

namespace platform {

namespace {
// Two process-wide function pointers, set by a backend, decide how a help page is tested for and
// shown. While the starter is null a request answers false; while the test is null the file system
// decides.
HelpViewerStarter current_starter = nullptr;
HelpPageTest current_test = nullptr;
}

void SetHelpPageTest(HelpPageTest test) { current_test = test; }

void SetHelpViewerStarter(HelpViewerStarter starter) { current_starter = starter; }

bool StartHelpViewer(const std::string& path, std::string_view anchor) {
    if (current_starter == nullptr) return false;
    current_starter(path, anchor);
    return true;
}

bool HelpFileExists(const std::string& path) {
    // An empty path fails before the installed test is asked.
    if (current_test != nullptr) return !path.empty() && current_test(path);
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace platform

// Recording the help viewer's starts for the headless backend.
#include "platform/headless/help_viewer_log.h"

#include "platform/help/help_viewer.h"

namespace platform::headless {

namespace {

std::vector<HelpViewerStart> starts;

void RecordStart(const std::string& path, std::string_view anchor) {
    starts.push_back({path, std::string(anchor)});
}

}  // namespace

void InstallHelpViewerLog() { SetHelpViewerStarter(RecordStart); }

const std::vector<HelpViewerStart>& HelpViewerStarts() { return starts; }

void ClearHelpViewerStarts() { starts.clear(); }

}  // namespace platform::headless

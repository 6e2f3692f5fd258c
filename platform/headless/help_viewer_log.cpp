// Recording the pages the help viewer opens, for the headless backend.
#include "platform/headless/help_viewer_log.h"

#include "platform/help/help_viewer.h"

namespace platform::headless {

namespace {

std::vector<HelpViewerStart> starts;

void RecordStart(const std::string& path, std::string_view anchor) {
    starts.push_back({path, std::string(anchor)});
}

}  // namespace

void InstallHelpViewerLog() { SetHelpViewerListener(RecordStart); }

const std::vector<HelpViewerStart>& HelpViewerStarts() { return starts; }

void ClearHelpViewerStarts() { starts.clear(); }

}  // namespace platform::headless

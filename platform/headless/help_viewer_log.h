// The headless backend's log of the help viewer: each page it opens, so
// tests and scripts can see what was shown.
#pragma once

#include <string>
#include <vector>

namespace platform::headless {

struct HelpViewerStart {
    std::string Path;
    std::string Anchor;
};

// Installs the recording listener (platform::SetHelpViewerListener).
void InstallHelpViewerLog();
// Every request since installation or the last clear, oldest first.
const std::vector<HelpViewerStart>& HelpViewerStarts();
void ClearHelpViewerStarts();

}  // namespace platform::headless

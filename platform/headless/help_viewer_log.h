// The headless backend's help viewer: records each request instead of
// starting a program, so tests and scripts can see what would have opened.
#pragma once

#include <string>
#include <vector>

namespace platform::headless {

struct HelpViewerStart {
    std::string Path;
    std::string Anchor;
};

// Installs the recording starter (platform::SetHelpViewerStarter).
void InstallHelpViewerLog();
// Every request since installation or the last clear, oldest first.
const std::vector<HelpViewerStart>& HelpViewerStarts();
void ClearHelpViewerStarts();

}  // namespace platform::headless

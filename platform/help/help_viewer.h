// The help viewer: the program asks for its help page to be shown at an
// anchor. The backend installs the starter that does it (the desktop opens
// the system's viewer; the headless backend only records the request);
// without a starter nothing is shown.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Shows the page at `path` (an absolute file path) scrolled to `anchor`
// (without '#'). Must return at once: nothing waits for the viewer.
using HelpViewerStarter = void (*)(const std::string& path, std::string_view anchor);

// Called by a backend once, before the program starts; nullptr removes it.
void SetHelpViewerStarter(HelpViewerStarter starter);

// Called by the help command after HelpFileExists said yes. False when no
// starter is installed.
bool StartHelpViewer(const std::string& path, std::string_view anchor);

// True when the page at `path` is there (the help command's test before it
// starts the viewer): by default when `path` names an existing regular file.
bool HelpFileExists(const std::string& path);

// A backend whose pages are not files of this machine (the web page, whose
// help page is shipped beside it) installs its own test; nullptr puts back
// the file test.
using HelpPageTest = bool (*)(const std::string& path);
void SetHelpPageTest(HelpPageTest test);

}  // namespace platform

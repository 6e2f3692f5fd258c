// The help viewer of the platform, as the device had one: the program asks
// for its help page to be shown at an anchor, and the page opens in a
// top-level window of the device screen over the program's windows. It
// takes the activation as another program coming to the front would (so the
// window it covers is deactivated) and gives it back when it closes. No
// other program is ever started.
#pragma once

#include <string>
#include <string_view>

#include "platform/window/window.h"

namespace platform {

// Opens the page at `path` (a file path) scrolled to `anchor` (without '#';
// the top when the page has no such anchor) in the viewer, owned by the
// top-level window of `owner` (the program's main window; may be null). An
// open viewer shows the new page instead. Returns at once: nothing waits for
// the viewer. False when the page cannot be read.
bool StartHelpViewer(const std::string& path, std::string_view anchor, Window* owner = nullptr);

// True when the page at `path` is there (the help command's test before it
// opens the viewer): `path` names a regular file.
bool HelpFileExists(const std::string& path);

// A page the program carries in itself, read as the file at `path` (the web
// page has no file system: its help is compiled in). `bytes` must outlive
// every use (a resource does). An empty `bytes` forgets it.
void SetBuiltInHelpPage(const std::string& path, std::string_view bytes);

// Told each time the viewer opens a page (the headless backend logs it);
// nullptr removes it.
using HelpViewerListener = void (*)(const std::string& path, std::string_view anchor);
void SetHelpViewerListener(HelpViewerListener listener);

// The open viewer's window, or null.
Window* OpenHelpViewer();
// Closes the open viewer as its Done button would. False when none is open.
bool CloseHelpViewer();

// What the viewer shows, for tests and the driver: the page's scroll
// position (pixels from its top), whether Back has somewhere to go, and the
// screen rectangles of its Back button and of the first visible link to an
// anchor (empty when hidden).
int HelpViewerScroll();
bool HelpViewerCanGoBack();
Rect HelpViewerBackRect();
Rect HelpViewerLinkRect(std::string_view anchor);

}  // namespace platform

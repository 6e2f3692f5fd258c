// Starting the desktop's help viewer: the help page's URL and a detached
// child process started without a shell.
#pragma once

#include <string>
#include <string_view>

namespace platform::sdl {

// "file://" and the absolute, percent-encoded path, then "#" and the anchor
// (none when the anchor is empty). A relative path is taken from the
// current folder.
std::string FileUrl(std::string_view path, std::string_view anchor);

// Starts `program` (looked up in PATH) with one argument, stdin from
// /dev/null, without waiting; a thread of its own reaps it when it ends.
// False when it could not be started.
bool StartDetached(const char* program, const std::string& argument);

// Installs the desktop's help viewer starter (platform::SetHelpViewerStarter):
// "xdg-open" with the page's file URL and anchor. Called once by the desktop
// program before it starts.
void InstallDesktopHelpViewer();

}  // namespace platform::sdl

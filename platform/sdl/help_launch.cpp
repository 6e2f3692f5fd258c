// The help viewer on the desktop: xdg-open with the help page's file URL.
//
// The child is started with posix_spawnp and an argument vector, so no shell
// ever reads the path. It is reaped by a detached thread blocked in waitpid
// on its pid alone: ignoring SIGCHLD would change how every child of the
// process is treated (and break anyone's waitpid), and a double fork would
// mean fork() in a process that already runs SDL's threads.
#include "platform/sdl/help_launch.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <thread>

#include "platform/system/debug.h"
#include "platform/help/help_viewer.h"

extern char** environ;

namespace platform::sdl {
namespace {

// RFC 3986 unreserved characters and the path separator stay as they are.
void AppendEncoded(std::string& out, std::string_view text, bool keepSlash) {
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '.' || c == '_' || c == '~' || (keepSlash && c == '/');
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
}

}  // namespace

std::string FileUrl(std::string_view path, std::string_view anchor) {
    std::string absolute(path);
    if (absolute.empty() || absolute[0] != '/') {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd)) absolute = std::string(cwd) + "/" + absolute;
    }
    std::string url = "file://";
    AppendEncoded(url, absolute, true);
    if (!anchor.empty()) {
        url += '#';
        AppendEncoded(url, anchor, false);
    }
    return url;
}

bool StartDetached(const char* program, const std::string& argument) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument.c_str()), nullptr};
    pid_t child = 0;
    int error = posix_spawnp(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    std::thread([child] {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

namespace {

void OpenWithSystemViewer(const std::string& path, std::string_view anchor) {
    // The program has no way to show a failure here (the handheld did not
    // look either), but a missing xdg-open deserves a line of diagnostics.
    if (!StartDetached("xdg-open", FileUrl(path, anchor))) {
        DebugOutput("tessaloom: cannot start xdg-open for the help page\n");
    }
}

}  // namespace

void InstallDesktopHelpViewer() { SetHelpViewerStarter(OpenWithSystemViewer); }

}  // namespace platform::sdl

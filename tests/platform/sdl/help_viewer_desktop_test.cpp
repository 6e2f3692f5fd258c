// The desktop program's help (SDL's dummy video driver, keys and the mouse
// pushed as SDL events in real time): the first start and F1 show the
// platform's viewer on the window's screen, a mouse drag scrolls it, and no
// other program is started for it, not even when a viewer program is on the
// PATH.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/help.h"
#include "app/program.h"
#include "platform/backend.h"
#include "platform/help/help_viewer.h"
#include "platform/sdl/desktop_backend.h"
#include "platform/sdl/screen_window.h"
#include "platform/store/store.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"

namespace {

std::vector<std::string> opened;  // the anchors the viewer opened at
struct Moment {
    bool ViewerOpen;
    bool ViewerActive;
    bool ScreenIsTheViewer;  // the presented screen shows the viewer's own pixels
    int Scroll;
};
std::vector<Moment> moments;  // at each wait of the program
platform::Backend desktop;

void RecordOpen(const std::string&, std::string_view anchor) { opened.emplace_back(anchor); }

platform::WaitResult RecordingWait(bool hasDeadline, uint32_t deadline) {
    platform::Window* viewer = platform::OpenHelpViewer();
    Moment m{viewer != nullptr, viewer != nullptr && platform::ActiveWindow() == viewer, false,
             platform::HelpViewerScroll()};
    if (viewer != nullptr) {
        m.ScreenIsTheViewer = true;
        const platform::Bitmap* screen = platform::ScreenBitmap();
        const platform::Rect at = platform::WindowScreenRect(viewer);
        for (int y = 0; y < at.Bottom - at.Top && m.ScreenIsTheViewer; y += 7)
            for (int x = 0; x < at.Right - at.Left && m.ScreenIsTheViewer; x += 5)
                m.ScreenIsTheViewer = platform::BitmapPixel(screen, at.Left + x, at.Top + y) ==
                                      platform::WindowPixel(viewer, x, y);
    }
    moments.push_back(m);
    return desktop.Wait(hasDeadline, deadline);
}

// A mouse button event at a device pixel of the window's picture.
void Mouse(uint32_t type, int x, int y) {
    const platform::sdl::Viewport view = platform::sdl::WindowViewport();
    SDL_Event event{};
    event.type = type;
    const int wx = view.Left + x * view.Scale + view.Scale / 2, wy = view.Top + y * view.Scale + view.Scale / 2;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = wx;
        event.motion.y = wy;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = wx;
        event.button.y = wy;
    }
    SDL_PushEvent(&event);
}

void PressKey(SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    SDL_PushEvent(&event);
}

TEST(DesktopHelp, TheFirstStartAndF1ShowTheViewerAndStartNoProgram) {
    char folder[] = "/tmp/tessaloom-desktop-help-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    const std::string runtime = dir + "/run", bin = dir + "/bin", marker = dir + "/a-viewer-was-started";
    mkdir(runtime.c_str(), 0700);
    mkdir(bin.c_str(), 0700);
    // A viewer program that leaves a mark if anything starts it.
    for (const char* name : {"xdg-open", "x-www-browser", "sensible-browser", "firefox", "chromium"}) {
        const std::string path = bin + "/" + name;
        std::ofstream(path) << "#!/bin/sh\ntouch '" << marker << "'\n";
        chmod(path.c_str(), 0700);
    }
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    platform::SetStoreRoot(dir + "/store");
    SetHelpFolder(TESSALOOM_SOURCE_DIR "/resources/help");
    opened.clear();
    moments.clear();

    ASSERT_TRUE(platform::InstallDesktopBackend("Tessaloom"));
    desktop = platform::CurrentBackend();
    platform::Backend wrapped = desktop;
    wrapped.Wait = RecordingWait;
    platform::InstallBackend(&wrapped);
    platform::SetHelpViewerListener(RecordOpen);
    std::thread player([] {
        SDL_Delay(400);
        PressKey(SDLK_ESCAPE);  // closes the first start's viewer
        SDL_Delay(300);
        PressKey(SDLK_F1);
        SDL_Delay(300);
        // The page dragged up by 60 pixels with the mouse.
        Mouse(SDL_MOUSEBUTTONDOWN, 100, 250);
        SDL_Delay(50);
        Mouse(SDL_MOUSEMOTION, 100, 220);
        SDL_Delay(50);
        Mouse(SDL_MOUSEMOTION, 100, 190);
        SDL_Delay(50);
        Mouse(SDL_MOUSEBUTTONUP, 100, 190);
        SDL_Delay(300);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    const int status = RunProgram();
    player.join();
    platform::SetHelpViewerListener(nullptr);
    platform::UninstallDesktopBackend();
    SetHelpFolder("");
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_EQ(status, 0);

    EXPECT_EQ(opened, (std::vector<std::string>{"overview", "Main_Contents"}));
    // Open, closed by Escape, open again: each time in front and on screen.
    int openings = 0, furthest = 0;
    bool wasOpen = false;
    for (const Moment& m : moments) {
        if (m.ViewerOpen && !wasOpen) ++openings;
        wasOpen = m.ViewerOpen;
        if (!m.ViewerOpen) continue;
        if (openings == 2) furthest = std::max(furthest, m.Scroll);  // F1's contents, from the top
        EXPECT_TRUE(m.ViewerActive);
        EXPECT_TRUE(m.ScreenIsTheViewer);
    }
    EXPECT_EQ(openings, 2);
    EXPECT_EQ(furthest, 60) << "the drag scrolled the page by as much as the mouse moved";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a started program would have run by now
    EXPECT_FALSE(std::filesystem::exists(marker));
    std::filesystem::remove_all(dir);
}

}  // namespace

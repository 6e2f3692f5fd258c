// The SDL window, renderer and the one streaming texture of the device screen.
#include "platform/sdl/screen_window.h"

#include <SDL.h>

#include <cstdio>

#include "platform/sdl/window_icon.h"

namespace platform::sdl {
namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
bool has_frame = false;

void Fail(const char* what) { std::fprintf(stderr, "tessaloom: %s: %s\n", what, SDL_GetError()); }

constexpr const char* NoDisplay = "tessaloom: cannot open the display: no X11 or Wayland display (is DISPLAY set?)\n";

}  // namespace

bool OpenScreenWindow(const char* title) {
    // Asked first, so that the display libraries SDL would probe in vain do
    // not add lines of their own to the one failure line.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
        std::fputs(NoDisplay, stderr);
        return false;
    }
    // Only a real display: without this SDL would try every driver it has
    // (each probe may print) and end on its off-screen one.
    if (!SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail("cannot open the display");
        return false;
    }
    // Without a display SDL falls back on its off-screen driver, which shows
    // nobody anything; only a test asks for such a driver by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool windowless = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (windowless && !SDL_getenv("SDL_VIDEODRIVER")) {
        std::fputs(NoDisplay, stderr);
        SDL_Quit();
        return false;
    }
    SDL_Rect usable{0, 0, DeviceWidth * 2, DeviceHeight * 2};
    SDL_GetDisplayUsableBounds(0, &usable);  // on failure the start size stays twice the screen
    int scale = StartScale(usable.w, usable.h);
    // Nearest neighbour: every device pixel becomes a crisp square.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // The close button then arrives as SDL_QUIT, the one close request.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "1");
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, DeviceWidth * scale,
                              DeviceHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window) {
        Fail("cannot open the window");
        CloseScreenWindow();
        return false;
    }
    SDL_SetWindowMinimumSize(window, DeviceWidth, DeviceHeight);
    SetWindowIconFromResource(window);
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        Fail("cannot draw into the window");
        CloseScreenWindow();
        return false;
    }
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XBGR8888, SDL_TEXTUREACCESS_STREAMING, DeviceWidth,
                                DeviceHeight);
    if (!texture) {
        Fail("cannot make the screen texture");
        CloseScreenWindow();
        return false;
    }
    return true;
}

void CloseScreenWindow() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    has_frame = false;
    SDL_Quit();  // also ends what video pulled in (D-Bus, the event queue)
}

void PresentScreen(const uint32_t* pixels, int stride) {
    if (!texture) return;
    SDL_UpdateTexture(texture, nullptr, pixels, stride * static_cast<int>(sizeof(uint32_t)));
    if (!has_frame) {
        has_frame = true;
        SDL_ShowWindow(window);
    }
    ShowLastFrame();
}

void ShowLastFrame() {
    if (!renderer || !has_frame) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    Viewport view = FitViewport(width, height);
    SDL_Rect target{view.Left, view.Top, DeviceWidth * view.Scale, DeviceHeight * view.Scale};
    SDL_SetRenderDrawColor(renderer, 0x20, 0x20, 0x20, 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
}

Viewport WindowViewport() {
    int width = DeviceWidth, height = DeviceHeight;
    if (window) SDL_GetWindowSize(window, &width, &height);
    return FitViewport(width, height);
}

void RaiseScreenWindow() {
    if (!window) return;
    SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
}

SDL_Window* ScreenWindowHandle() { return window; }

}  // namespace platform::sdl

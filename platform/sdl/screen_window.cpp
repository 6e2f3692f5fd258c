// The SDL window and its surface: the device screen scaled nearest-neighbour
// by a whole factor straight into the window's pixels, only where it changed.
#include "platform/sdl/screen_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/image/png_read.h"
#include "platform/system/resources.h"

namespace platform::sdl {
namespace {

SDL_Window* window = nullptr;
bool has_frame = false;
// The last frame, so a resize or an uncovered window can be drawn again
// without asking the program.
uint32_t last_frame[DeviceWidth * DeviceHeight];

constexpr uint8_t BarGrey = 0x20;
// Window managers scale the icon for title bars and task switchers.
constexpr int MaxIconSide = 1024;

void Fail(const char* what) { std::fprintf(stderr, "tessaloom: %s: %s\n", what, SDL_GetError()); }

constexpr const char* NoDisplay = "tessaloom: cannot open the display: no X11 or Wayland display (is DISPLAY set?)\n";

// One device colour word (0x00BBGGRR) in the surface's format.
uint32_t ToSurface(uint32_t c, const SDL_PixelFormat* f) {
    const Uint8 r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return SDL_MapRGB(f, r, g, b);
}

// Writes device rows [top, bottom) and columns [left, right) of the last
// frame, scaled, into the surface at the viewport.
void Blit(SDL_Surface* surface, const Viewport& view, int left, int top, int right, int bottom) {
    const int s = view.Scale;
    const SDL_PixelFormat* f = surface->format;
    const int bpp = f->BytesPerPixel;
    const bool swap = f->format == SDL_PIXELFORMAT_XRGB8888 || f->format == SDL_PIXELFORMAT_ARGB8888;
    const bool same = f->format == SDL_PIXELFORMAT_XBGR8888 || f->format == SDL_PIXELFORMAT_ABGR8888;
    auto* base = static_cast<uint8_t*>(surface->pixels);
    for (int y = top; y < bottom; ++y) {
        const uint32_t* from = last_frame + y * DeviceWidth;
        const int firstRow = view.Top + y * s;
        auto* row = base + static_cast<ptrdiff_t>(firstRow) * surface->pitch + static_cast<ptrdiff_t>(view.Left + left * s) * bpp;
        if (bpp == 4) {
            auto* out = reinterpret_cast<uint32_t*>(row);
            for (int x = left; x < right; ++x) {
                const uint32_t c = from[x];
                uint32_t v;
                if (swap) {
                    v = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF) | f->Amask;
                } else if (same) {
                    v = (c & 0x00FFFFFFu) | f->Amask;
                } else {
                    v = ToSurface(c, f);
                }
                for (int k = 0; k < s; ++k) *out++ = v;
            }
        } else {
            uint8_t* out = row;
            for (int x = left; x < right; ++x) {
                const uint32_t v = ToSurface(from[x], f);
                for (int k = 0; k < s; ++k, out += bpp) std::memcpy(out, &v, static_cast<size_t>(bpp));
            }
        }
        // The other rows of the scaled pixel are copies of the first.
        const size_t bytes = static_cast<size_t>((right - left) * s * bpp);
        for (int k = 1; k < s; ++k) std::memcpy(row + static_cast<ptrdiff_t>(k) * surface->pitch, row, bytes);
    }
}

// A rectangle held to the device screen.
Rect OnScreen(const Rect& r) {
    const int left = std::clamp(r.Left, 0, DeviceWidth), right = std::clamp(r.Right, left, DeviceWidth);
    const int top = std::clamp(r.Top, 0, DeviceHeight), bottom = std::clamp(r.Bottom, top, DeviceHeight);
    return {left, top, right, bottom};
}

// Draws the parts of the last frame (or, with `whole`, the whole window
// with its bars) and hands exactly those rectangles to the window system.
void Show(const DirtyRects& parts, bool whole) {
    if (!window || !has_frame) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window);  // made again after a resize
    if (!surface) return;
    const Viewport view = FitViewport(surface->w, surface->h);
    const int s = view.Scale;
    // Only what fits the surface (the window is never smaller than the
    // screen, but the window manager has the last word).
    const int fitRight = std::min(DeviceWidth, (surface->w - view.Left) / s);
    const int fitBottom = std::min(DeviceHeight, (surface->h - view.Top) / s);
    SDL_Rect changed[DirtyRects::Room];
    int count = 0;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, BarGrey, BarGrey, BarGrey));
    for (int i = 0; i < parts.Count; ++i) {
        const Rect r = OnScreen(parts.Parts[i]);
        const int right = std::min(r.Right, fitRight), bottom = std::min(r.Bottom, fitBottom);
        if (right <= r.Left || bottom <= r.Top) continue;
        Blit(surface, view, r.Left, r.Top, right, bottom);
        changed[count++] = {view.Left + r.Left * s, view.Top + r.Top * s, (right - r.Left) * s, (bottom - r.Top) * s};
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole) {
        SDL_UpdateWindowSurface(window);
    } else if (count > 0) {
        SDL_UpdateWindowSurfaceRects(window, changed, count);
    }
}

DirtyRects WholeScreen() {
    DirtyRects all;
    all.Add({0, 0, DeviceWidth, DeviceHeight});
    return all;
}

// The program icon at 64 pixels (resource ("PNG", 100)); the system's stays
// when it is missing or cannot be read.
void SetWindowIcon(SDL_Window* w) {
    RgbaImage icon;
    if (!ReadPng(FindResource("PNG", 100), MaxIconSide, icon)) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.Pixels.data(), icon.Width, icon.Height, 32,
                                                              icon.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(w, surface);
    SDL_FreeSurface(surface);
}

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
    // The window's own framebuffer (shared memory on X11), never one made
    // through a renderer: no GL library is loaded.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Wayland knows a window's desktop entry by its app id (X11 by the
    // class, the program's name, which the entry names as its window class).
    SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", TESSALOOM_APP_ID);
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
    SetWindowIcon(window);
    return true;
}

void CloseScreenWindow() {
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    has_frame = false;
    SDL_Quit();  // also ends what video pulled in (D-Bus, the event queue)
}

void PresentScreen(const uint32_t* pixels, int stride, const DirtyRects& dirty) {
    if (!window) return;
    for (int i = 0; i < dirty.Count; ++i) {
        const Rect r = OnScreen(dirty.Parts[i]);
        for (int y = r.Top; y < r.Bottom; ++y) {
            std::memcpy(last_frame + y * DeviceWidth + r.Left, pixels + static_cast<ptrdiff_t>(y) * stride + r.Left,
                        static_cast<size_t>(r.Right - r.Left) * sizeof(uint32_t));
        }
    }
    if (!has_frame) {
        // The first frame shows the window, drawn whole once it is mapped.
        has_frame = true;
        SDL_ShowWindow(window);
        Show(WholeScreen(), true);
        return;
    }
    Show(dirty, false);
}

void ShowLastFrame() { Show(WholeScreen(), true); }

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

void ToggleFullScreen() {
    if (!window) return;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

SDL_Window* ScreenWindowHandle() { return window; }

}  // namespace platform::sdl

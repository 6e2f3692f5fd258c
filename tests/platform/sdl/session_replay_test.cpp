// A session played on the desktop backend (SDL's dummy video driver, clicks
// and focus changes pushed as SDL events in real time) is recorded as a
// replay, then played by the headless driver from the replay alone: both
// runs end with the same stored GameState, byte for byte, and the driver's
// last screen is the desktop's at the close.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "app/session_recorder.h"
#include "platform/backend.h"
#include "platform/sdl/desktop_backend.h"
#include "platform/image/png_read.h"
#include "platform/sdl/screen_window.h"
#include "platform/store/store.h"
#include "state/records.h"

namespace {

std::vector<char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The desktop's screen as last presented, and as it stood when the close
// request was taken: below the recorder, so it sees what the program sees.
platform::Backend beneath;
std::vector<platform::Colour> presented(240 * 320);
std::vector<platform::Colour> at_close;

void KeepPresent(const platform::PixelRows& screen, const platform::DirtyRects& dirty) {
    for (int y = 0; y < screen.Height && y < 320; ++y) {
        for (int x = 0; x < screen.Width && x < 240; ++x) presented[size_t(y * 240 + x)] = screen.Pixels[y * screen.Stride + x];
    }
    beneath.Present(screen, dirty);
}

bool NoteClose(platform::InputEvent& out) {
    if (!beneath.TakeInput(out)) return false;
    if (out.Kind == platform::InputKind::CloseRequest) at_close = presented;
    return true;
}

// The player: taps on the board (some of them twice in a row, which blasts
// a tile and runs the clearing animation's timer), a pause by losing the
// focus and a resume, a key, then the close button. Real time passes between
// events, so timer messages fall among them.
void Play(platform::sdl::Viewport view) {
    auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
    auto click = [&](int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = view.Left + x * view.Scale + view.Scale / 2;
        event.button.y = view.Top + y * view.Scale + view.Scale / 2;
        push(event);
    };
    auto focus = [&](bool gained) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        push(event);
    };
    std::mt19937 random(20261222);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    constexpr int BoardTop = 26;  // the client area begins below the navigation bar
    SDL_Delay(300);
    for (int i = 0; i < 60; ++i) {
        if (i == 30) {
            focus(false);
            SDL_Delay(between(20, 120));
            focus(true);
            SDL_Delay(between(20, 120));
        }
        if (i == 45) {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_BACKSPACE;
            push(key);
        }
        int x = between(0, 9 * 24 - 1), y = BoardTop + between(0, 8 * 24 - 1);
        click(x, y);
        if (i % 7 == 3) {
            SDL_Delay(between(10, 60));
            click(x, y);
        }
        SDL_Delay(between(10, 150));
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
}

TEST(SessionRecording, ADesktopSessionReplaysHeadlessToTheSameGameState) {
    char folder[] = "/tmp/tessaloom-session-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    const std::string store = dir + "/store", runtime = dir + "/run", recording = dir + "/session.txt";
    mkdir(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    platform::SetStoreRoot(store);

    ASSERT_TRUE(platform::InstallDesktopBackend("Tessaloom"));
    beneath = platform::CurrentBackend();
    platform::Backend watched = beneath;
    watched.Present = KeepPresent;
    watched.TakeInput = NoteClose;
    platform::InstallBackend(&watched);
    std::string error;
    ASSERT_TRUE(StartSessionRecording(recording, error)) << error;
    std::thread player(Play, platform::sdl::WindowViewport());
    int status = RunProgram();
    player.join();
    StopSessionRecording();
    platform::InstallBackend(&beneath);
    platform::UninstallDesktopBackend();
    ASSERT_EQ(status, 0);

    const std::string values = "/Quorvale Software/Tessaloom/GameState";
    std::vector<char> desktop = ReadFile(store + values);
    ASSERT_EQ(desktop.size(), sizeof(GameState));
    GameState played;
    std::memcpy(&played, desktop.data(), sizeof played);
    EXPECT_NE(played.Phase, PhaseIdle) << "the taps should have started a game";

    std::string text;
    {
        std::stringstream all;
        all << std::ifstream(recording).rdbuf();
        text = all.str();
    }
    size_t presses = 0;
    for (size_t at = text.find("\npress "); at != std::string::npos; at = text.find("\npress ", at + 1)) ++presses;
    EXPECT_GE(presses, 60u) << text;
    EXPECT_NE(text.find("\ndeactivate\n"), std::string::npos);
    EXPECT_NE(text.find("\nkey 8\n"), std::string::npos);
    EXPECT_NE(text.find("\nquit\n"), std::string::npos);
    EXPECT_TRUE(text.starts_with("tessaloom-replay 1\nclock ")) << text;
    EXPECT_FALSE(std::filesystem::exists(recording + ".store")) << "a recording is one file";

    const std::string replayStore = dir + "/replayed";
    std::string replay = std::string(TESSALOOM_BINARY_DIR) + "/programs/headless/tessaloom-headless --store '" +
                         replayStore + "' --replay '" + recording + "' --shot '" + dir + "/replayed.png'";
    int replayed = std::system(replay.c_str());
    ASSERT_TRUE(WIFEXITED(replayed) && WEXITSTATUS(replayed) == 0) << replay << "\n" << text;
    std::vector<char> headless = ReadFile(replayStore + values);
    EXPECT_EQ(headless, desktop) << "the replay went another way; the recording:\n" << text;

    ASSERT_EQ(at_close.size(), presented.size()) << "the close request was taken";
    const std::vector<char> png = ReadFile(dir + "/replayed.png");
    platform::RgbaImage shot;
    ASSERT_TRUE(platform::ReadPng({reinterpret_cast<const uint8_t*>(png.data()), png.size()}, 1024, shot));
    ASSERT_EQ(shot.Width * shot.Height, 240 * 320);
    int differing = 0;
    for (size_t i = 0; i < at_close.size(); ++i) {
        const platform::Colour c = at_close[i];
        const uint8_t* p = &shot.Pixels[i * 4];
        differing += (c & 0xFF) != p[0] || (c >> 8 & 0xFF) != p[1] || (c >> 16 & 0xFF) != p[2];
    }
    EXPECT_EQ(differing, 0) << "pixels of the driver's last screen differ from the desktop's at its close";

    unsetenv("XDG_RUNTIME_DIR");
    platform::SetStoreRoot("");
    EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
}

}  // namespace

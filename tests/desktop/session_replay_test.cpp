// A session played on the desktop backend (SDL's dummy video driver, clicks
// and focus changes pushed as SDL events in real time) is recorded, then
// replayed by the headless driver: both runs end with the same stored
// GameState, byte for byte.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "app/session_recorder.h"
#include "platform/sdl/desktop_backend.h"
#include "platform/sdl/screen_window.h"
#include "platform/store/store.h"
#include "state/records.h"

namespace {

std::vector<char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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

uint32_t StartClock(const std::string& recording) {
    std::ifstream in(recording);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("# clock ", 0) == 0) return static_cast<uint32_t>(std::stoul(line.substr(8)));
    }
    ADD_FAILURE() << "no start clock in the recording";
    return 0;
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
    std::string error;
    ASSERT_TRUE(StartSessionRecording(recording, error)) << error;
    std::thread player(Play, platform::sdl::WindowViewport());
    int status = RunProgram();
    player.join();
    StopSessionRecording();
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

    std::string replay = std::string(TESSALOOM_BINARY_DIR) + "/programs/headless/tessaloom-headless --store '" +
                         RecordingStoreFolder(recording) + "' --clock " + std::to_string(StartClock(recording)) +
                         " '" + recording + "'";
    int replayed = std::system(replay.c_str());
    ASSERT_TRUE(WIFEXITED(replayed) && WEXITSTATUS(replayed) == 0) << replay << "\n" << text;
    std::vector<char> headless = ReadFile(RecordingStoreFolder(recording) + values);
    EXPECT_EQ(headless, desktop) << "the replay went another way; the recording:\n" << text;

    unsetenv("XDG_RUNTIME_DIR");
    platform::SetStoreRoot("");
    EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
}

}  // namespace

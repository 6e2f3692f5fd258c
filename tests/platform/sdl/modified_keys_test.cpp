// Keys pressed with Alt or Ctrl on the desktop, from SDL's events through
// keyboard play into the running program: they never play as letters.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/keyboard_play.h"
#include "platform/headless/headless_backend.h"
#include "platform/shell/shell_menu_bar.h"
#include "platform/sdl/input_translation.h"
#include "programs/headless/script_runner.h"
#include "state/records.h"

namespace {

SDL_Event KeyDown(SDL_Keycode key, uint16_t mod) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event Text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    return event;
}

// Hands SDL's events to the program as the desktop backend does.
void Deliver(std::vector<SDL_Event> events, platform::sdl::InputState& state) {
    const platform::sdl::Viewport view{1, 0, 0};
    for (const SDL_Event& event : events) {
        const platform::sdl::TranslatedInput input = platform::sdl::TranslateSdlEvent(event, view, state);
        for (int i = 0; i < input.Count; ++i) platform::headless::PushInput(input.Events[i]);
    }
}

// A paused round, keyboard play over the backend as the desktop has it:
// Ctrl+O, Alt+Enter and Alt+O (each as SDL sends it: the key, then for
// Alt+O its text) leave the game paused, Alt+O opening the Options menu;
// after Escape has closed it, a plain O resumes the game.
TEST(ModifiedKeys, AltOAndCtrlOLeaveAPausedGamePaused) {
    std::string dir = testing::TempDir() + "/modified_keys_XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    std::istringstream script("menu 201\nanswer yes\ntap 100 100\nkeys  \nwait 10\nwait 10\nexpect none\n");
    DriverOptions options;
    options.ScriptPath = "modified_keys.script";
    options.StoreDir = dir + "/store";
    options.DataDir = dir + "/no-help";
    platform::sdl::InputState sdl;
    int pausedBefore = -1, pausedAfterModified = -1, pausedAfterPlain = -1;
    bool optionsOpened = false;
    options.BeforeLine = [&](int line, const std::string&) {
        if (line == 5) {
            pausedBefore = Game.Phase == PhasePlaying ? Game.Paused : -1;
            InstallKeyboardPlay();
            Deliver({KeyDown(SDLK_o, KMOD_LCTRL), KeyDown(SDLK_RETURN, KMOD_RALT), KeyDown(SDLK_o, KMOD_LALT),
                     Text("o")},
                    sdl);
        }
        if (line == 6) {
            pausedAfterModified = Game.Paused;
            optionsOpened = platform::OpenMenuPopup() != nullptr;
            Deliver({KeyDown(SDLK_ESCAPE, 0), KeyDown(SDLK_o, 0), Text("o")}, sdl);
        }
        if (line == 7) {
            pausedAfterPlain = Game.Paused;
            UninstallKeyboardPlay();  // before the driver takes its backend away
        }
    };
    std::ostringstream log, errors;
    EXPECT_EQ(RunScript(options, script, log, errors), DriverOk) << errors.str();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(pausedBefore, 1) << "the space below the board paused the round";
    EXPECT_EQ(pausedAfterModified, 1) << "a modified key resumed the game";
    EXPECT_TRUE(optionsOpened) << "Alt+O opens the Options menu";
    EXPECT_EQ(pausedAfterPlain, 0) << "a plain O resumes it";
}

}  // namespace

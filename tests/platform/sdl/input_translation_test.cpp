// SDL events to input events: taps on the screen only, text as UTF-16 code
// units, editing keys, activation changes once each, the close request.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/sdl/input_translation.h"
#include "platform/message/message.h"

namespace {

using platform::InputKind;
using platform::sdl::InputState;
using platform::sdl::TranslatedInput;
using platform::sdl::TranslateSdlEvent;
using platform::sdl::Viewport;

// Scale 2 with the corner at (10,20): a device pixel is (window - corner) / 2, so the picture is
// 240 by 320 device pixels and covers window x 10 to 489 and y 20 to 659.
const Viewport view{2, 10, 20};  // screen at (10,20), 480 by 640

// Press and release events share the event.button fields, so a test can turn this press into a
// release by changing the type alone.
SDL_Event Click(int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event WindowEvent(uint8_t what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// SDL's event holds the text in a fixed array; SDL_strlcpy cuts what doesn't fit and keeps the
// terminator. The strings used here are far shorter.
SDL_Event Text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    return event;
}

// The modifier field stays 0, meaning no Shift, Ctrl or Alt is held; ModifiedKey fills it in for
// the tests that need one.
SDL_Event Key(SDL_Keycode key, bool down = true) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    return event;
}

// Reads just the first Count entries of Events. Comparing the resulting list checks the number of
// events, their kinds and their order in one go.
std::vector<InputKind> Kinds(const TranslatedInput& input) {
    std::vector<InputKind> kinds;
    for (int i = 0; i < input.Count; ++i) kinds.push_back(input.Events[i].Kind);
    return kinds;
}

TEST(InputTranslation, AClickOnTheScreenIsATapAtItsDevicePixel) {
    InputState state;
    // The extra 1 lands on the second window pixel of a doubled device pixel: (211 - 10) / 2
    // rounds down to 100, and (120 - 20) / 2 gives 50.
    TranslatedInput tap = TranslateSdlEvent(Click(10 + 2 * 100 + 1, 20 + 2 * 50), view, state);
    ASSERT_EQ(Kinds(tap), (std::vector{InputKind::StylusDown, InputKind::StylusUp}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(tap.Events[i].X, 100);
        EXPECT_EQ(tap.Events[i].Y, 50);
    }
    // The three misses sit exactly one pixel outside: 9 is just left of 10, 490 just past the last
    // column 489, and 660 just below the last row 659.
    EXPECT_EQ(TranslateSdlEvent(Click(9, 100), view, state).Count, 0) << "the bar left of the screen";
    EXPECT_EQ(TranslateSdlEvent(Click(10 + 480, 100), view, state).Count, 0) << "right of the screen";
    EXPECT_EQ(TranslateSdlEvent(Click(100, 20 + 640), view, state).Count, 0) << "below the screen";
    EXPECT_EQ(TranslateSdlEvent(Click(100, 100, SDL_BUTTON_RIGHT), view, state).Count, 0);
    SDL_Event up = Click(100, 100);
    up.type = SDL_MOUSEBUTTONUP;
    EXPECT_EQ(TranslateSdlEvent(up, view, state).Count, 0) << "the lift came with the press";
}

TEST(InputTranslation, TextBecomesUtf16CodeUnits) {
    InputState state;
    // For the pair, U+1F600 less 0x10000 is 0xF600: its upper ten bits 0x3D give D83D, its lower
    // ten 0x200 give DE00. In the cut sequence C3 promises a continuation byte that "(" is not, so
    // C3 alone is replaced and "(" is read afresh. ED A0 80 would decode to the surrogate U+D800,
    // so each of its three bytes is replaced.
    struct Case {
        const char* Utf8;
        std::u16string Units;
    } cases[] = {
        {"Ab", u"Ab"},
        {"\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"},     // é €
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},          // one character beyond the BMP: a pair
        {"\xC3(", u"\uFFFD("},                           // a cut sequence keeps the next byte
        {"\xFF", u"\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},         // an encoded surrogate: no character, byte by byte
    };
    // One state serves all the cases, so a malformed string must leave nothing behind that changes
    // the next one.
    for (const Case& c : cases) {
        TranslatedInput input = TranslateSdlEvent(Text(c.Utf8), view, state);
        std::u16string units;
        for (int i = 0; i < input.Count; ++i) {
            EXPECT_EQ(input.Events[i].Kind, InputKind::TextChar);
            units += input.Events[i].Char;
        }
        EXPECT_EQ(units, c.Units) << c.Utf8;
    }
}

TEST(InputTranslation, EditingKeysArePressedWholeTextKeysComeAsText) {
    InputState state;
    // One SDL press yields both the down and the up event. The character travels with the down
    // event alone; the up event carries 0.
    TranslatedInput backspace = TranslateSdlEvent(Key(SDLK_BACKSPACE), view, state);
    ASSERT_EQ(Kinds(backspace), (std::vector{InputKind::KeyDown, InputKind::KeyUp}));
    EXPECT_EQ(backspace.Events[0].Key, platform::KeyBackspace);
    EXPECT_EQ(backspace.Events[0].Char, u'\b');
    EXPECT_EQ(backspace.Events[1].Key, platform::KeyBackspace);
    EXPECT_EQ(backspace.Events[1].Char, 0);
    // The keypad's Enter gives the same key code as the main one, so receivers need not tell them
    // apart.
    TranslatedInput enter = TranslateSdlEvent(Key(SDLK_KP_ENTER), view, state);
    ASSERT_EQ(enter.Count, 2);
    EXPECT_EQ(enter.Events[0].Key, platform::KeyEnter);
    EXPECT_EQ(TranslateSdlEvent(Key(SDLK_RETURN, false), view, state).Count, 0) << "the release came with the press";
    EXPECT_EQ(TranslateSdlEvent(Key(SDLK_a), view, state).Count, 0) << "letters come as text input";
    EXPECT_EQ(TranslateSdlEvent(Key(SDLK_SPACE), view, state).Count, 0);
}

TEST(InputTranslation, HomeEndAndShiftTabReachTheDialogs) {
    InputState state;
    EXPECT_EQ(TranslateSdlEvent(Key(SDLK_HOME), view, state).Events[0].Key, platform::KeyHome);
    EXPECT_EQ(TranslateSdlEvent(Key(SDLK_END), view, state).Events[0].Key, platform::KeyEnd);
    SDL_Event tab = Key(SDLK_TAB);
    // The same Tab event is translated twice, first with no modifier and then with left Shift. The
    // key code stays KeyTab and the Shift flag alone tells backwards from forwards.
    EXPECT_FALSE(TranslateSdlEvent(tab, view, state).Events[0].Shift);
    tab.key.keysym.mod = KMOD_LSHIFT;
    TranslatedInput back = TranslateSdlEvent(tab, view, state);
    EXPECT_EQ(back.Events[0].Key, platform::KeyTab);
    EXPECT_TRUE(back.Events[0].Shift);
}

TEST(InputTranslation, TheHelpKeyIsTheHelpRequest) {
    InputState state;
    // F1 makes a single Help event in place of the down and up pair that other keys give.
    EXPECT_EQ(Kinds(TranslateSdlEvent(Key(SDLK_F1), view, state)), (std::vector{InputKind::Help}));
    EXPECT_EQ(TranslateSdlEvent(Key(SDLK_F1, false), view, state).Count, 0);
    EXPECT_EQ(TranslateSdlEvent(Key(SDLK_F2), view, state).Count, 0);
}

TEST(InputTranslation, ActivationChangesAreHandedOverOnce) {
    InputState state;
    // The lambda holds the state by reference, so each call continues from the one before and the
    // order of the checks below matters. Minimizing counts as a deactivation only while the
    // program is still active: it is silent after the focus loss, but reported when it follows a
    // focus gain.
    auto kinds = [&](uint8_t what) { return Kinds(TranslateSdlEvent(WindowEvent(what), view, state)); };
    EXPECT_EQ(kinds(SDL_WINDOWEVENT_FOCUS_GAINED), std::vector<InputKind>{}) << "starts active";
    EXPECT_EQ(kinds(SDL_WINDOWEVENT_FOCUS_LOST), std::vector{InputKind::ProgramDeactivate});
    EXPECT_EQ(kinds(SDL_WINDOWEVENT_MINIMIZED), std::vector<InputKind>{}) << "already inactive";
    EXPECT_EQ(kinds(SDL_WINDOWEVENT_FOCUS_GAINED), std::vector{InputKind::ProgramActivate});
    EXPECT_EQ(kinds(SDL_WINDOWEVENT_MINIMIZED), std::vector{InputKind::ProgramDeactivate});
}

TEST(InputTranslation, TheCloseButtonAsksOnceAndExposureRedraws) {
    InputState state;
    // Closing the last window makes SDL send both this window event and SDL_QUIT. Translating both
    // would ask the user twice, so the request comes from SDL_QUIT alone.
    EXPECT_EQ(TranslateSdlEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE), view, state).Count, 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Kinds(TranslateSdlEvent(quit, view, state)), std::vector{InputKind::CloseRequest});
    // Redraw is a flag on the result beside the event list, so an exposed or resized window needs
    // no input event to be painted again.
    EXPECT_TRUE(TranslateSdlEvent(WindowEvent(SDL_WINDOWEVENT_EXPOSED), view, state).Redraw);
    EXPECT_TRUE(TranslateSdlEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), view, state).Redraw);
}

}  // namespace

namespace {

// The button mask is left at 0. The moves expected during a drag must therefore come from what
// InputState remembers of the press, not from the motion event.
SDL_Event Motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Lift(int x, int y) {
    SDL_Event event = Click(x, y);
    event.type = SDL_MOUSEBUTTONUP;
    return event;
}

SDL_Event Wheel(int y, bool flipped) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return event;
}

// The right half of the screen takes drags, as a window there would.
bool RightHalfTakesDrags(int x, int) { return x >= 120; }

TEST(InputTranslation, APressWhereDragsAreTakenComesAsItHappensElsewhereAsAWholeTap) {
    InputState state;
    // The hook is asked about device pixels, and 120 is half of the 240 across. The press at 50
    // therefore becomes a whole tap, while the one at 200 starts a drag.
    state.TakesDragAt = RightHalfTakesDrags;
    // Left half: a whole tap, and moves and the lift after it are nothing.
    EXPECT_EQ(Kinds(TranslateSdlEvent(Click(10 + 2 * 50, 20 + 2 * 50), view, state)),
              (std::vector{InputKind::StylusDown, InputKind::StylusUp}));
    EXPECT_EQ(TranslateSdlEvent(Motion(10 + 2 * 60, 20 + 2 * 60), view, state).Count, 0);
    EXPECT_EQ(TranslateSdlEvent(Lift(10 + 2 * 60, 20 + 2 * 60), view, state).Count, 0);

    // Right half: down, the moves at their device pixels (along the edge
    // once off the picture), the lift.
    EXPECT_EQ(Kinds(TranslateSdlEvent(Click(10 + 2 * 200, 20 + 2 * 100), view, state)),
              (std::vector{InputKind::StylusDown}));
    TranslatedInput move = TranslateSdlEvent(Motion(10 + 2 * 200, 20 + 2 * 80), view, state);
    ASSERT_EQ(Kinds(move), (std::vector{InputKind::StylusMove}));
    EXPECT_EQ(move.Events[0].X, 200);
    EXPECT_EQ(move.Events[0].Y, 80);
    // Window y 820 is device row 400, below the last row 319. A press out there would be ignored,
    // but a drag under way keeps reporting, with the position held to the edge.
    move = TranslateSdlEvent(Motion(10 + 2 * 200, 20 + 2 * 400), view, state);
    ASSERT_EQ(move.Count, 1);
    EXPECT_EQ(move.Events[0].Y, 319);
    // The lift reports its own place, (210,90), not that of the last move. It also ends the drag,
    // which is why the motion after it gives nothing.
    TranslatedInput lift = TranslateSdlEvent(Lift(10 + 2 * 210, 20 + 2 * 90), view, state);
    ASSERT_EQ(Kinds(lift), (std::vector{InputKind::StylusUp}));
    EXPECT_EQ(lift.Events[0].X, 210);
    EXPECT_EQ(lift.Events[0].Y, 90);
    EXPECT_EQ(TranslateSdlEvent(Motion(10 + 2 * 200, 20 + 2 * 80), view, state).Count, 0);
}

TEST(InputTranslation, TheWheelTurnsInNotchesAwayFromTheUserAsPositive) {
    InputState state;
    // A flipped wheel reports its y with the opposite sign, so the sign is turned back: y 2
    // flipped counts as -2 notches.
    for (const auto& [y, flipped, notches] : {std::tuple{1, false, 1}, {-3, false, -3}, {2, true, -2}}) {
        TranslatedInput wheel = TranslateSdlEvent(Wheel(y, flipped), view, state);
        ASSERT_EQ(Kinds(wheel), (std::vector{InputKind::Wheel}));
        EXPECT_EQ(wheel.Events[0].Notches, notches);
    }
    // No vertical turn means no event at all, rather than a Wheel event with zero notches.
    EXPECT_EQ(TranslateSdlEvent(Wheel(0, false), view, state).Count, 0);
    char16_t typed = 0;
    EXPECT_EQ(platform::sdl::KeyCodeFor(SDLK_PAGEUP, typed), platform::KeyPageUp);
    EXPECT_EQ(platform::sdl::KeyCodeFor(SDLK_PAGEDOWN, typed), platform::KeyPageDown);
}

// SDL gives the modifiers as they stand once the key itself has been counted. Tests therefore pass
// KMOD_LALT with the press of left Alt and 0 with its release.
SDL_Event ModifiedKey(SDL_Keycode key, uint16_t mod, bool down = true) {
    SDL_Event event = Key(key, down);
    event.key.keysym.mod = mod;
    return event;
}

}  // namespace

// A key with Alt or Ctrl is a command: its key code with the modifier and no
// character, and the text SDL sends after it is dropped; AltGr still types.
TEST(InputTranslation, KeysWithAltOrCtrlComeAsCommandsWithoutText) {
    // Code is the expected key code: SDL names letter keys by their lower-case character, so
    // SDLK_o must come out as capital 'O', while the digit 7 stays '7'. The Shift in Ctrl+Shift+7
    // doesn't alter the code.
    struct Case {
        const char* Name;
        SDL_Keycode Key;
        uint16_t Mod;
        uint32_t Code;
        bool Alt, Ctrl;
    } cases[] = {
        {"Alt+O", SDLK_o, KMOD_LALT, 'O', true, false},
        {"right Alt+I", SDLK_i, KMOD_RALT, 'I', true, false},
        {"Ctrl+O", SDLK_o, KMOD_LCTRL, 'O', false, true},
        {"Ctrl+Shift+7", SDLK_7, KMOD_RCTRL | KMOD_LSHIFT, '7', false, true},
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, platform::KeyEnter, true, false},
        {"Ctrl+Backspace", SDLK_BACKSPACE, KMOD_LCTRL, platform::KeyBackspace, false, true},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh state, so a text still waiting to be dropped cannot leak into the
        // next case.
        InputState state;
        TranslatedInput down = TranslateSdlEvent(ModifiedKey(c.Key, c.Mod), view, state);
        ASSERT_EQ(Kinds(down), (std::vector{InputKind::KeyDown, InputKind::KeyUp})) << c.Name;
        EXPECT_EQ(down.Events[0].Key, c.Code) << c.Name;
        // This holds for Ctrl+Backspace too, although Backspace by itself carries '\b'.
        EXPECT_EQ(down.Events[0].Char, 0) << c.Name << " types nothing";
        EXPECT_EQ(down.Events[0].Alt, c.Alt) << c.Name;
        EXPECT_EQ(down.Events[0].Ctrl, c.Ctrl) << c.Name;
        // The dropped text isn't compared with the key: "o" is swallowed after Alt+Enter just as
        // after Alt+O. The drop is used up by one text event, so the "p" that follows gets
        // through.
        EXPECT_EQ(TranslateSdlEvent(Text("o"), view, state).Count, 0) << c.Name << ": its text";
        EXPECT_EQ(Kinds(TranslateSdlEvent(Text("p"), view, state)), (std::vector{InputKind::TextChar}))
            << c.Name << ": only the one text after it";
    }
    // A plain key after a Ctrl key that sent no text: its text is typed.
    InputState state;
    // Ctrl+O leaves a text waiting to be dropped, but none arrives. The plain press of P has to
    // cancel that, or the letter it types would be lost.
    TranslateSdlEvent(ModifiedKey(SDLK_o, KMOD_LCTRL), view, state);
    TranslateSdlEvent(Key(SDLK_p), view, state);
    EXPECT_EQ(Kinds(TranslateSdlEvent(Text("p"), view, state)), (std::vector{InputKind::TextChar}));
    // AltGr (the mode key, or Windows' right Alt with left Ctrl) types.
    for (uint16_t altGr : {uint16_t(KMOD_MODE), uint16_t(KMOD_RALT | KMOD_LCTRL)}) {
        InputState typing;
        EXPECT_EQ(TranslateSdlEvent(ModifiedKey(SDLK_q, altGr), view, typing).Count, 0);
        TranslatedInput at = TranslateSdlEvent(Text("@"), view, typing);
        ASSERT_EQ(at.Count, 1);
        EXPECT_EQ(at.Events[0].Char, u'@');
    }
}

// F10 and Alt pressed and released alone are the menu keys; Alt that went
// with another key or a click is no key of its own.
TEST(InputTranslation, F10AndAltAloneAreTheMenuKeys) {
    InputState state;
    TranslatedInput f10 = TranslateSdlEvent(Key(SDLK_F10), view, state);
    ASSERT_EQ(f10.Count, 2);
    EXPECT_EQ(f10.Events[0].Key, platform::KeyF10);
    EXPECT_EQ(TranslateSdlEvent(Key(SDLK_APPLICATION), view, state).Events[0].Key, platform::KeyF10) << "the Menu key";
    // At the press it isn't known yet whether another key or a click will follow, so the decision
    // waits for the release, which then gives both the down and the up event.
    EXPECT_EQ(TranslateSdlEvent(ModifiedKey(SDLK_LALT, KMOD_LALT), view, state).Count, 0) << "nothing on the press";
    TranslatedInput alt = TranslateSdlEvent(ModifiedKey(SDLK_LALT, 0, false), view, state);
    ASSERT_EQ(Kinds(alt), (std::vector{InputKind::KeyDown, InputKind::KeyUp}));
    EXPECT_EQ(alt.Events[0].Key, platform::KeyAlt);
    // The Alt key coming by itself must not look like a command made with Alt held.
    EXPECT_FALSE(alt.Events[0].Alt);

    // The O pressed in between uses up the Alt, so its release stays silent. A click does the same
    // in the next sequence. One state runs through the whole test, so each sequence must end with
    // its release before another begins.
    TranslateSdlEvent(ModifiedKey(SDLK_RALT, KMOD_RALT), view, state);
    TranslateSdlEvent(ModifiedKey(SDLK_o, KMOD_RALT), view, state);
    EXPECT_EQ(TranslateSdlEvent(ModifiedKey(SDLK_RALT, 0, false), view, state).Count, 0) << "Alt+O, not Alt";
    TranslateSdlEvent(ModifiedKey(SDLK_LALT, KMOD_LALT), view, state);
    TranslateSdlEvent(Click(100, 100), view, state);
    EXPECT_EQ(TranslateSdlEvent(ModifiedKey(SDLK_LALT, 0, false), view, state).Count, 0) << "Alt+click";
    // Right Alt pressed as AltGr never counts as a lone Alt, so its release gives nothing although
    // no key or click came between.
    TranslateSdlEvent(ModifiedKey(SDLK_RALT, KMOD_MODE), view, state);
    EXPECT_EQ(TranslateSdlEvent(ModifiedKey(SDLK_RALT, 0, false), view, state).Count, 0) << "AltGr";
}

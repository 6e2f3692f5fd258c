// The help viewer in the running program (the headless driver on a store of
// its own): where F1 and the first start open it, what its screen shows,
// that it pauses and saves the game as a deactivation does, links and Back,
// and every way of scrolling it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialog/dialog_driver.h"
#include "platform/draw/bitmap.h"
#include "platform/draw/gfx_context.h"
#include "platform/draw/gfx_draw.h"
#include "platform/draw/gfx_objects.h"
#include "platform/headless/headless_backend.h"
#include "platform/help/help_viewer.h"
#include "platform/message/message.h"
#include "platform/shell/shell.h"
#include "platform/text/text.h"
#include "platform/text/text_draw.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"
#include "programs/headless/script_runner.h"
#include "state/records.h"
#include "state/run_state.h"
#include "tests/support/window_recorder.h"

namespace {

using namespace platform;

const std::string HelpFolder = TESSALOOM_SOURCE_DIR "/resources/help";
const std::string HelpPage = HelpFolder + "/tessloom.htm";
constexpr Colour White = ColourFromHex(0xFFFFFF);
// The device screen: the navigation bar, then the viewer's title band.
constexpr int ViewTop = NavigationBarHeight + 22;
constexpr int ViewHeight = DeviceScreenHeight - ViewTop;

// The page's headings, as the platform draws them: h1 and h2 in the bold
// title sizes.
FontSpec HeadingFont(int level) {
    FontSpec spec;
    spec.Weight = 700;
    spec.Height = level == 1 ? 17 : 16;
    return spec;
}

// Whether the screen shows `text` drawn in `spec` by the platform's own text
// drawing with its top-left corner somewhere in `where` (device pixels): the
// text's ink and the white around it, pixel for pixel, whatever the colour.
bool ScreenShows(std::u16string_view text, const FontSpec& spec, const Rect& where) {
    PresentIfDirty();
    Font* font = CreateFont(spec);
    DrawContext* dc = CreateCompatibleContext(nullptr);
    SelectFont(dc, font);
    const Size size = TextExtent(dc, text);
    const int w = size.Width + 2, h = size.Height + 2;
    Bitmap* bitmap = CreateColourBitmap(w, h);
    SelectBitmap(dc, bitmap);
    Brush* white = CreateSolidBrush(White);
    FillRectangle(dc, {0, 0, w, h}, white);
    ReleaseBrush(white);
    SetBackgroundMode(dc, BackgroundMode::Transparent);
    SetTextColour(dc, ColourFromHex(0x000000));
    DrawText(dc, 1, 1, 0, nullptr, text);
    std::vector<bool> ink(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ink[static_cast<size_t>(y * w + x)] = BitmapPixel(bitmap, x, y) != White;
    SelectBitmap(dc, nullptr);
    ReleaseBitmap(bitmap);
    ReleaseContext(dc);

    const Bitmap* screen = ScreenBitmap();
    for (int top = where.Top - 1; top < where.Bottom; ++top) {
        for (int left = where.Left - 1; left < where.Right; ++left) {
            bool same = true;
            for (int y = 0; y < h && same; ++y)
                for (int x = 0; x < w && same; ++x)
                    same = (BitmapPixel(screen, left + x, top + y) != White) == ink[static_cast<size_t>(y * w + x)];
            if (same) return true;
        }
    }
    return false;
}

// Just under the title band, at the left: where the anchor's heading must be.
const Rect TopOfView{0, ViewTop, 24, ViewTop + 8};

class HelpViewer : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "/help_viewer_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Plays `script` on a store of this test ("store" unless named) with the
    // help page there; `check` runs at each "# NAME" line, while the program
    // waits. Answers the driver's log.
    std::string Play(const std::string& script, std::function<void(const std::string&)> check = nullptr,
                     const std::string& store = "store") {
        DriverOptions options;
        options.ScriptPath = "help.script";
        options.StoreDir = dir_ + "/" + store;
        options.DataDir = HelpFolder;
        options.BeforeLine = [&](int, const std::string& line) {
            if (check && line.rfind("# ", 0) == 0) check(line.substr(2));
        };
        std::istringstream in(script);
        std::ostringstream log, errors;
        EXPECT_EQ(RunScript(options, in, log, errors), DriverOk) << errors.str();
        return log.str();
    }

    std::vector<char> Stored(const std::string& store, const char* name) const {
        std::ifstream in(dir_ + "/" + store + "/Quorvale Software/Tessaloom/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string dir_;
};

TEST_F(HelpViewer, TheFirstStartOpensItAtTheOverviewWithThatHeadingOnTop) {
    bool checked = false;
    const std::string log = Play("# open\nclose help\n# closed\n", [&](const std::string& at) {
        if (at == "open") {
            ASSERT_NE(OpenHelpViewer(), nullptr);
            EXPECT_EQ(ActiveWindow(), OpenHelpViewer());  // in front of the main window shown after it
            EXPECT_TRUE(ScreenShows(u"The game in brief", HeadingFont(2), TopOfView));
            EXPECT_FALSE(ScreenShows(u"How to Play Tessaloom", HeadingFont(1), TopOfView));
        } else {
            EXPECT_EQ(OpenHelpViewer(), nullptr);
            EXPECT_EQ(ActiveWindow(), ThisRun.MainWindow);
            checked = true;
        }
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(log, "help " + HelpPage + "#overview\n");
}

// F1 asks the active window; each of these opens the viewer at the contents
// over itself, and gets the activation back when it closes.
struct HelpKeyCase {
    const char* Name;
    const char* Open;  // script lines that bring the window to the front
    int Dialog;        // the dialog that must be on top again, or 0 for the main window
};

class HelpKey : public HelpViewer, public testing::WithParamInterface<HelpKeyCase> {};

TEST_P(HelpKey, OpensTheContentsAndEscapeGivesTheActivationBack) {
    Play("close help\n");  // the first start's help, once
    Window* before = nullptr;
    int checks = 0;
    const std::string log =
        Play(std::string(GetParam().Open) + "# before\nkey 112\n# open\nkey 27\n# closed\n", [&](const std::string& at) {
            ++checks;
            if (at == "before") {
                before = ActiveWindow();
                ASSERT_NE(before, nullptr);
                if (GetParam().Dialog != 0) EXPECT_EQ(before, TopDialog());
                else EXPECT_EQ(before, ThisRun.MainWindow);
            } else if (at == "open") {
                ASSERT_NE(OpenHelpViewer(), nullptr);
                EXPECT_EQ(ActiveWindow(), OpenHelpViewer());
                EXPECT_TRUE(ScreenShows(u"How to Play Tessaloom", HeadingFont(1), TopOfView));
            } else {
                EXPECT_EQ(OpenHelpViewer(), nullptr);
                EXPECT_EQ(ActiveWindow(), before);
                EXPECT_EQ(TopDialog() == nullptr, GetParam().Dialog == 0);
            }
        });
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(log, "help " + HelpPage + "#Main_Contents\n");
}

INSTANTIATE_TEST_SUITE_P(Windows, HelpKey,
                         testing::Values(HelpKeyCase{"MainWindow", "", 0},
                                         HelpKeyCase{"GameSettings", "menu 202\nexpect dialog 110\n", 110},
                                         HelpKeyCase{"HighScores", "menu 204\nexpect dialog 160\n", 160}),
                         [](const testing::TestParamInfo<HelpKeyCase>& tested) { return tested.param.Name; });

TEST_F(HelpViewer, OpeningItPausesAndSavesTheGameExactlyAsADeactivation) {
    // The same game on two stores, at the same ticks: one player opens the
    // help, the other switches to another program.
    const std::string start = "close help\ntap 120 100\ntap 120 100\nwait 3000\n";
    GameState shown{};
    Play(start + "# playing\nkey 112\n# open\nwait 5000\nkey 27\n# closed\n", [&](const std::string& at) {
        EXPECT_EQ(Game.Phase, PhasePlaying);
        EXPECT_EQ(Game.Paused != 0, at != "playing") << at;
        if (at == "open") {
            std::memcpy(&shown, &Game, sizeof Game);
            // Saved as the viewer took the activation, not only at the end.
            const std::vector<char> now = Stored("help", "GameState");
            ASSERT_EQ(now.size(), sizeof(GameState));
            EXPECT_EQ(std::memcmp(now.data(), &Game, sizeof Game), 0);
        }
        if (at == "closed") {
            // Closing gives the activation back and resumes nothing: the
            // next tap does, as after any deactivation.
            EXPECT_EQ(std::memcmp(&shown, &Game, sizeof Game), 0);
        }
    }, "help");
    const std::vector<char> savedByHelp = Stored("help", "GameState");
    Play(start + "deactivate\nwait 5000\nactivate\n", nullptr, "away");
    const std::vector<char> savedByLeaving = Stored("away", "GameState");
    ASSERT_EQ(savedByHelp.size(), sizeof(GameState));
    EXPECT_EQ(savedByHelp, savedByLeaving);
    GameState stored{};
    std::memcpy(&stored, savedByHelp.data(), sizeof stored);
    EXPECT_EQ(std::memcmp(&stored, &shown, sizeof stored), 0) << "saved when the viewer opened";
    EXPECT_EQ(Stored("help", "Preferences"), Stored("away", "Preferences"));
}

TEST_F(HelpViewer, ATapOnALinkScrollsToItsAnchorAndBackReturns) {
    Play("close help\n");  // the first start's help, once
    Rect link{}, back{};
    Play("key 112\n# measure\n", [&](const std::string&) { link = HelpViewerLinkRect("blast"); });
    ASSERT_FALSE(RectIsEmpty(link));
    const auto centre = [](const Rect& r) {
        return std::to_string((r.Left + r.Right) / 2) + " " + std::to_string((r.Top + r.Bottom) / 2);
    };
    std::map<std::string, int> scroll;
    Play("key 112\npress " + centre(link) + "\n# followed\n", [&](const std::string&) {
        scroll["followed"] = HelpViewerScroll();
        EXPECT_TRUE(HelpViewerCanGoBack());
        EXPECT_TRUE(ScreenShows(u"Blasting a tile", HeadingFont(2), TopOfView));
        back = HelpViewerBackRect();
    });
    EXPECT_GT(scroll["followed"], 0);
    ASSERT_FALSE(RectIsEmpty(back));
    Play("key 112\npress " + centre(link) + "\npress " + centre(back) + "\n# back\n", [&](const std::string&) {
        EXPECT_EQ(HelpViewerScroll(), 0);
        EXPECT_FALSE(HelpViewerCanGoBack());
        EXPECT_TRUE(ScreenShows(u"How to Play Tessaloom", HeadingFont(1), TopOfView));
    });
    // A tap beside the links scrolls nowhere.
    Play("key 112\npress " + std::to_string(link.Right + 40) + " " + std::to_string(link.Top + 2) + "\n# missed\n",
         [&](const std::string&) {
             EXPECT_EQ(HelpViewerScroll(), 0);
             EXPECT_FALSE(HelpViewerCanGoBack());
         });
}

TEST_F(HelpViewer, KeysAndTheWheelScrollByLinesScreensAndEnds) {
    Play("close help\n");  // the first start's help, once
    std::map<std::string, int> at;
    Play("key 112\n# top\nkey 40\n# line\nkey 34\n# screen\nkey 33\n# screen back\nwheel -1\n# notch\n"
         "key 35\n# end\nkey 40\nwheel -3\nkey 34\n# past end\nkey 36\n# home\nkey 38\nwheel 2\n# before top\n"
         "type  \n# space typed\n",
         [&](const std::string& name) { at[name] = HelpViewerScroll(); });
    const int line = at["line"];
    EXPECT_EQ(at["top"], 0);
    EXPECT_GT(line, 0);
    EXPECT_LT(line, ViewHeight / 8);
    // A screen keeps a little of the one before in view.
    EXPECT_GT(at["screen"] - line, ViewHeight / 2);
    EXPECT_LT(at["screen"] - line, ViewHeight);
    EXPECT_EQ(at["screen back"], line);
    EXPECT_EQ(at["notch"], line + 3 * line);  // a notch is three lines
    EXPECT_GT(at["end"], at["screen"]);
    EXPECT_EQ(at["past end"], at["end"]);
    EXPECT_EQ(at["home"], 0);
    EXPECT_EQ(at["before top"], 0);
    EXPECT_EQ(at["space typed"], at["screen"] - line);  // a typed blank is a screen down
}

// Stylus input in process: a drag moves the page with the stylus, and the
// scroll bar's thumb dragged to the bottom shows the end, as End does.
TEST(HelpViewerStylus, DraggingThePageAndTheThumbScrolls) {
    headless::InstallHeadless(0);
    ASSERT_TRUE(StartShell());
    ASSERT_TRUE(StartHelpViewer(HelpPage, "Main_Contents"));
    testing_support::RunUntilIdle();
    auto key = [](uint32_t code) {
        InputEvent event;
        event.Kind = InputKind::KeyDown;
        event.Key = code;
        headless::PushInput(event);
    };
    auto stylus = [](InputKind kind, int x, int y) {
        InputEvent event;
        event.Kind = kind;
        event.X = x;
        event.Y = y;
        headless::PushInput(event);
    };
    stylus(InputKind::StylusDown, 100, 250);
    stylus(InputKind::StylusMove, 100, 245);
    stylus(InputKind::StylusMove, 100, 190);
    stylus(InputKind::StylusUp, 100, 190);
    testing_support::RunUntilIdle();
    EXPECT_EQ(HelpViewerScroll(), 60);
    // Dragging down again past the top stops there.
    stylus(InputKind::StylusDown, 100, 100);
    stylus(InputKind::StylusMove, 100, 300);
    stylus(InputKind::StylusUp, 100, 300);
    testing_support::RunUntilIdle();
    EXPECT_EQ(HelpViewerScroll(), 0);

    key(KeyEnd);
    testing_support::RunUntilIdle();
    const int end = HelpViewerScroll();
    ASSERT_GT(end, 0);
    key(KeyHome);
    testing_support::RunUntilIdle();
    // The thumb sits at the top of the bar, at the right edge.
    stylus(InputKind::StylusDown, DeviceScreenWidth - 3, ViewTop + 2);
    stylus(InputKind::StylusMove, DeviceScreenWidth - 3, DeviceScreenHeight - 1);
    stylus(InputKind::StylusUp, DeviceScreenWidth - 3, DeviceScreenHeight - 1);
    testing_support::RunUntilIdle();
    EXPECT_EQ(HelpViewerScroll(), end);
    // A tap on the bar above the thumb goes up a screen.
    headless::PushTap(DeviceScreenWidth - 3, ViewTop + 2);
    testing_support::RunUntilIdle();
    EXPECT_LT(HelpViewerScroll(), end);
    EXPECT_GT(HelpViewerScroll(), end - ViewHeight);

    EXPECT_TRUE(CloseHelpViewer());
    EXPECT_FALSE(CloseHelpViewer());
    StopShell();
    headless::UninstallHeadless();
}

}  // namespace

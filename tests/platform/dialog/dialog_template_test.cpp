// Dialog templates: the program's four templates as parsed, damaged
// templates refused at the right line, and the dialog-unit conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/dialog/dialog_template.h"

namespace {

using namespace platform;

// Checks template text on its way to a DialogTemplate record, and the conversion of dialog units
// to pixels. Built-in templates are loaded by id and compared field by field, while hand-written
// text is wrapped by Bytes and given to ParseDialogTemplate directly. Bytes only views its
// argument, without the terminating zero, so the text must outlive the parse. Parsed positions and
// sizes stay in dialog units; the last test covers the step to pixels.
std::span<const uint8_t> Bytes(const char* text) {
    return {reinterpret_cast<const uint8_t*>(text), std::strlen(text)};
}

// Controls are found by index, so their order in the template matters here. The style checks
// compare the whole word: one flag too many fails as surely as one missing. The edit's x of 63 and
// width of 52 are in units and appear again in the conversion test at the end.
TEST(DialogTemplate, NameEntryDialogHasItsControlsInOrder) {
    DialogTemplate t;
    ASSERT_TRUE(LoadDialogTemplate(150, t));
    EXPECT_EQ(std::u16string(t.Caption), u"High Score");
    EXPECT_EQ(std::u16string(t.FontFace), u"System");
    EXPECT_EQ(t.FontSize, 8);
    EXPECT_EQ(t.Style, uint32_t(StylePopup | StyleCaption | StyleModalFrame));
    EXPECT_EQ(t.X, 0);
    EXPECT_EQ(t.Y, 26);
    EXPECT_EQ(t.Width, 135);
    EXPECT_EQ(t.Height, 72);
    ASSERT_EQ(t.ControlCount, 9);
    EXPECT_EQ(std::u16string(t.Controls[0].Text), u"Time's up!  Congratulations, you've");
    EXPECT_EQ(t.Controls[4].Id, 151);
    EXPECT_EQ(std::u16string(t.Controls[4].Text), u"######");
    const ControlTemplate& edit = t.Controls[7];
    EXPECT_EQ(edit.Kind, ControlKind::Edit);
    EXPECT_EQ(edit.Id, 153);
    EXPECT_EQ(edit.Style, uint32_t(StyleBorder | StyleHScroll | StyleTabStop));
    EXPECT_EQ(edit.X, 63);
    EXPECT_EQ(edit.Width, 52);
    EXPECT_EQ(t.Controls[8].Kind, ControlKind::InputPref);
    EXPECT_EQ(t.Controls[8].X, -10);
    EXPECT_TRUE(t.Controls[8].Style & StyleHidden);
}

TEST(DialogTemplate, TheOtherDialogsLoadWithTheirControlKinds) {
    // Each row names a dialog and its number of controls, then one control by index with the kind,
    // id and exact style it must have. The static and icon rows with id -1 can be told apart only
    // by index.
    struct Case {
        int Id;
        int Controls;
        int ControlIndex;
        ControlKind Kind;
        int ControlId;
        uint32_t Style;
    };
    const Case cases[] = {
        {160, 7, 4, ControlKind::Tab, 161, StyleTabsBottom | StyleOwnerDrawFixed},
        {160, 7, 6, ControlKind::ListView, 162, StyleReport | StyleNoHeader | StyleNoScroll | StyleNoLabelWrap | StyleBorder},
        {160, 7, 3, ControlKind::Static, -1, StyleRight},
        {110, 6, 3, ControlKind::DropDown, 112, StyleTabStop},
        {110, 6, 4, ControlKind::DropDown, 114, StyleVScroll | StyleTabStop},
        {110, 6, 2, ControlKind::Static, 115, StyleRight},
        {120, 4, 0, ControlKind::Icon, -1, 0},
    };
    for (const Case& c : cases) {
        DialogTemplate t;
        ASSERT_TRUE(LoadDialogTemplate(c.Id, t)) << c.Id;
        EXPECT_EQ(t.ControlCount, c.Controls) << c.Id;
        const ControlTemplate& control = t.Controls[c.ControlIndex];
        EXPECT_EQ(control.Kind, c.Kind) << c.Id << " control " << c.ControlIndex;
        EXPECT_EQ(control.Id, c.ControlId) << c.Id << " control " << c.ControlIndex;
        EXPECT_EQ(control.Style, c.Style) << c.Id << " control " << c.ControlIndex;
    }
    DialogTemplate about;
    ASSERT_TRUE(LoadDialogTemplate(120, about));
    EXPECT_EQ(about.Height, 81);
    EXPECT_EQ(std::u16string(about.Caption), u"About Tessaloom");
}

TEST(DialogTemplate, DamagedTemplatesAreRefusedAtTheirLine) {
    // Text of exactly DialogTextCapacity characters is already refused, so the longest accepted
    // text is shorter than the capacity.
    const std::string longText = "static 1 0 0 1 1 \"" + std::string(DialogTextCapacity, 'x') + "\"";
    std::string tooMany = "dialog 0 0 10 10\n";
    for (int i = 0; i <= MaxDialogControls; ++i) tooMany += "static 1 0 0 1 1\n";
    struct Case {
        std::string Text;
        int Line;
    };
    const Case cases[] = {
        {"static 1 0 0 1 1 \"a\"\n", 1},                    // control before the dialog line
        {"dialog 0 0 10 10\nstatic 1 0 0 1 1 \"open\n", 2},  // unterminated text
        {"dialog 0 0 10 10 sideways\n", 1},                 // unknown dialog flag
        {"dialog 0 0 10 10\nedit 1 0 0 1 1 shiny\n", 2},     // unknown control flag
        {"dialog 0 0 10 10\nslider 1 0 0 1 1\n", 2},         // unknown kind
        {"dialog 0 0 10 10\nstatic 1 0 0 1\n", 2},           // missing height
        {"dialog 0 0 10 10\nstatic 1 0 0 1x 1\n", 2},        // not a number
        {"dialog 0 0 10 10\nstatic 1 0 0 -1 1\n", 2},        // negative width
        {"dialog 0 0 10 10\nstatic 1 0 0 99999 1\n", 2},     // out of range
        {"dialog 0 0 10 10\n" + longText + "\n", 2},         // text too long for its record
        {"dialog 0 0 10 10\nstatic 1 0 0 1 1 \"a\" right\n", 2},  // flag after the text
        {"dialog 0 0 10 10\nstatic 1 0 0 1 1 \"a\\q\"\n", 2},    // unknown escape
        {"dialog 0 0 10 10\ndialog 0 0 10 10\n", 2},         // a second dialog line
        {"dialog 0 0 10 10\nfont 0 \"System\"\n", 2},        // no font size
        {"dialog 0 0 10 10\ncaption \"\xC3\x28\"\n", 2},     // malformed UTF-8
        {tooMany, MaxDialogControls + 2},
        {"# only a comment\n", 2},                           // no dialog at all
    };
    for (const Case& c : cases) {
        DialogTemplate t;
        // Starts at 0, which no case expects, so the parser has to report the line itself.
        int line = 0;
        EXPECT_FALSE(ParseDialogTemplate(Bytes(c.Text.c_str()), t, &line)) << c.Text;
        EXPECT_EQ(line, c.Line) << c.Text;
        // A refused template keeps no controls, even where valid ones came before the damaged
        // line, as in the case with too many.
        EXPECT_EQ(t.ControlCount, 0) << c.Text;
    }
}

TEST(DialogTemplate, EscapesAndCommentsAreRead) {
    DialogTemplate t;
    ASSERT_TRUE(ParseDialogTemplate(
        Bytes("# c\ndialog 1 2 3 4 centred # trailing\ncaption \"say \\\"hi\\\" \\\\ \xC3\xA9\"\n"), t));
    EXPECT_EQ(std::u16string(t.Caption), u"say \"hi\" \\ \u00e9");
    EXPECT_EQ(t.Style, uint32_t(StyleCentred));
}

TEST(DialogUnits, A135UnitDialogSpansTheScreen) {
    struct Case {
        int Units;
        int X;
        int Y;
    };
    // Across, 135 units make 240 pixels; down, the values fit 7/4 pixel a unit. Results go to the
    // nearest pixel, with halves away from zero: 154 units across are 273.8, so 274, and -2 units
    // down are -3.5, so -4.
    const Case cases[] = {{0, 0, 0},     {135, 240, 236}, {3, 5, 5},    {-2, -4, -4},
                          {-10, -18, -18}, {8, 14, 14},  {142, 252, 249}, {154, 274, 270}};
    for (const Case& c : cases) {
        EXPECT_EQ(DialogUnitsToPixelsX(c.Units), c.X) << c.Units;
        EXPECT_EQ(DialogUnitsToPixelsY(c.Units), c.Y) << c.Units;
    }
    // The arguments are x, y, width and height, but the result holds edges. The right edge is at
    // 63 + 52 = 115 units, 204.4 pixels, so 204; the top at 50 units is 87.5, so 88, and the
    // bottom at 62 units is 108.5, so 109.
    const Rect edit = DialogUnitsToRect(63, 50, 52, 12);
    EXPECT_EQ(edit.Left, 112);
    EXPECT_EQ(edit.Right, 204);
    EXPECT_EQ(edit.Top, 88);
    EXPECT_EQ(edit.Bottom, 109);
}

}  // namespace

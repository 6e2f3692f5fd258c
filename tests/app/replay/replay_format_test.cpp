// The replay format read and written: every step and start value comes back
// as written, and anything that is not a replay's line is refused with its
// number before a step is kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/replay/replay_format.h"

namespace {

std::string Header(const std::string& game = "none", const std::string& preferences = "none") {
    return "tessaloom-replay 1\nclock 4242\ngame " + game + "\npreferences " + preferences + "\n";
}

TEST(ReplayFormat, WhatIsWrittenIsReadBack) {
    Replay written;
    // The largest 32-bit value, so a clock read through a signed or narrower type would not come
    // back equal.
    written.Start.Clock = 4294967295u;
    written.Start.GameState = std::vector<uint8_t>{0, 1, 2, 0xFF, 0x80};
    // A value that is present but has no bytes must stay apart from an absent one: the file says
    // `empty` for the first and `none` for the second.
    written.Start.Preferences = std::vector<uint8_t>{};
    written.Start.Daily = "2027-01-02";
    written.Start.DailyUnderWay = true;
    written.Start.DailyWords = 17;
    written.Start.DailyLongest = 7;
    auto step = [](ReplayStepKind kind) {
        ReplayStep s;
        s.Kind = kind;
        return s;
    };
    ReplayStep wait = step(ReplayStepKind::Wait);
    // The longest wait the format takes; the refusal table has 2147483648, one more, turned away.
    // The press below likewise sits on both ends of the 16-bit coordinate range.
    wait.Ms = 2147483647u;
    ReplayStep press = step(ReplayStepKind::Press);
    press.X = -32768;
    press.Y = 32767;
    ReplayStep move = step(ReplayStepKind::Move);
    move.X = 3;
    move.Y = 4;
    ReplayStep key = step(ReplayStepKind::Key);
    key.Key = 9;
    // Ctrl stays off on purpose, so the check on step 5 below can tell a lost modifier from one
    // that was added.
    key.Shift = key.Alt = true;
    ReplayStep wheel = step(ReplayStepKind::Wheel);
    wheel.Notches = -1000;
    ReplayStep text = step(ReplayStepKind::Text);
    text.Text = " a # b \xC3\xA9\xF0\x9F\x98\x80";  // blanks, a hash, é and an emoji kept as typed
    // The order matters to the checks below, which find the key at index 5, the text at index 6
    // and the wheel at the back.
    written.Steps = {wait, press, move, step(ReplayStepKind::Down), step(ReplayStepKind::Lift), key, text,
                     step(ReplayStepKind::Help), step(ReplayStepKind::Activate), step(ReplayStepKind::Deactivate),
                     step(ReplayStepKind::Quit), wheel};

    const std::string file = WriteReplay(written);
    Replay read;
    ReplayError error;
    ASSERT_TRUE(ReadReplay(file, read, error)) << error.Line << ": " << error.Reason << "\n" << file;
    EXPECT_EQ(read.Start.Clock, written.Start.Clock);
    EXPECT_EQ(read.Start.GameState, written.Start.GameState);
    EXPECT_EQ(read.Start.Preferences, written.Start.Preferences);
    EXPECT_EQ(read.Start.Daily, "2027-01-02");
    EXPECT_TRUE(read.Start.DailyUnderWay);
    EXPECT_EQ(read.Start.DailyWords, 17);
    EXPECT_EQ(read.Start.DailyLongest, 7);
    EXPECT_NE(file.find("\ndaily 2027-01-02 17 7\n"), std::string::npos) << file;
    EXPECT_EQ(read.Steps.back().Notches, -1000);
    ASSERT_EQ(read.Steps.size(), written.Steps.size());
    // Steps are compared through their written lines, so a field the writer leaves out would go
    // unnoticed on both sides. That is why the text, the modifiers and the notches are also
    // compared directly as fields.
    for (size_t i = 0; i < read.Steps.size(); ++i) {
        EXPECT_EQ(ReplayStepLine(read.Steps[i]), ReplayStepLine(written.Steps[i])) << i;
    }
    EXPECT_EQ(read.Steps[6].Text, text.Text);
    EXPECT_TRUE(read.Steps[5].Shift && read.Steps[5].Alt && !read.Steps[5].Ctrl);
    // The values in base64, worked by hand: 00 01 02 | FF 80 -> AAEC /4A=.
    EXPECT_NE(file.find("\ngame AAEC/4A=\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\npreferences empty\n"), std::string::npos) << file;  // present, no bytes
}

TEST(ReplayFormat, AbsentValuesAndCommentsAndLineEnds) {
    Replay read;
    ReplayError error;
    // One text covers several liberties at once: CRLF ends, a comment between start values, a
    // blank line, and start values in another order than the writer's. A carriage return left on a
    // line would spoil the base64 or the last number.
    ASSERT_TRUE(ReadReplay("tessaloom-replay 1\r\n# made by hand\r\npreferences TWFu\r\ngame none\r\nclock 0\r\n\r\n"
                           "wait 5\r\npress 1 2\r\n",
                           read, error))
        << error.Line << ": " << error.Reason;
    EXPECT_FALSE(read.Start.GameState.has_value());
    // TWFu is the sextets 19, 22, 5 and 46, which join to the bytes 4D 61 6E, "Man".
    EXPECT_EQ(read.Start.Preferences, (std::vector<uint8_t>{'M', 'a', 'n'}));
    ASSERT_EQ(read.Steps.size(), 2u);
    EXPECT_EQ(read.Steps[0].Ms, 5u);
    EXPECT_EQ(read.Steps[1].Y, 2);
}

TEST(ReplayFormat, RefusesWhatIsNotAReplaysLineWithItsNumber) {
    // Rounds limit + 1 bytes up to whole base64 groups of four characters, each giving three
    // bytes. With a limit of 5 this would be (5 + 1 + 2) / 3 = 2 groups, eight characters, six
    // bytes. All of it is valid base64, so only the size can be the reason for refusal.
    const std::string big(4 * ((ReplayMaxValueBytes + 1 + 2) / 3), 'A');  // one byte over the limit, at least
    const struct {
        std::string Text;
        int Line;
        const char* Reason;  // a part of the reason
    } cases[] = {
        {Header() + "wait 10\nshot /tmp/notes.txt\n", 6, "\"shot\""},
        {Header() + "client picture.png\n", 5, "\"client\""},
        {Header() + "store /home/someone/.config\n", 5, "\"store\""},
        {Header() + "tap 1 2\n", 5, "\"tap\""},
        {Header() + "menu 201\n", 5, "\"menu\""},
        {Header() + "keys abc\n", 5, "\"keys\""},
        {Header() + "expect none\n", 5, "\"expect\""},
        {Header() + "press 1\n", 5, "press: missing"},
        {Header() + "press 1 2 3\n", 5, "press: too many"},
        {Header() + "press 1 40000\n", 5, "coordinates"},
        {Header() + "wait -1\n", 5, "wait"},
        {Header() + "wait 2147483648\n", 5, "wait"},
        {Header() + "key 13 meta\n", 5, "key"},
        {Header() + "key 13 shift shift\n", 5, "key"},
        {Header() + "type\n", 5, "type: missing"},
        {Header() + "type a\tb\n", 5, "printable"},
        {Header() + "type \xC3\n", 5, "printable"},
        {Header() + "wait 1\nclock 5\n", 6, "before the input"},
        {Header() + "clock 7\n", 5, "twice"},
        {Header("AB=A"), 3, "base64"},
        {Header(""), 3, "missing"},
        {Header("TQ=="), 0, ""},  // good: the case below is the same value badly padded
        {Header("TR=="), 3, "base64"},
        {Header("none", big), 4, "too large"},
        {"tessaloom-replay 2\n", 1, "another version"},
        {"wait 10\n", 1, "not a replay"},
        {"tessaloom-replay 1\nclock 1\nwait 1\n", 3, "start state"},
        {"tessaloom-replay 1\nclock 1\ngame none\n", 0, "incomplete"},
        {"", 0, "empty"},
        {Header() + "daily 2027-13-01\n", 5, "daily"},
        {Header() + "daily 2027-02-29\n", 5, "calendar"},  // 2027 is no leap year
        {Header() + "daily 2027-01-02 3\n", 5, "daily"},
        {Header() + "daily 2027-01-02 3 17\n", 5, "daily"},
        {Header() + "daily 2027-01-02 -1 4\n", 5, "daily"},
        {Header() + "daily 2027-01-02 3 4 5\n", 5, "daily"},
        {Header() + "wheel 0\n", 5, "wheel"},
        {Header() + "wheel 1001\n", 5, "wheel"},
        {Header() + "wheel\n", 5, "wheel: missing"},
        {Header() + std::string("press 1 2\0", 10) + "\n", 5, "zero byte"},
    };
    for (const auto& c : cases) {
        Replay read;
        ReplayError error;
        const bool good = ReadReplay(c.Text, read, error);
        if (c.Line == 0 && std::string(c.Reason).empty()) {
            EXPECT_TRUE(good) << c.Text << error.Reason;
            continue;
        }
        EXPECT_FALSE(good) << c.Text;
        EXPECT_EQ(error.Line, c.Line) << c.Text << error.Reason;
        // Only a part of the reason is matched, so the wording around it may change without
        // touching the table.
        EXPECT_NE(error.Reason.find(c.Reason), std::string::npos) << c.Text << " -> " << error.Reason;
    }
}

}  // namespace

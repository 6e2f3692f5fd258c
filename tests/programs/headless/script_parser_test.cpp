// The headless driver's script parser: every command's shape, its errors,
// and garbage lines that must be refused without crashing.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "programs/headless/script_parser.h"
#include "platform/text/utf8.h"

namespace {

// Holds the script parser to tables of lines: accepted ones with the exact command expected, and
// refused ones that must leave an error text and a blank command. Each GoodLine pairs a line with
// the fields ParseScriptLine must fill, with 0 or an empty text for those its command does not
// use. Random lines then go through the parser and the UTF-8 converters together, where only an
// orderly answer counts. The last tests check the conversions between UTF-8 and UTF-16 by
// themselves, including a buffer too small for its text.
struct GoodLine {
    const char* Line;
    ScriptOp Op;
    // The first number of the command; for `answer` it is the AnswerButton value instead.
    int32_t A;
    // The second number, or for `key` the sum of its modifiers: shift 1, alt 2, ctrl 4. So `ctrl
    // shift` gives 5 and all three give 7, in whatever order they are written.
    int32_t B;
    const char* Text;
};

TEST(ScriptParser, ReadsEveryCommand) {
    // A `#` after a blank starts a comment for most commands, but `type`, `keys` and `expect box`
    // keep it as text. Just one blank separates `type` or `keys` from its text, so `type  two`
    // gives a text with a leading blank. In `keys`, an unknown escape such as `\q` stays as its
    // two characters.
    const GoodLine cases[] = {
        {"tap 12 300", ScriptOp::Tap, 12, 300, ""},
        {"  tap\t-5 +7  # below the board", ScriptOp::Tap, -5, 7, ""},
        {"press 230 310", ScriptOp::Press, 230, 310, ""},
        {"wait 2147483647", ScriptOp::Wait, 2147483647, 0, ""},
        {"menu 201", ScriptOp::Menu, 201, 0, ""},
        {"answer yes", ScriptOp::Answer, static_cast<int32_t>(AnswerButton::Yes), 0, ""},
        {"answer no", ScriptOp::Answer, static_cast<int32_t>(AnswerButton::No), 0, ""},
        {"answer ok", ScriptOp::Answer, static_cast<int32_t>(AnswerButton::Ok), 0, ""},
        {"done", ScriptOp::Done, 0, 0, ""},
        {"type Ann # and Bob", ScriptOp::Type, 0, 0, "Ann # and Bob"},
        {"type  two", ScriptOp::Type, 0, 0, " two"},
        {"select 112 2", ScriptOp::Select, 112, 2, ""},
        {"deactivate", ScriptOp::Deactivate, 0, 0, ""},
        {"activate\r", ScriptOp::Activate, 0, 0, ""},
        {"size 320 240", ScriptOp::Size, 320, 240, ""},
        {"cancelmode", ScriptOp::CancelMode, 0, 0, ""},
        {"shot out/screen one.png # first", ScriptOp::Shot, 0, 0, "out/screen one.png"},
        {"client c.png", ScriptOp::Client, 0, 0, "c.png"},
        {"expect box Do you want to start a new game?", ScriptOp::ExpectBox, 0, 0,
         "Do you want to start a new game?"},
        {"expect box at:\\n\\nhttps://x # y \\\\", ScriptOp::ExpectBox, 0, 0, "at:\n\nhttps://x # y \\"},
        {"key 9 shift", ScriptOp::Key, 9, 1, ""},
        {"key 13", ScriptOp::Key, 13, 0, ""},
        {"key 79 alt", ScriptOp::Key, 79, 2, ""},
        {"key 79 ctrl shift", ScriptOp::Key, 79, 5, ""},
        {"key 13 alt shift ctrl # all three", ScriptOp::Key, 13, 7, ""},
        {"keys  cat\\n\\b\\e\\\\x\\q # y", ScriptOp::Keys, 0, 0, " cat\n\b\x1b\\x\\q # y"},
        {"expect dialog 160", ScriptOp::ExpectDialog, 160, 0, ""},
        {"expect none", ScriptOp::ExpectNone, 0, 0, ""},
        {"quit", ScriptOp::Quit, 0, 0, ""},
        {"wheel -3", ScriptOp::Wheel, -3, 0, ""},
        {"wheel +1000 # up", ScriptOp::Wheel, 1000, 0, ""},
        {"close help", ScriptOp::CloseHelp, 0, 0, ""},
        {"close  help # the viewer", ScriptOp::CloseHelp, 0, 0, ""},
        {"", ScriptOp::Blank, 0, 0, ""},
        {"   # a comment", ScriptOp::Blank, 0, 0, ""},
        {"#tap 1 2", ScriptOp::Blank, 0, 0, ""},
    };
    for (const GoodLine& c : cases) {
        // Made anew for each line, so a field left over from the line before cannot satisfy a
        // check.
        ScriptCommand command;
        std::string error;
        ASSERT_TRUE(ParseScriptLine(c.Line, command, error)) << c.Line << ": " << error;
        EXPECT_EQ(command.Op, c.Op) << c.Line;
        EXPECT_EQ(command.A, c.A) << c.Line;
        EXPECT_EQ(command.B, c.B) << c.Line;
        EXPECT_EQ(command.Text, c.Text) << c.Line;
    }
}

TEST(ScriptParser, CharTakesOneCharacterEvenABlankOrAHash) {
    // The bytes C3 A9 carry the bits 3 and 29 hex, and 3 * 64 + 41 = 233, which is U+00E9. The
    // four-byte emoji must likewise arrive as one code point.
    const std::pair<const char*, char32_t> cases[] = {
        {"char a", U'a'}, {"char  ", U' '}, {"char #", U'#'}, {"char \xC3\xA9", U'\u00E9'},
        {"char \xF0\x9F\x98\x80", U'\U0001F600'},
    };
    for (const auto& [line, expected] : cases) {
        ScriptCommand command;
        std::string error;
        ASSERT_TRUE(ParseScriptLine(line, command, error)) << line << ": " << error;
        EXPECT_EQ(command.Op, ScriptOp::Char);
        EXPECT_EQ(command.Character, expected) << line;
    }
}

TEST(ScriptParser, RefusesLinesThatCannotBeCarriedOut) {
    // Many entries lie just past a limit: `wait 2147483648` is one more than the accepted maximum,
    // and `wheel 1001` one more than the accepted 1000. `tap 1 2#c` fails because the `#` touches
    // the number, and `key 9 alt alt` because a modifier may be given only once.
    const char* bad[] = {
        "dance",           "tap",           "tap 1",         "tap 1 2 3",       "tap x 2",
        "tap 1 40000",     "tap 1.5 2",     "tap 0x10 2",    "wait -1",         "wait 2147483648",
        "wait",            "menu 65536",    "menu -1",       "answer maybe",    "answer",
        "answer yes no",   "done now",      "type",          "type ",           "select 112",
        "select 112 -1",   "size 1 2 3",    "size -1 5",     "char",            "char ab",
        "char \xC3",       "shot",          "shot   # none", "client",          "expect",
        "expect nothing",  "expect box",    "expect dialog", "expect dialog x", "expect none now",
        "quit 0",          "wheel",         "wheel 1001",    "wheel -1001",     "wheel 1 2",
        "wheel up",        "close",         "close box",     "close help now",  "close # help",
        "keys",          "key 9 meta",    "key shift",    "key 9 alt alt", "key 9 shift alt ctrl alt",          "type \xFF\xFE", "TAP 1 2",       "tap 1 2#c",
    };
    for (const char* line : bad) {
        ScriptCommand command;
        std::string error;
        EXPECT_FALSE(ParseScriptLine(line, command, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
        // A caller must not find a half-read command after a refusal.
        EXPECT_EQ(command.Op, ScriptOp::Blank) << line;
    }
}

TEST(ScriptParser, NamesTheCommandInItsError) {
    ScriptCommand command;
    std::string error;
    ASSERT_FALSE(ParseScriptLine("answer maybe", command, error));
    EXPECT_NE(error.find("answer"), std::string::npos) << error;
    // The error string is reused, so the next check passes only if this call wrote its own
    // message.
    ASSERT_FALSE(ParseScriptLine("frobnicate 3", command, error));
    EXPECT_NE(error.find("frobnicate"), std::string::npos) << error;
}

// Garbage of every kind: random bytes, random words from the language with
// random arguments, truncated lines. The parser must answer, never crash
// (AddressSanitizer watches the reads).
TEST(ScriptParser, SurvivesGarbage) {
    const char* words[] = {"tap",  "press", "wait", "menu",  "answer", "done",  "type",
                           "select", "size", "char", "shot",  "expect", "box",   "dialog",
                           "none", "quit",  "wheel", "close", "help", "#",    "yes",   "-",      "99999999999999999999",
                           "\xE2\x82", "\t",  "",    "\\",    "\\n",    "0",     "-32768"};
    // A fixed seed gives the same lines in every run, so the round number in a failure message is
    // enough to find the line again.
    const unsigned seed = 20261222;
    std::mt19937 random(seed);
    for (int round = 0; round < 20000; ++round) {
        std::string line;
        // Even rounds make up to 23 random bytes, zero bytes included; odd rounds join up to four
        // words.
        if (round % 2 == 0) {
            const int length = static_cast<int>(random() % 24);
            for (int i = 0; i < length; ++i) line += static_cast<char>(random() % 256);
        } else {
            const int count = static_cast<int>(random() % 5);
            for (int i = 0; i < count; ++i) {
                line += words[random() % std::size(words)];
                // About one word in four gets no blank after it, so that words also run together,
                // as in `tap0`.
                line += (random() % 4 == 0) ? "" : " ";
            }
        }
        ScriptCommand command;
        std::string error;
        const bool ok = ParseScriptLine(line, command, error);
        EXPECT_TRUE(ok || !error.empty()) << "seed " << seed << " round " << round;
        std::u16string wide;
        platform::Utf8ToUtf16(line, wide);
        // Four units are fewer than many of these lines need, so the cutting path is exercised
        // too. The result is not checked, only that the call stays within its bounds.
        char16_t small[4];
        platform::Utf8ToUtf16(line, small, std::size(small));
    }
}

TEST(Utf8ToUtf16, ConvertsAndRefusesMalformedInput) {
    std::u16string out;
    ASSERT_TRUE(platform::Utf8ToUtf16("A\xC3\xA9\xF0\x9F\x98\x80", out));
    EXPECT_EQ(out, u"A\u00E9\U0001F600");
    // In order: a continuation byte alone, an overlong form, an encoded surrogate (U+D800), a
    // value past U+10FFFF, and a three-byte character that lacks its last byte.
    const char* malformed[] = {"\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"};
    for (const char* text : malformed) EXPECT_FALSE(platform::Utf8ToUtf16(text, out)) << text;
}

TEST(Utf8ToUtf16, FixedBufferCutsBeforeAWholeCodePoint) {
    char16_t buffer[4];
    // "ab" then an emoji needing two units: only "ab" fits beside the terminator.
    ASSERT_TRUE(platform::Utf8ToUtf16("ab\xF0\x9F\x98\x80", buffer, 4));
    EXPECT_EQ(std::u16string(buffer), u"ab");
    // Three units and the terminator fill the buffer exactly, so nothing may be cut.
    ASSERT_TRUE(platform::Utf8ToUtf16("abc", buffer, 4));
    EXPECT_EQ(std::u16string(buffer), u"abc");
    // The bad byte lies behind the point where the text is cut, yet it must still be reported; the
    // buffer has to stay terminated all the same.
    EXPECT_FALSE(platform::Utf8ToUtf16("abcdef\xFF", buffer, 4));
    EXPECT_EQ(buffer[3], u'\0');
}

TEST(Utf16ToUtf8, EncodesEveryLengthAndJoinsSurrogatePairs) {
    // One, two, three and four UTF-8 bytes; the emoji is a surrogate pair.
    const std::u16string text = u"A\u00E9\u20AC\U0001F600";
    // The emoji is stored as D83D DE00. Joined, that is 10000 + 3D * 400 + 200 = 1F600 in hex,
    // which must come out as one four-byte sequence and not as two of three bytes.
    const std::string utf8 = platform::Utf16ToUtf8(text);
    EXPECT_EQ(utf8, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    std::u16string back;
    ASSERT_TRUE(platform::Utf8ToUtf16(utf8, back));
    EXPECT_EQ(back, text);
}

}  // namespace
